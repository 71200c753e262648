#include "registers/services/RegistrarServicos.h"

#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "registers/prices/ParametrosListaPrecos.h"
#include "registers/services/frmServi.h"

namespace tarvelune {

void registrarServicos(WindowRegistry& registro)
{
    // Opened from a list with a reference, it shows that service at once.
    registro.addComParametros<precos::AberturaPorReferencia>(
        janelas::frmServi, [](const precos::AberturaPorReferencia& p) {
            auto* janela = new servicos::frmServi;
            janela->abrirPorReferencia(p.referencia);
            return janela;
        });
}

} // namespace tarvelune
