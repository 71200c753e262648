#pragma once
#include "common/outcome/Resultado.h"
#include "platform/db/SqlStatement.h"
#include "transactions/sales/Transacao.h"

namespace tarvelune::transacoes {

// The statements that write a transaction's rows, column by column (the
// columns a save owns; what other parts write, such as a note's tie on an
// installment or a unification mark, is left as it is on an update).

SqlStatement inserirCabecalho(const CabecalhoTransacao& c);
SqlStatement alterarCabecalho(const CabecalhoTransacao& c);

SqlStatement inserirItem(const CabecalhoTransacao& c, const LinhaItem& l);
SqlStatement alterarItem(const CabecalhoTransacao& c, const LinhaItem& l);

SqlStatement inserirServico(const CabecalhoTransacao& c, const LinhaServico& l);
SqlStatement alterarServico(const CabecalhoTransacao& c, const LinhaServico& l);

SqlStatement inserirParcela(const CabecalhoTransacao& c, const Parcela& p);
SqlStatement alterarParcela(const Parcela& p);

SqlStatement inserirBaixa(qint64 parcela, const BaixaParcela& b);
SqlStatement alterarBaixa(const BaixaParcela& b);

// Values as they are stored (texts trimmed, OutrasInformacoes "." for
// nothing read back as empty, a line's cost centre the transaction's when it
// has none), so that what a save leaves in memory is what a read of its rows
// gives.
void normalizarTextos(Transacao& transacao);

// What a transaction cannot be stored without: a date, a cost centre, the
// client, the nature, the payment type and condition. The first one missing
// refuses the save on its field.
Resultado verificarCabecalho(const CabecalhoTransacao& cabecalho);

} // namespace tarvelune::transacoes
