#include "registers/pattern/GravacaoTransacional.h"

#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"

namespace tarvelune::cadastros {

namespace {

void avisarFalhaTransacao()
{
    dialogs().message(QStringLiteral("Erro na gravação do registro."), sessao().nomeEmpresa, DialogIcon::Error);
}

} // namespace

InsercaoResultado gravarEmTransacao(const QList<SqlStatement>& antes, const QString& tabela,
                                    const std::function<SqlStatement(qint64 id)>& montar, int permissao,
                                    bool mostrarSucesso)
{
    InsercaoResultado resultado;
    if (permissao == 0) {
        // The runner shows the refusal; one box for the whole save.
        const SqlStatement principal = montar ? montar(0) : (antes.isEmpty() ? SqlStatement() : antes.last());
        resultado.resultado = gfExecutarGravacao(principal, 0);
        return resultado;
    }
    Database& banco = bancoAtual();
    for (int tentativa = 0;; ++tentativa) {
        if (tentativa == kTentativasNovoID) {
            resultado.resultado = avisarChaveSempreDuplicada(tabela);
            return resultado;
        }
        Transaction transacao(banco);
        if (!transacao.started()) {
            avisarFalhaTransacao();
            resultado.resultado = GravacaoComErro;
            return resultado;
        }
        for (const SqlStatement& comando : antes) {
            // A duplicate key here is a conflict of data, not of identifiers: an error.
            const int r = gfExecutarGravacao(comando, permissao, false);
            if (r != GravacaoConcluida) {
                if (r == GravacaoDuplicada)
                    avisarFalhaTransacao();
                resultado.resultado = GravacaoComErro;
                return resultado; // the guard rolls back
            }
        }
        if (montar) {
            resultado.id = gfProximoID(tabela);
            const int r = gfExecutarGravacao(montar(resultado.id), permissao, false);
            if (r == GravacaoDuplicada)
                continue; // rolled back by the guard; again with a new identifier
            if (r != GravacaoConcluida) {
                resultado.resultado = GravacaoComErro;
                return resultado;
            }
        }
        if (!transacao.commit()) {
            avisarFalhaTransacao();
            resultado.resultado = GravacaoComErro;
            return resultado;
        }
        if (mostrarSucesso)
            gfExibirMensagemStatus(QStringLiteral("Gravação efetuada com êxito."));
        resultado.resultado = GravacaoConcluida;
        return resultado;
    }
}

int gravarEmTransacao(const QList<SqlStatement>& comandos, int permissao, bool mostrarSucesso)
{
    return gravarEmTransacao(comandos, QString(), {}, permissao, mostrarSucesso).resultado;
}

} // namespace tarvelune::cadastros
