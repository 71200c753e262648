#include "notes/layout/Gravacao.h"

#include "common/sql/Statements.h"
#include "registers/pattern/GravacaoTransacional.h"

namespace tarvelune::notas {

Resultado gravarTudo(const QList<SqlStatement>& comandos, int permissao)
{
    if (comandos.isEmpty())
        return Resultado::sucesso();
    return cadastros::gravarEmTransacao(comandos, permissao);
}

} // namespace tarvelune::notas
