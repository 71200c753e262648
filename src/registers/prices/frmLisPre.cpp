/*
 * The menu's price list on the shared list window: it shows Imprimir and hides Requisitar, prints
 * the model's current rows through documentoListaPrecos, and on a chosen row opens that row's item
 * or service register by its reference, then closes itself.
 */
#include "registers/prices/frmLisPre.h"

#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "platform/ui/Dialogs.h"
#include "registers/prices/ParametrosListaPrecos.h"
#include "registers/prices/RelatorioListaPrecos.h"
#include "registers/services/JanelaApoio.h"

#include <QPushButton>

namespace tarvelune::precos {

frmLisPre::frmLisPre(QWidget* parent)
    : JanelaListaPrecos(janelas::frmLisPre, parent)
{
    btnImprimir->show();
    btnRequisitar->hide();
    connect(btnImprimir, &QPushButton::clicked, this, &frmLisPre::btnImprimir_Click);
}

void frmLisPre::btnImprimir_Click()
{
    // An empty list gets a hint for beginners instead of an empty report.
    if (modelo()->rowCount() == 0) {
        exibirOrientacao(QStringLiteral("Não há itens na lista para imprimir."), NivelExperiencia::Iniciante);
        return;
    }
    if (!confirmar(QStringLiteral("Confirma a impressão do relatório?")))
        return;
    std::unique_ptr<ReportDocument> documento;
    {
        // The document is built and tagged with the window's title under the busy pointer, and
        // shown only after the pointer is released.
        Ampulheta ampulheta;
        documento = documentoListaPrecos(*modelo());
        documento->setTag(windowTitle());
    }
    documento->show();
}

void frmLisPre::aoEscolherLinha(int linha)
{
    AberturaJanela abertura;
    // The register is chosen by the list's class and receives the row's reference as its opening
    // parameter.
    abertura.parametros = QVariant::fromValue(AberturaPorReferencia{modelo()->referencia(linha)});
    const bool servicos = modelo()->classe() == ClasseLista::Servicos;
    WindowRegistry::instance().open(servicos ? janelas::frmServi : janelas::frmprod, abertura);
    fecharJanela(this);
}

} // namespace tarvelune::precos
