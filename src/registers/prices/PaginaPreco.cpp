#include "registers/prices/PaginaPreco.h"

#include "common/checks/FieldChecks.h"
#include "common/lookups/SpecificLists.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/WindowRegistry.h"
#include "registers/pattern/ListaPesquisa.h"
#include "registers/services/JanelaApoio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvelune::precos {

using cadastros::ListaPesquisa;
using servicos::novoBotao;
using servicos::novoCampoValor;
using servicos::novoRotulo;

PaginaPreco::PaginaPreco(TipoPreco tipo, QWidget* parent)
    : QWidget(parent)
    , m_tipo(tipo)
{
    const bool produto = tipo == TipoPreco::Produto;
    const QString sufixo = produto ? QStringLiteral("Produto") : QStringLiteral("Servico");
    setObjectName(QStringLiteral("pag") + sufixo);
    fra = new QGroupBox(this);
    fra->setObjectName(QStringLiteral("fra") + sufixo);

    lblCodigo = novoRotulo(QStringLiteral("lblCodigo") + sufixo, QStringLiteral("Referência"), fra);
    txtCodigo = new QLineEdit(fra);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo") + sufixo);
    txtCodigo->setMaxLength(50);
    btnBuscarCodigo = new QToolButton(fra);
    btnBuscarCodigo->setObjectName(QStringLiteral("btnBuscarCodigo") + sufixo);
    btnBuscarCodigo->setText(QStringLiteral("Buscar"));
    btnCadastro = new QToolButton(fra);
    btnCadastro->setObjectName(QStringLiteral("btnCadastro") + sufixo);
    btnCadastro->setText(QStringLiteral("..."));
    btnCadastro->setToolTip(produto ? QStringLiteral("Itens de Estoque") : QStringLiteral("Serviços"));
    lblItem = novoRotulo(QStringLiteral("lbl") + sufixo, produto ? QStringLiteral("Produto / Item")
                                                                 : QStringLiteral("Serviço"), fra);
    cmbItem = new ListaPesquisa(fra);
    cmbItem->setObjectName(QStringLiteral("cmb") + sufixo);
    cmbItem->setMinimumWidth(380);
    lblValor = novoRotulo(QStringLiteral("lblValor") + sufixo, QStringLiteral("Valor Unitário"), fra);
    txtValor = novoCampoValor(QStringLiteral("txtValor") + sufixo, fra);
    txtValor->setMaximumWidth(140);

    auto* campos = new QGridLayout(fra);
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(txtCodigo, 1);
    linhaCodigo->addWidget(btnBuscarCodigo);
    linhaCodigo->addWidget(btnCadastro);
    campos->addWidget(lblCodigo, 0, 0);
    campos->addLayout(linhaCodigo, 0, 1);
    campos->addWidget(lblItem, 1, 0);
    campos->addWidget(cmbItem, 1, 1);
    campos->addWidget(lblValor, 2, 0);
    campos->addWidget(txtValor, 2, 1, Qt::AlignLeft);

    grd = new QTableWidget(0, 5, this);
    grd->setObjectName(QStringLiteral("grd") + sufixo);
    grd->setHorizontalHeaderLabels({QString(), QString(), QStringLiteral("Referência"),
                                    produto ? QStringLiteral("Produto / Item") : QStringLiteral("Serviço"),
                                    QStringLiteral("Valor Venda")});
    grd->setColumnHidden(0, true);
    grd->setColumnHidden(1, true);
    grd->setColumnWidth(2, 120);
    grd->setColumnWidth(3, 380);
    grd->horizontalHeader()->setStretchLastSection(true);
    grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd->setSelectionMode(QAbstractItemView::SingleSelection);
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd->verticalHeader()->hide();

    btnGravar = novoBotao(QStringLiteral("btnGravar") + sufixo, QStringLiteral("&Gravar"), this);
    btnExcluir = novoBotao(QStringLiteral("btnExcluir") + sufixo, QStringLiteral("&Excluir"), this);
    btnLimpar = novoBotao(QStringLiteral("btnLimpar") + sufixo, QStringLiteral("&Limpar"), this);
    btnSair = novoBotao(QStringLiteral("btnSair") + sufixo, QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* botao : {btnGravar, btnExcluir, btnLimpar, btnSair})
        botoes->addWidget(botao);

    auto* corpo = new QVBoxLayout(this);
    corpo->addWidget(fra);
    corpo->addWidget(grd, 1);
    corpo->addLayout(botoes);

    selecionarTextoAoFocar(txtCodigo);
    selecionarTextoAoFocar(cmbItem);
    enterAcionaBotao(txtCodigo, btnBuscarCodigo);
    enterAcionaBotao(cmbItem, btnGravar);
    enterAcionaBotao(txtValor, btnGravar);

    connect(cmbItem, &ListaPesquisa::abrindo, this, [this, produto] {
        cmbItem->substituirEntradas([produto](QComboBox* lista) {
            if (produto)
                gfMontarComboProduto(lista, false, false);
            else
                gfMontarComboServico(lista);
        });
    });
    connect(cmbItem, &ListaPesquisa::escolhida, this, [this](int indice) {
        if (indice < 0)
            return;
        if (const std::optional<ItemPreco> item = itemParaPreco(m_tipo, gfNuloInteiro(cmbItem->itemData(indice))))
            mostrarItem(*item);
    });
    // Text typed over a chosen item names no item any more.
    connect(cmbItem->lineEdit(), &QLineEdit::textEdited, this, [this] { definirTagCampo(cmbItem, QString()); });
    connect(btnBuscarCodigo, &QToolButton::clicked, this, &PaginaPreco::buscarPorCodigo);
    connect(btnCadastro, &QToolButton::clicked, this, [produto] {
        WindowRegistry::instance().open(produto ? QStringLiteral("frmprod") : QStringLiteral("frmServi"));
    });
    connect(grd, &QTableWidget::cellDoubleClicked, this, [this](int linha, int) { carregarLinha(linha); });
    connect(btnGravar, &QPushButton::clicked, this, &PaginaPreco::gravarPedido);
    connect(btnExcluir, &QPushButton::clicked, this, &PaginaPreco::excluirPedido);
    connect(btnLimpar, &QPushButton::clicked, this, &PaginaPreco::limparPedido);
    connect(btnSair, &QPushButton::clicked, this, &PaginaPreco::sairPedido);
}

