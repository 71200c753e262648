/*
 * The search list the item and service windows open. The caption passed in decides which class is
 * listed and locks the other option; each change of the search text runs the search. Choosing a
 * row, by Requisitar or by the base's row choice, emits the row's key, hands it back through the
 * window registry to the opener and closes.
 */
#include "registers/prices/frmLisPro.h"

#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "registers/services/JanelaApoio.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace tarvelune::precos {

frmLisPro::frmLisPro(const ParametrosListaProdutos& parametros, QWidget* parent)
    : JanelaListaPrecos(janelas::frmLisPro, parent)
{
    // Only the exact services caption selects services; an empty caption shows the products title
    // and any other caption lists products.
    const bool servicos = parametros.titulo == kPesquisaServicos;
    setWindowTitle(parametros.titulo.isEmpty() ? kPesquisaProdutos : parametros.titulo);
    btnImprimir->hide();
    btnRequisitar->show();
    optProdutos->setEnabled(!servicos);
    optServicos->setEnabled(servicos);
    if (servicos) {
        // The services are listed once the window shows, not while it is made.
        const QSignalBlocker bloqueio(optServicos);
        optServicos->setChecked(true);
        for (QCheckBox* origem : {chkNacional, chkImportado}) {
            origem->setChecked(false);
            origem->setEnabled(false);
        }
    }
    connect(txtProcurar, &QLineEdit::textChanged, this, &frmLisPro::procurar);
    connect(btnRequisitar, &QPushButton::clicked, this, &frmLisPro::btnRequisitar_Click);
}

void frmLisPro::btnRequisitar_Click()
{
    const int linha = linhaAtual();
    // With no current row (-1) the click does nothing.
    if (linha >= 0)
        aoEscolherLinha(linha);
}

void frmLisPro::aoEscolherLinha(int linha)
{
    const qint64 chave = modelo()->chave(linha);
    // A key of 0 hands nothing back and the window stays open.
    if (chave == 0)
        return;
    // The key goes out both as a signal and through the registry, so an opener listening either
    // way receives it before the window closes.
    emit escolhido(chave);
    WindowRegistry::devolverEscolha(this, QVariant::fromValue(chave));
    fecharJanela(this);
}

} // namespace tarvelune::precos
