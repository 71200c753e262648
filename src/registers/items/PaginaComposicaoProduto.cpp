/*
 * Manages the item's composition: each component with the quantity it uses and a production-loss
 * flag. Rows 0–1 hold the item fields from montarCamposItem, and rows 2–3 hold the quantity, the
 * unit panel and the loss checkbox. Choosing a component, either from the list or by reference
 * through Buscar, shows its unit of measure next to the quantity. Clicking a grid row loads its
 * id, reference, quantity, loss flag and unit. gravar checks the list and the quantity, then
 * passes the write to gravarLinha.
 */
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/grid/GradeComPainel.h"
#include "common/grid/ModeloGrade.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "registers/items/LinhasProduto.h"
#include "registers/items/MontagemTela.h"
#include "registers/items/PaginasProduto.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tarvelune::cadastros {

PaginaComposicaoProduto::PaginaComposicaoProduto(QWidget* parent)
    : PaginaProduto(QStringLiteral("Composicao"), parent)
{
    // Same tuple order as montarCamposItem returns: label, reference, Buscar, list label, list.
    std::tie(lblItem, txtItem, btnRaioItem, lblItemLista, cmbItem) =
        montarCamposItem(QStringLiteral("Item"), QStringLiteral("Item/Matéria Prima"));
    lblQuantidade = novoRotulo(QStringLiteral("lblQuantidade"), QStringLiteral("Quantidade Utilizada"), this);
    txtQuantidade = novoCampo(QStringLiteral("txtQuantidade"), this, {.numero = true});
    chkPerda = novaCaixa(QStringLiteral("chkPerda"), QStringLiteral("Perda de Produção"), this);
    // panMedida is a display-only label framed as a sunken panel at a fixed 140 px. It shows the
    // component's unit.
    panMedida = novoRotulo(QStringLiteral("panMedida"), QString(), this);
    panMedida->setFrameShape(QFrame::Panel);
    panMedida->setFrameShadow(QFrame::Sunken);
    panMedida->setFixedWidth(140);
    // The quantity column shows 5 decimals, the same precision gravar reads with
    // quantidadeDe(txtQuantidade, 5).
    componentes = new ModeloGrade<ComponenteProduto>(
        {coluna("Item/Material Prima", &ComponenteProduto::descricao).comLargura(440),
         coluna("Quantidade", &ComponenteProduto::quantidade).comCasas(5).comLargura(115),
         coluna("Medida", &ComponenteProduto::medida)},
        this);
    grdComposicao = linhas->novaGrade(QStringLiteral("grdComposicao"), componentes);
    auto* quantidade = new QHBoxLayout;
    // Stretch factor 1 lets the quantity field take the width left over by the fixed-width unit
    // panel.
    quantidade->addWidget(txtQuantidade, 1);
    quantidade->addWidget(panMedida);
    // Starts at row 2 because montarCamposItem already fills rows 0 and 1.
    campos->addWidget(lblQuantidade, 2, 0);
    campos->addLayout(quantidade, 2, 1);
    lblQuantidade->setBuddy(txtQuantidade);
    campos->addWidget(chkPerda, 3, 1);

    // This connection runs alongside the one montarCamposItem made: that one writes the reference,
    // and this one shows the unit.
    connect(cmbItem, &ListaPesquisa::escolhida, this, [this](int) { componenteEscolhido(); });
    // Enter in the quantity field triggers Gravar.
    enterAcionaBotao(txtQuantidade, btnGravar);
    connect(btnRaioItem, &QPushButton::clicked, this, &PaginaComposicaoProduto::btnRaioItem_Click);
    linhas->ligar(this, &PaginaComposicaoProduto::grdComposicao_Click, &PaginaComposicaoProduto::gravar,
                  &PaginaComposicaoProduto::excluir, nullptr);
}

void PaginaComposicaoProduto::montarGrade()
{
    componentes->definirLinhas(m_produto == 0 ? QList<ComponenteProduto>() : componentesDoProduto(bancoAtual(), m_produto));
}

void PaginaComposicaoProduto::limparCampos()
{
    txtItem->clear();
    cmbItem->clear();
    cmbItem->setEditText(QString());
    txtQuantidade->clear();
    chkPerda->setChecked(false);
    panMedida->clear();
}

void PaginaComposicaoProduto::componenteEscolhido()
{
    const qint64 componente = cmbItem->currentData().toLongLong();
    // An id of 0 or below means no real item is chosen, and the unit shown is left unchanged.
    if (componente > 0)
        panMedida->setText(medidaDoProduto(bancoAtual(), componente));
}

void PaginaComposicaoProduto::btnRaioItem_Click()
{
    if (!gfCampoInformado(txtItem, lblItem, sessao().nivelExperiencia))
        return;
    // After a match the list holds the found item, so its id gives the unit. Focus then moves to
    // the quantity, the next field to fill.
    if (gfBuscarProdutoCodigoCombo(txtItem->text(), txtItem, lblItem, cmbItem, false, false)) {
        panMedida->setText(medidaDoProduto(bancoAtual(), cmbItem->currentData().toLongLong()));
        txtQuantidade->setFocus();
    }
}

void PaginaComposicaoProduto::grdComposicao_Click(int linha)
{
    if (linha < 0 || linha >= componentes->rowCount())
        return;
    const ComponenteProduto& c = componentes->linha(linha);
    editando(c.id);
    gfMontarComboItem(cmbItem, lblItemLista, QStringLiteral("Produto"), QStringLiteral("ProdutoID"),
                      QStringLiteral("Descricao"), c.componente);
    txtItem->setText(c.codigo);
    txtQuantidade->setText(c.quantidade.formatar());
    chkPerda->setChecked(c.perda);
    // The unit comes from the grid row itself, so no extra query is needed.
    panMedida->setText(c.medida);
}

void PaginaComposicaoProduto::gravar()
{
    if (m_produto == 0)
        return;
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    // The checks stop at the first failure, in this order. An empty quantity is reported as
    // missing before it is ever tested as numeric.
    if (!gfComboEscolhido(cmbItem, lblItemLista, nivel) || !gfCampoInformado(txtQuantidade, lblQuantidade, nivel)
        || !gfCampoNumerico(txtQuantidade, lblQuantidade, nivel))
        return;
    const qint64 componente = cmbItem->currentData().toLongLong();
    const Quantidade quantidade = quantidadeDe(txtQuantidade, 5);
    // The loss checkbox is read inside the lambda, so its value is the one at write time, after
    // the user confirms.
    gravarLinha(componenteDuplicado(bancoAtual(), m_produto, componente, m_linha), cmbItem, lblItemLista, [&] {
        return gravarComponenteProduto(m_linha, m_produto, componente, quantidade, chkPerda->isChecked(),
                                       contextoDaSessao(permissao()));
    }, txtItem);
}

void PaginaComposicaoProduto::excluir()
{
    // Deletes the row in m_linha only after excluirLinha has confirmed with the user.
    excluirLinha([this] { return excluirComponenteProduto(m_linha, contextoDaSessao(permissao())); });
}

} // namespace tarvelune::cadastros
