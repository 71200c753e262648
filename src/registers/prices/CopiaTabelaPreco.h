#pragma once
#include "common/outcome/Resultado.h"
#include "common/session/ContextoOperacao.h"

namespace tarvelune::precos {

// What a copy did: the outcome, and how many prices it added to the
// destination and how many it left out because the destination (or an
// earlier row of the source) already priced that item or service.
struct ResultadoCopia {
    Resultado resultado;
    int copiadas = 0;
    int ignoradas = 0;
};

// Copies every price of the source table into the destination, all or
// nothing, in one database transaction. The destination's own prices stay as
// they are: an item or service it already prices is skipped, never doubled
// (a source that itself holds an item twice passes both on).
// The source may not be the destination (Recusado on "Destino", "A tabela de
// destino deve ser diferente da origem."). New keys follow the highest one;
// when another workstation takes them meanwhile the copy is rolled back and
// run again with fresh keys. Shows nothing.
ResultadoCopia copiarTabela(qint64 origem, qint64 destino, const ContextoOperacao& contexto);

// The refusal when source and destination are one table.
QString mensagemDestinoIgualOrigem();

} // namespace tarvelune::precos
