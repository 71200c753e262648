/*
 * Registers a factory for each report window with the window registry, keyed by its name in
 * janelas, so the registry can build the window when it is opened. Most windows are built with no
 * arguments; the sales report and the e-mail export are registered through addComParametros and
 * build their window from a parameter struct given at opening time. Only the label settings and
 * the e-mail export are given Acesso::Livre.
 */
#include "reports/RegistrarRelatorios.h"

#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "reports/clientes/frmRelCl.h"
#include "reports/etiquetas/frmConMa.h"
#include "reports/etiquetas/frmExEma.h"
#include "reports/etiquetas/frmRelMa.h"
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
    // Only the report type is taken from the parameters and passed to frmRelVe.
    registro.addComParametros<transacoes::ParametrosRelatorioVendas>(
        janelas::frmRelVe, [](const transacoes::ParametrosRelatorioVendas& p) { return new frmRelVe(p.tipo); });
    registro.add(janelas::frmRelMa, [] { return new frmRelMa; });
    // The label settings and the e-mail export are tools of the labels window.
    registro.add(janelas::frmConMa, [] { return new frmConMa; }, Acesso::Livre);
    registro.addComParametros<ParametrosExportacaoEmails>(
        janelas::frmExEma, [](const ParametrosExportacaoEmails& p) { return new frmExEma(p); }, Acesso::Livre);
}

} // namespace tarvelune
