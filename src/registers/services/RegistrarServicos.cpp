#include "registers/services/RegistrarServicos.h"

#include "common/ui/WindowRegistry.h"
#include "registers/prices/ParametrosListaPrecos.h"
#include "registers/services/frmServi.h"

namespace tarvelune {

void registrarServicos(WindowRegistry& registro)
{
    // Opened from a list with a reference, it shows that service at once.
    registro.addComParametros(QStringLiteral("frmServi"), [](const QVariant& parametros) {
        auto* janela = new servicos::frmServi;
        if (parametros.canConvert<precos::AberturaPorReferencia>())
            janela->abrirPorReferencia(parametros.value<precos::AberturaPorReferencia>().referencia);
        return janela;
    });
}

} // namespace tarvelune
