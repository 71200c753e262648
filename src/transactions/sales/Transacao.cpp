/*
 * A note number parsing above zero locks the transaction, except Prestacao kinds.
 */
#include "transactions/sales/Transacao.h"

namespace tarvelune::transacoes {

bool Transacao::travadaPorNota() const
{
    return numeroNota.trimmed().toLongLong() > 0 && cabecalho.tipo != TipoTransacao::Prestacao;
}

} // namespace tarvelune::transacoes
