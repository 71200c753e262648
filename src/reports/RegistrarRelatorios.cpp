#include "reports/RegistrarRelatorios.h"

#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "reports/clientes/frmRelCl.h"
#include "reports/itens/frmRelCP.h"
#include "reports/itens/frmRelIE.h"
#include "reports/itens/frmRelRI.h"
#include "reports/precos/frmRelTabPreco.h"
#include "reports/vendas/frmRelVe.h"

namespace tarvelune {

void registrarRelatorios(WindowRegistry& registro)
{
    using namespace relatorios;
    registro.add(janelas::frmRelCl, [] { return new frmRelCl; });
    registro.add(janelas::frmRelIE, [] { return new frmRelIE; });
    registro.add(janelas::frmRelCP, [] { return new frmRelCP; });
    registro.add(janelas::frmRelTabPreco, [] { return new frmRelTabPreco; });
    registro.add(janelas::frmRelRI, [] { return new frmRelRI; });
    registro.addComParametros<transacoes::ParametrosRelatorioVendas>(
        janelas::frmRelVe, [](const transacoes::ParametrosRelatorioVendas& p) { return new frmRelVe(p.tipo); });
}

} // namespace tarvelune