qint64 PaginaPreco::linhaAtual() const
{
    return static_cast<qint64>(tagCampoNumero(fra));
}

qint64 PaginaPreco::itemAtual() const
{
    return static_cast<qint64>(tagCampoNumero(cmbItem));
}

void PaginaPreco::montarGrade(qint64 tabela)
{
    const QList<LinhaPreco> linhas = tabela == 0 ? QList<LinhaPreco>() : precosDaTabela(tabela, m_tipo);
    grd->setRowCount(0);
    grd->setRowCount(linhas.size());
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaPreco& l = linhas.at(i);
        grd->setItem(i, 0, new QTableWidgetItem(QString::number(l.id)));
        grd->setItem(i, 1, new QTableWidgetItem(QString::number(l.item)));
        grd->setItem(i, 2, new QTableWidgetItem(l.codigo));
        grd->setItem(i, 3, new QTableWidgetItem(l.descricao));
        auto* valor = new QTableWidgetItem(l.valor.formatar());
        valor->setTextAlignment(Qt::AlignCenter);
        grd->setItem(i, 4, valor);
    }
}

void PaginaPreco::limparCampos()
{
    definirTagCampo(fra, QString());
    definirTagCampo(cmbItem, QString());
    txtCodigo->clear();
    cmbItem->clear();
    cmbItem->setEditText(QString());
    txtValor->clear();
    btnExcluir->setEnabled(false);
    btnGravar->setEnabled(true);
}

void PaginaPreco::mostrarItem(const ItemPreco& item)
{
    txtCodigo->setText(item.codigo);
    definirTagCampo(cmbItem, QString::number(item.id));
    cmbItem->clear();
    cmbItem->setEditText(item.descricao);
    // The item's own sale value is the proposed price.
    txtValor->setText(item.precoProposto.formatar());
}

void PaginaPreco::carregarLinha(int linha)
{
    const QTableWidgetItem* chave = grd->item(linha, 0);
    if (!chave)
        return;
    definirTagCampo(fra, chave->text());
    definirTagCampo(cmbItem, grd->item(linha, 1)->text());
    txtCodigo->setText(grd->item(linha, 2)->text());
    cmbItem->clear();
    cmbItem->setEditText(grd->item(linha, 3)->text());
    txtValor->setText(grd->item(linha, 4)->text());
    btnExcluir->setEnabled(true);
}

void PaginaPreco::buscarPorCodigo()
{
    if (!gfCampoInformado(txtCodigo, lblCodigo, sessao().nivelExperiencia))
        return;
    // An unknown reference changes nothing.
    if (const std::optional<ItemPreco> item = itemParaPrecoPorCodigo(m_tipo, txtCodigo->text()))
        mostrarItem(*item);
}

} // namespace tarvelune::precos
