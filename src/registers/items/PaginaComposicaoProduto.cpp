#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/format/BrNumber.h"
#include "common/lookups/CodeLookups.h"
#include "common/lookups/GeneralLists.h"
#include "common/lookups/SingleValues.h"
#include "common/lookups/SpecificLists.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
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
#include <QTableWidget>

namespace tarvelune::cadastros {

PaginaComposicaoProduto::PaginaComposicaoProduto(QWidget* parent)
    : PaginaProduto(QStringLiteral("Composicao"), parent)
{
    lblItem = novoRotulo(QStringLiteral("lblItem"), QStringLiteral("Referência"), this);
    txtItem = novoCampo(QStringLiteral("txtItem"), this, false, 50);
    btnRaioItem = novoBotao(QStringLiteral("btnRaioItem"), QStringLiteral("Buscar"), this);
    btnRaioItem->setToolTip(QStringLiteral("Busca o item pela referência (F5)"));
    lblItemLista = novoRotulo(QStringLiteral("lblItemLista"), QStringLiteral("Item/Matéria Prima"), this);
    cmbItem = novaLista(QStringLiteral("cmbItem"), this, true);
    lblQuantidade = novoRotulo(QStringLiteral("lblQuantidade"), QStringLiteral("Quantidade Utilizada"), this);
    txtQuantidade = novoCampo(QStringLiteral("txtQuantidade"), this, true);
    chkPerda = novaCaixa(QStringLiteral("chkPerda"), QStringLiteral("Perda de Produção"), this);
    panMedida = novoRotulo(QStringLiteral("panMedida"), QString(), this);
    panMedida->setFrameShape(QFrame::Panel);
    panMedida->setFrameShadow(QFrame::Sunken);
    panMedida->setFixedWidth(140);
    grdComposicao = novaGrade(QStringLiteral("grdComposicao"),
                              {QString(), QStringLiteral("Item/Material Prima"), QStringLiteral("Quantidade"),
                               QStringLiteral("Medida")},
                              {0, 6600, 1700, 2000}, this);
    auto* referencia = new QHBoxLayout;
    referencia->addWidget(txtItem);
    referencia->addWidget(btnRaioItem);
    campos->addWidget(lblItem, 0, 0);
    campos->addLayout(referencia, 0, 1);
    linhaCampo(campos, 1, 0, lblItemLista, cmbItem, 2);
    auto* quantidade = new QHBoxLayout;
    quantidade->addWidget(txtQuantidade, 1);
    quantidade->addWidget(panMedida);
    campos->addWidget(lblQuantidade, 2, 0);
    campos->addLayout(quantidade, 2, 1, 1, 2);
    lblQuantidade->setBuddy(txtQuantidade);
    campos->addWidget(chkPerda, 3, 1);
    campos->setColumnStretch(1, 1);
    montarCorpo(grdComposicao);

    connect(cmbItem, &ListaPesquisa::abrindo, this, [this] {
        cmbItem->substituirEntradas([](QComboBox* l) { gfMontarComboProduto(l, false, false); });
    });
    connect(cmbItem, &ListaPesquisa::escolhida, this, [this](int) { componenteEscolhido(); });
    f5AcionaBotao(txtItem, btnRaioItem);
    enterAcionaBotao(txtItem, btnRaioItem);
    enterAcionaBotao(txtQuantidade, btnGravar);
    connect(btnRaioItem, &QPushButton::clicked, this, &PaginaComposicaoProduto::btnRaioItem_Click);
    connect(grdComposicao, &QTableWidget::cellClicked, this, [this](int linha, int) { grdComposicao_Click(linha); });
    connect(btnGravar, &QPushButton::clicked, this, &PaginaComposicaoProduto::gravar);
    connect(btnExcluir, &QPushButton::clicked, this, &PaginaComposicaoProduto::excluir);
    connect(btnLimpar, &QPushButton::clicked, this, [this] {
        gfExibirMensagemStatus(QString());
        limpar();
    });
}

void PaginaComposicaoProduto::carregar(qint64 produto)
{
    m_produto = produto;
    btnGravar->setEnabled(produto != 0);
    limpar();
    montarGrade();
}

void PaginaComposicaoProduto::montarGrade()
{
    grdComposicao->setRowCount(0);
    if (m_produto == 0)
        return;
    for (const ComponenteProduto& c : componentesDoProduto(m_produto))
        adicionarLinha(grdComposicao,
                       {QString::number(c.id), QStringLiteral(" ") + c.descricao, formatBr(c.quantidade, 5), c.medida},
                       {2});
}

void PaginaComposicaoProduto::limpar()
{
    m_linha = 0;
    txtItem->clear();
    cmbItem->clear();
    cmbItem->setEditText(QString());
    txtQuantidade->clear();
    chkPerda->setChecked(false);
    panMedida->clear();
    btnExcluir->setEnabled(false);
}

void PaginaComposicaoProduto::componenteEscolhido()
{
    const qint64 componente = cmbItem->currentData().toLongLong();
    if (componente <= 0)
        return;
    txtItem->setText(gfBuscarCampo(componente, QStringLiteral("Produto"), QStringLiteral("Codigo")));
    panMedida->setText(medidaDoProduto(componente));
}

void PaginaComposicaoProduto::btnRaioItem_Click()
{
    if (!gfCampoInformado(txtItem, lblItem, sessao().nivelExperiencia))
        return;
    if (gfBuscarProdutoCodigoCombo(txtItem->text(), txtItem, lblItem, cmbItem, false, false)) {
        panMedida->setText(medidaDoProduto(cmbItem->currentData().toLongLong()));
        txtQuantidade->setFocus();
    }
}

void PaginaComposicaoProduto::grdComposicao_Click(int linha)
{
    const qint64 chave = chaveDaLinha(grdComposicao, linha);
    const std::optional<ComponenteProduto> c = chave ? lerComponenteProduto(chave) : std::nullopt;
    if (!c)
        return;
    m_linha = c->id;
    gfMontarComboItem(cmbItem, lblItemLista, QStringLiteral("Produto"), QStringLiteral("ProdutoID"),
                      QStringLiteral("Descricao"), c->componente);
    txtItem->setText(c->codigo);
    txtQuantidade->setText(formatBr(c->quantidade, 5));
    chkPerda->setChecked(c->perda);
    panMedida->setText(c->medida);
    btnExcluir->setEnabled(true);
}

void PaginaComposicaoProduto::gravar()
{
    if (m_produto == 0)
        return;
    const NivelExperiencia nivel = sessao().nivelExperiencia;
    if (!gfComboEscolhido(cmbItem, lblItemLista, nivel) || !gfCampoInformado(txtQuantidade, lblQuantidade, nivel)
        || !gfCampoNumerico(txtQuantidade, lblQuantidade, nivel))
        return;
    const qint64 componente = cmbItem->currentData().toLongLong();
    const std::optional<bool> duplicado = componenteDuplicado(m_produto, componente, m_linha);
    if (!duplicado)
        return;
    if (*duplicado) {
        reprovarCampo(cmbItem, lblItemLista, QStringLiteral("Registro já existe no banco de dados central."), nivel,
                      true);
        return;
    }
    if (!confirmar(QStringLiteral("Confirma a gravação ?")))
        return;
    Ampulheta ampulheta;
    const bool insercao = m_linha == 0;
    if (gravarComponenteProduto(m_linha, m_produto, componente, numeroDe(txtQuantidade), chkPerda->isChecked(),
                                unidadeOperacionalAtual(), permissao())
            .resultado
        != 0)
        return;
    montarGrade();
    if (insercao)
        limpar();
    txtItem->setFocus();
}

void PaginaComposicaoProduto::excluir()
{
    if (m_linha == 0 || !confirmar(QStringLiteral("Confirma a exclusão ?")))
        return;
    Ampulheta ampulheta;
    excluirComponenteProduto(m_linha, permissao());
    limpar();
    montarGrade();
}

} // namespace tarvelune::cadastros
