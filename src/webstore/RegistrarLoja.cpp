/*
 * Adds the four web-store windows to the window registry; the two item windows are built from the
 * ParametrosProdutoWeb given at opening, the export and import windows from nothing.
 */
#include "webstore/RegistrarLoja.h"

#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "webstore/exportacao/frmExportacaoProdutoWebTray.h"
#include "webstore/frmProdutoWeb.h"
#include "webstore/pedidos/frmImportacaoProdutoWebTray.h"
#include "webstore/produtoweb/frmProdutoWebTray.h"

namespace tarvelune {

void registrarLoja(WindowRegistry& registro)
{
    using namespace loja;
    using cadastros::ParametrosProdutoWeb;
    // The chooser only picks the store; the windows it opens check their permission.
    registro.addComParametros<ParametrosProdutoWeb>(
        janelas::frmProdutoWeb, [](const ParametrosProdutoWeb& p) { return new frmProdutoWeb(p); }, Acesso::Livre);
    // No Acesso is passed here, unlike for the chooser, so the registry's default applies to this
    // window.
    registro.addComParametros<ParametrosProdutoWeb>(
        janelas::frmProdutoWebTray, [](const ParametrosProdutoWeb& p) { return new frmProdutoWebTray(p); });
    registro.add(janelas::frmExportacaoProdutoWebTray, [] { return new frmExportacaoProdutoWebTray; });
    registro.add(janelas::frmImportacaoProdutoWebTray, [] { return new frmImportacaoProdutoWebTray; });
}

} // namespace tarvelune
