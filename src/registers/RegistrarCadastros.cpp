/*
 * Fills the window registry with every register window. Descriptions from the catalog open through
 * the generic pattern window (frmCadastro), and four registers get their own window classes. The
 * chart-of-accounts picker is registered with a parameter type so that it can be opened with a
 * direction. Further groups of windows (services, prices, items, parties) are added through their
 * own registration functions.
 */
#include "registers/RegistrarCadastros.h"

#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "registers/accounts/frmPPlan.h"
#include "registers/catalog/Catalogo.h"
#include "registers/currencies/frmtmoed.h"
#include "registers/items/RegistrarItens.h"
#include "registers/natures/frmNatur.h"
#include "registers/parties/RegistrarPessoas.h"
#include "registers/pattern/frmCadastro.h"
#include "registers/retentions/frmMsnRe.h"
#include "registers/prices/RegistrarPrecos.h"
#include "registers/routes/frmRotei.h"
#include "registers/services/RegistrarServicos.h"

namespace tarvelune {

void registrarCadastros(WindowRegistry& registro)
{
    using namespace cadastros;
    // Every described register opens as the pattern's window...
    for (const DescricaoCadastro& descricao : descricoesCadastros()) {
        // The factory builds a frmCadastro from the description. Access is controlled or free
        // according to descricao.controlado, which only the species register in the shown catalog
        // switches off.
        registro.add(
            descricao.janela, [&descricao] { return new frmCadastro(descricao); },
            descricao.controlado ? Acesso::Controlado : Acesso::Livre);
    }
    // ...except those with further behaviour of their own.
    registro.add(janelas::frmNatur, [] { return new frmNatur; });
    registro.add(janelas::frmtmoed, [] { return new frmtmoed; });
    registro.add(janelas::frmRotei, [] { return new frmRotei; });
    registro.add(janelas::frmMsnRe, [] { return new frmMsnRe; });
    // The account picker of the natures window is a search window.
    registrarServicos(registro);
    registrarPrecos(registro);
    // Registered with a parameter type: the opener passes ParametrosPlanoContas, and the factory
    // hands it to frmPPlan so that the caption and hint follow the requested direction. The picker
    // is always freely accessible.
    registro.addComParametros<ParametrosPlanoContas>(
        janelas::frmPPlan, [](const ParametrosPlanoContas& p) { return new frmPPlan(p); }, Acesso::Livre);
    registrarItens(registro);
    pessoas::registrarPessoas(registro);
}

} // namespace tarvelune
