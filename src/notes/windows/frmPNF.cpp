/*
 * Loads, edits and saves the paper size the current unit prints notes on. The constructor builds
 * the form and ends with carregar, which reads the stored paper and sets the option and fields to
 * match. optTipo_Click turns the height and width fields on only for a specific size.
 * btnGravar_Click checks the fields, asks for confirmation and saves under the permission kept
 * from the layout parameters.
 */
#include "notes/windows/frmPNF.h"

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
#include "notes/layout/PapelNota.h"
#include "notes/windows/CamposInteiros.h"
#include "notes/windows/MontagemJanelaNota.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tarvelune::notas {

frmPNF::frmPNF(const ParametrosLayoutNota& parametros, QWidget* parent)
    : QDialog(parent), m_permissao(parametros.permissao)
{
    setObjectName(janelas::frmPNF);
    setWindowTitle(QStringLiteral("Tamanho da Nota Fiscal"));

    fraTipo = new QGroupBox(QStringLiteral("Altura do Papel"), this);
    fraTipo->setObjectName(QStringLiteral("fraTipo"));
    optTipo = new QButtonGroup(this);
    optTipo->setObjectName(QStringLiteral("optTipo"));
    auto* grade = new QGridLayout(fraTipo);
    // The button ids 0 and 1 follow papel.padrao: 0 is the printer's own size, 1 is a specific
    // size.
    const QStringList opcoes{QStringLiteral("Impressora padrão do Windows"), QStringLiteral("Específica")};
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* opcao = new QRadioButton(opcoes[i], fraTipo);
        opcao->setObjectName(QStringLiteral("optTipo(%1)").arg(i));
        optTipo->addButton(opcao, i);
        grade->addWidget(opcao, i, 0, 1, 2);
    }
    // Rows 2 and 3 of the grid sit under the two option buttons, which take rows 0 and 1.
    txtAltura = campoNumeroNota(grade, 2, lblAltura, "lblAltura", "txtAltura", QStringLiteral("Altura"), fraTipo);
    txtLargura = campoNumeroNota(grade, 3, lblLargura, "lblLargura", "txtLargura", QStringLiteral("Largura"), fraTipo);
    for (QLineEdit* edit : {txtAltura, txtLargura})
        edit->setToolTip(QStringLiteral("Em twips (567 por centímetro)."));

    auto* botoes = botoesGravarSair(this, btnGravar, btnSairProduto);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraTipo);
    layout->addLayout(botoes);

    for (QLineEdit* edit : {txtAltura, txtLargura}) {
        selecionarTextoAoFocar(edit);
        enterAcionaBotao(edit, btnGravar);
    }
    connect(optTipo, &QButtonGroup::idClicked, this, &frmPNF::optTipo_Click);
    connect(btnGravar, &QPushButton::clicked, this, &frmPNF::btnGravar_Click);
    // Only Sair closes the dialog; a save leaves it open.
    connect(btnSairProduto, &QPushButton::clicked, this, &QDialog::reject);
    carregar();
}

void frmPNF::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The dialog is centred only on its first show, so it is not moved again when it is shown
    // later.
    if (!m_posicionada) {
        m_posicionada = true;
        gfCentralizarTela(this);
    }
}

void frmPNF::carregar()
{
    const PapelNota papel = lerPapelNota(bancoAtual(), unidadeOperacionalAtual());
    // setChecked does not emit idClicked, so the fields are enabled or cleared by the direct call
    // on the next line. The sizes are filled after that call because choosing option 0 clears both
    // fields.
    optTipo->button(papel.padrao ? 0 : 1)->setChecked(true);
    optTipo_Click(papel.padrao ? 0 : 1);
    if (!papel.padrao) {
        txtAltura->setText(QString::number(papel.altura));
        txtLargura->setText(QString::number(papel.largura));
    }
}

void frmPNF::optTipo_Click(int indice)
{
    const bool especifica = indice == 1;
    for (QLineEdit* edit : {txtAltura, txtLargura}) {
        // Choosing the printer's own size empties the fields; choosing a specific size keeps what
        // was typed.
        if (!especifica)
            edit->clear();
        edit->setEnabled(especifica);
    }
}

void frmPNF::btnGravar_Click()
{
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    PapelNota papel;
    // A checkedId of -1 (no option checked) also counts as the printer's own size.
    papel.padrao = optTipo->checkedId() != 1;
    if (!papel.padrao) {
        // The height is checked first; if it fails, the save stops before the width is checked.
        if (!campoInteiro(txtAltura, lblAltura, nivel) || !campoInteiro(txtLargura, lblLargura, nivel))
            return;
        papel.altura = *inteiroDe(txtAltura);
        papel.largura = *inteiroDe(txtLargura);
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    Ampulheta ampulheta;
    const Resultado feita = gravarPapelNota(papel, contextoDaSessao(m_permissao));
    // The busy pointer is released before the result is shown, so the message does not appear
    // under it.
    ampulheta.liberar();
    mostrarGravacao(feita);
}

} // namespace tarvelune::notas
