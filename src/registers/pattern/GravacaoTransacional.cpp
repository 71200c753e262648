#include "registers/pattern/GravacaoTransacional.h"

#include "common/messages/MostrarResultado.h"

#include "common/sql/Statements.h"
#include "platform/db/Database.h"

namespace tarvelune::cadastros {

Resultado comChave(Resultado resultado, qint64 id)
{
    if (resultado.ok())
        resultado.id = id;
    return resultado;
}

Resultado gravarEmTransacao(const QList<SqlStatement>& antes, const QString& tabela,
                            const std::function<SqlStatement(qint64 id)>& montar, int permissao)
{
    if (permissao == 0) {
        const SqlStatement principal = montar ? montar(0) : (antes.isEmpty() ? SqlStatement() : antes.last());
        return Resultado::semPermissao(textoRecusaGravacao(ehExclusao(principal)));
    }
    Database& banco = bancoAtual();
    for (int tentativa = 0;; ++tentativa) {
        if (tentativa == kTentativasNovoID) {
            return Resultado::falhou(textoChaveSempreDuplicada(tabela));
        }
        Transaction transacao(banco);
        if (!transacao.started())
            return Resultado::falhaGravacao();
        for (const SqlStatement& comando : antes) {
            const Resultado feito = executarGravacao(comando, permissao);
            // A duplicate key here is a conflict of data, not of identifiers: an error.
            if (feito.situacao == Situacao::Duplicado)
                return Resultado::falhaGravacao(feito.detalhe);
            if (!feito.ok())
                return feito; // the guard rolls back
        }
        qint64 id = 0;
        if (montar) {
            id = gfProximoID(tabela);
            const Resultado feito = executarGravacao(montar(id), permissao);
            if (feito.situacao == Situacao::Duplicado)
                continue; // rolled back by the guard; again with a new identifier
            if (!feito.ok())
                return feito;
        }
        if (!transacao.commit())
            return Resultado::falhaGravacao();
        return Resultado::sucesso(id);
    }
}

Resultado gravarEmTransacao(const QList<SqlStatement>& comandos, int permissao)
{
    return gravarEmTransacao(comandos, QString(), {}, permissao);
}

} // namespace tarvelune::cadastros
