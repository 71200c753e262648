#include "transactions/RegistrarTransacoes.h"

#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "transactions/pickers/frmCoHis.h"
#include "transactions/pickers/frmCoOrP.h"
#include "transactions/sales/frmVenda.h"
#include "transactions/transfers/frmTransf.h"

namespace tarvelune {

void registrarTransacoes(WindowRegistry& registro)
{
    using namespace transacoes;
    // Pickers of the transaction window: no permission of their own.
    registro.add(janelas::frmCoHis, [] { return new frmCoHis; }, Acesso::Livre);
    registro.addComParametros<ParametrosOrdemProducao>(
        janelas::frmCoOrP, [](const ParametrosOrdemProducao& p) { return new frmCoOrP(p); }, Acesso::Livre);
    // The transaction window, in the kind of the menu entry that opens it.
    registro.addComParametros<ParametrosMovimento>(janelas::frmVenda,
                                                   [](const ParametrosMovimento& p) { return new frmVenda(p); });
    // Opened from the transaction window (F11), controlled as every path to it.
    registro.addComParametros<ParametrosTransferencia>(janelas::frmTransf,
                                                       [](const ParametrosTransferencia& p) { return new frmTransf(p); });
}

} // namespace tarvelune
