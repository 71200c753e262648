#include "registers/items/RegistrarItens.h"

#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "registers/items/frmprod.h"
#include "registers/pickers/frmCoCom.h"
#include "registers/prices/ParametrosListaPrecos.h"
#include "registers/pickers/frmCoPacte.h"
#include "registers/pickers/frmDGPr.h"
#include "registers/pickers/frmDesPG.h"
#include "registers/pickers/frmDesPr.h"
#include "registers/pickers/frmPSerie.h"
#include "registers/pricing/frmAtVal.h"

namespace tarvelune {

void registrarItens(WindowRegistry& registro)
{
    using namespace cadastros;
    // Opened from a list with a reference, it shows that item at once.
    registro.addComParametros<precos::AberturaPorReferencia>(
        janelas::frmprod, [](const precos::AberturaPorReferencia& p) {
            auto* janela = new frmprod;
            if (!p.referencia.isEmpty())
                janela->abrirPorReferencia(p.referencia);
            return janela;
        });
    registro.addComParametros<ParametrosDescontoCliente>(
        janelas::frmDesPr, [](const ParametrosDescontoCliente& p) { return new frmDesPr(p); });

    // Opened by other windows for a value of theirs, under the opener's right.
    registro.addComParametros<ParametrosAtualizacaoValores>(
        janelas::frmAtVal, [](const ParametrosAtualizacaoValores& p) { return new frmAtVal(p); }, Acesso::Livre);
    registro.addComParametros<ParametrosSerie>(
        janelas::frmPSerie, [](const ParametrosSerie& p) { return new frmPSerie(p); }, Acesso::Livre);
    registro.add(janelas::frmCoCom, [] { return new frmCoCom; }, Acesso::Livre);
    registro.add(janelas::frmCoPacte, [] { return new frmCoPacte; }, Acesso::Livre);
    registro.addComParametros<ParametrosDescontoGeral>(
        janelas::frmDesPG, [](const ParametrosDescontoGeral& p) { return new frmDesPG(p); }, Acesso::Livre);
    // Not in the permission list: it writes under the right of frmDesPr.
    registro.addComParametros<ParametrosDescontoCliente>(
        janelas::frmDGPr, [](const ParametrosDescontoCliente& p) { return new frmDGPr(p); }, Acesso::Livre);
}

} // namespace tarvelune
