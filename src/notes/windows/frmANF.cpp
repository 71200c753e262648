/*
 * A dialog that takes two whole-number twip offsets and applies them to the whole layout of a note
 * type through aplicarAjusteGeral. The note type and write permission come from the
 * ParametrosLayoutNota handed over by the opening window, and the write runs under
 * contextoDaSessao of that permission. Both fields start at 0, and Enter in either one presses
 * Gravar. Gravar checks the numbers, asks for confirmation, and closes the dialog with accept only
 * when mostrarGravacao reports success.
 */
#include "notes/windows/frmANF.h"

#include "common/lookups/UnitList.h"
#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "notes/layout/LayoutNota.h"
#include "notes/windows/CamposInteiros.h"
#include "notes/windows/MontagemJanelaNota.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvelune::notas {

frmANF::frmANF(const ParametrosLayoutNota& parametros, QWidget* parent)
    : QDialog(parent), m_tipoNota(parametros.tipoNota), m_permissao(parametros.permissao)
{
    setObjectName(janelas::frmANF);
    setWindowTitle(QStringLiteral("Ajustes da Nota Fiscal"));
    auto* grade = new QGridLayout;
    const QString dica = QStringLiteral("Em twips (567 por centímetro); valores negativos movem para cima ou para a esquerda.");
    // txtHorizontal carries the line offset and txtVertical the column offset; that is the order
    // in which aplicarAjusteGeral receives them.
    txtHorizontal = campoNumeroNota(grade, 0, lblHorizontal, "lblHorizontal", "txtHorizontal",
                                    QStringLiteral("Ajuste geral de Linha"), this);
    txtVertical = campoNumeroNota(grade, 1, lblVertical, "lblVertical", "txtVertical",
                                  QStringLiteral("Ajuste geral de Coluna"), this);
    for (QLineEdit* edit : {txtHorizontal, txtVertical}) {
        edit->setText(QStringLiteral("0"));
        edit->setToolTip(dica);
    }

    auto* botoes = botoesGravarSair(this, btnGravar, btnSairProduto);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addLayout(botoes);

    for (QLineEdit* edit : {txtHorizontal, txtVertical}) {
        selecionarTextoAoFocar(edit);
        enterAcionaBotao(edit, btnGravar);
    }
    connect(btnGravar, &QPushButton::clicked, this, &frmANF::btnGravar_Click);
    connect(btnSairProduto, &QPushButton::clicked, this, &QDialog::reject);
}

void frmANF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The dialog is centred on its first show only; later shows keep the position the user left it
    // in.
    if (!m_posicionada) {
        m_posicionada = true;
        gfCentralizarTela(this);
    }
}

void frmANF::btnGravar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!campoInteiro(txtHorizontal, lblHorizontal, nivel) || !campoInteiro(txtVertical, lblVertical, nivel))
        return;
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    Ampulheta ampulheta;
    // Both dereferences rely on campoInteiro having accepted the two fields above.
    const Resultado feita = aplicarAjusteGeral(m_tipoNota, *inteiroDe(txtHorizontal), *inteiroDe(txtVertical),
                                              contextoDaSessao(m_permissao));
    // The busy pointer is restored before any result message appears.
    ampulheta.liberar();
    if (mostrarGravacao(feita))
        accept();
}

} // namespace tarvelune::notas
