/*
 * A dialog that finds the items that can take a chosen item's place and hands back the reference
 * of one of them. The item is picked either by typing its reference and pressing the search button
 * (or Enter) or by choosing it in the list, which is refilled each time it opens. Both paths end
 * in montarGrade, which loads the grid from itensQueAceitam and forgets the previous pick.
 * Clicking a row stores its reference in m_codigo. Requisitar then emits escolhido, passes the
 * choice to WindowRegistry and accepts, or rejects when no row has been clicked.
 */
#include "registers/pickers/frmCoCom.h"

#include "common/ui/Botao.h"
#include "common/checks/FieldChecks.h"
#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/SingleValues.h"
#include "common/lookups/SpecificLists.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "registers/items/MontagemTela.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune::cadastros {

frmCoCom::frmCoCom(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(janelas::frmCoCom);
    setWindowTitle(QStringLiteral("Consulta por Compatibilidade"));
    lblItemCom = novoRotulo(QStringLiteral("lblItemCom"), QStringLiteral("Referência"), this);
    txtItemCom = novoCampo(QStringLiteral("txtItemCom"), this, {.maximo = 50});
    btnRaioItemCom = novoBotao(QStringLiteral("btnRaioItemCom"), QStringLiteral("Buscar"), this);
    btnRaioItemCom->setToolTip(QStringLiteral("Busca o item pela referência"));
    lblItem = novoRotulo(QStringLiteral("lblItem"), QStringLiteral("Item"), this);
    cmbItemCom = novaLista(QStringLiteral("cmbItemCom"), this, true);
    // The reference column is hidden but kept in the model, so a row's code can still be read back
    // when it is picked.
    compativeis = new ModeloGrade<ItemCompativel>(
        {coluna("Item", &ItemCompativel::descricao), coluna("Referência", &ItemCompativel::codigo).escondida()}, this);
    compativeis->definirSomenteLeitura(true);
    grdCompatibilidade = novaGradeLinhas(QStringLiteral("grdCompatibilidade"), compativeis, this);
    btnRequisitar = novoBotao(QStringLiteral("btnRequisitar"), QStringLiteral("&Requisitar"), this);
    btnLimpar = novoBotao(QStringLiteral("btnLimpar"), QStringLiteral("&Limpar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair"), QStringLiteral("&Sair"), this);

    auto* campos = new QGridLayout;
    linhaReferencia(campos, 0, lblItemCom, txtItemCom, btnRaioItemCom);
    linhaCampo(campos, 1, 0, lblItem, cmbItemCom);
    campos->setColumnStretch(1, 1);
    auto* botoes = linhaDeBotoes({btnRequisitar, btnLimpar, btnSair});
    auto* corpo = new QVBoxLayout(this);
    corpo->addLayout(campos);
    corpo->addWidget(grdCompatibilidade);
    corpo->addLayout(botoes);
    resize(560, 380);

    // Pressing Enter in the reference field presses the search button.
    enterAcionaBotao(txtItemCom, btnRaioItemCom);
    connect(btnRaioItemCom, &QPushButton::clicked, this, &frmCoCom::btnRaioItemCom_Click);
    // The entries are rebuilt on every opening, so the list reflects the product table as it is at
    // that moment.
    connect(cmbItemCom, &ListaPesquisa::abrindo, this, [this] {
        cmbItemCom->substituirEntradas([](QComboBox* l) { gfMontarComboProduto(l, false, false); });
    });
    // Entries with a key of 0 or less are ignored. Otherwise the reference field is set to the
    // item's Codigo, so both controls show the same item before the grid loads.
    connect(cmbItemCom, &ListaPesquisa::escolhida, this, [this](int) {
        const qint64 item = cmbItemCom->currentData().toLongLong();
        if (item <= 0)
            return;
        txtItemCom->setText(gfBuscarCampo(item, QStringLiteral("Produto"), QStringLiteral("Codigo")));
        montarGrade(item);
    });
    // The row is checked against the model before it is read. An index out of range leaves the
    // previous pick in place.
    connect(grdCompatibilidade, &GradeLinhas::linhaEscolhida, this, [this](int linha) {
        if (linha >= 0 && linha < compativeis->rowCount())
            m_codigo = compativeis->linha(linha).codigo;
    });
    // A double click stores that row's reference and requests it at once. An invalid index does
    // nothing.
    connect(grdCompatibilidade, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& indice) {
        if (!indice.isValid())
            return;
        m_codigo = compativeis->linha(indice.row()).codigo;
        btnRequisitar_Click();
    });
    connect(btnRequisitar, &QPushButton::clicked, this, &frmCoCom::btnRequisitar_Click);
    connect(btnLimpar, &QPushButton::clicked, this, &frmCoCom::btnLimpar_Click);
    // Sair rejects the dialog, so the opener gets no choice back.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
}

// Stops when the reference is not filled in. The grid loads only when the lookup by code succeeds,
// using the entry the list is left on.
void frmCoCom::btnRaioItemCom_Click()
{
    if (!gfCampoInformado(txtItemCom, lblItemCom, sessao().nivelExperiencia))
        return;
    if (gfBuscarProdutoCodigoCombo(txtItemCom->text(), txtItemCom, lblItemCom, cmbItemCom, false, false))
        montarGrade(cmbItemCom->currentData().toLongLong());
}

// m_codigo is cleared after reloading, so a reference picked from another item's grid cannot be
// requested.
void frmCoCom::montarGrade(qint64 produto)
{
    compativeis->definirLinhas(itensQueAceitam(bancoAtual(), produto));
    m_codigo.clear();
}

// With no row picked, the dialog rejects instead of handing back an empty reference. Otherwise it
// emits the signal, then sends the choice to the registry, then accepts.
void frmCoCom::btnRequisitar_Click()
{
    if (m_codigo.isEmpty()) {
        reject();
        return;
    }
    const EscolhaCompativel escolha{m_codigo};
    emit escolhido(escolha);
    WindowRegistry::devolverEscolha(this, QVariant::fromValue(escolha));
    accept();
}

// Clears the status message, the field, the list's entries and typed text, the grid and the pick,
// then puts the focus back on the reference field for the next search.
void frmCoCom::btnLimpar_Click()
{
    gfExibirMensagemStatus(QString());
    txtItemCom->clear();
    cmbItemCom->clear();
    cmbItemCom->setEditText(QString());
    compativeis->limpar();
    m_codigo.clear();
    txtItemCom->setFocus();
}

} // namespace tarvelune::cadastros
