#include "notes/layout/Gravacao.h"

#include "common/sql/Statements.h"
#include "registers/pattern/GravacaoTransacional.h"

namespace tarvelune::notas {

Resultado gravarTudo(const QList<SqlStatement>& comandos, int permissao)
{
    if (comandos.isEmpty())
        return Resultado::sucesso();
    if (permissao == 0) {
        gfExecutarGravacao(comandos.last(), 0); // shows the refusal
        return Resultado::semPermissao();
    }
    if (cadastros::gravarEmTransacao(comandos, permissao, false) != GravacaoConcluida)
        return Resultado::falhou(QStringLiteral("Erro na gravação do registro."));
    return Resultado::sucesso();
}

} // namespace tarvelune::notas
