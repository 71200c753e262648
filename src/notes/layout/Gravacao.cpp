/*
 * A thin wrapper that passes a batch to the shared transactional writer and answers an empty batch
 * at once.
 */
#include "notes/layout/Gravacao.h"

#include "common/sql/Statements.h"
#include "registers/pattern/GravacaoTransacional.h"

namespace tarvelune::notas {

Resultado gravarTudo(const QList<SqlStatement>& comandos, const ContextoOperacao& contexto)
{
    if (comandos.isEmpty())
        return Resultado::sucesso();
    return cadastros::gravarEmTransacao(comandos, contexto);
}

} // namespace tarvelune::notas
