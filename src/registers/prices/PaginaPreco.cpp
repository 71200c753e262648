/*
 * Builds one page of the price-table window for one kind and moves data between its fields, its
 * grid of the table's prices and the rules in RegrasTabelaPreco. The constructor lays out the
 * reference, item and value fields above the grid and wires the searchable list, the reference
 * search and the grid's double click. It hands the panel's save, delete, clear and exit buttons to
 * the four request signals, which the owning window acts on. The page's state lives in two tags:
 * limparCampos empties both, carregarLinha sets both from a grid row, and mostrarItem sets only
 * the item's tag.
 */
#include "registers/prices/PaginaPreco.h"

#include "common/checks/FieldChecks.h"
#include "common/grid/GradeComPainel.h"
#include "common/grid/ModeloGrade.h"
#include "common/lookups/SpecificLists.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/NomesJanelas.h"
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
#include <QScrollBar>
#include <QToolButton>

namespace tarvelune::precos {

using cadastros::ListaPesquisa;
using servicos::novoCampoValor;

PaginaPreco::PaginaPreco(TipoPreco tipo, QWidget* parent)
    : QWidget(parent)
    , m_tipo(tipo)
{
    const bool produto = tipo == TipoPreco::Produto;
    // The suffix names every control after the kind, for example "txtCodigoProduto" or
    // "grdServico".
    const QString sufixo = produto ? QStringLiteral("Produto") : QStringLiteral("Servico");
    setObjectName(QStringLiteral("pag") + sufixo);
    auto* linhas = new GradeComPainel(this, GradeComPainel::Disposicao::PainelAcima);
    fra = new QGroupBox(this);
    fra->setObjectName(QStringLiteral("fra") + sufixo);

    lblCodigo = novoRotulo(QStringLiteral("lblCodigo") + sufixo, QStringLiteral("Referência"), fra);
    txtCodigo = new QLineEdit(fra);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo") + sufixo);
    // This caps the typed reference at 50 characters.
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

    constexpr int kLarguraReferencia = 120;
    constexpr int kLarguraValor = 110;
    // There are three columns, reference, description and sale value; only the description's title
    // depends on the kind.
    precos = new ModeloGrade<LinhaPreco>(
        {coluna("Referência", &LinhaPreco::codigo).comLargura(kLarguraReferencia),
         coluna(produto ? "Produto / Item" : "Serviço", &LinhaPreco::descricao),
         coluna("Valor Venda", &LinhaPreco::valor).comLargura(kLarguraValor)},
        this);
    grd = linhas->novaGrade(QStringLiteral("grd") + sufixo, precos, false);
    // The description takes what the reference and the price leave, so the
    // price is never pushed behind the scroll bar.
    QHeaderView* titulos = grd->horizontalHeader();
    // Fixed reference and value sections with a stretched description keep the value column in
    // view without horizontal scrolling.
    titulos->setSectionResizeMode(0, QHeaderView::Fixed);
    titulos->setSectionResizeMode(1, QHeaderView::Stretch);
    titulos->setSectionResizeMode(2, QHeaderView::Fixed);
    grd->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // For example, 120 + 240 + 110 = 470 pixels plus the scroll bar's width and both frame edges,
    // so the stretched description keeps at least 240 pixels while the vertical bar shows.
    grd->setMinimumWidth(kLarguraReferencia + 240 + kLarguraValor + grd->verticalScrollBar()->sizeHint().width()
                         + 2 * grd->frameWidth());

    painel = linhas->novoPainel(sufixo, true);
    // The panel's buttons are copied into members so the owning window can reach them by the page.
    btnGravar = painel->btnGravar;
    btnExcluir = painel->btnExcluir;
    btnLimpar = painel->btnLimpar;
    btnSair = painel->btnSair;
    painel->campos()->addWidget(fra, 0, 0, 1, 2);

    selecionarTextoAoFocar(txtCodigo);
    selecionarTextoAoFocar(cmbItem);
    enterAcionaBotao(txtCodigo, btnBuscarCodigo);
    // Enter in the item list or the value field presses save; Enter in the reference presses
    // search.
    enterAcionaBotao(cmbItem, btnGravar);
    enterAcionaBotao(txtValor, btnGravar);

    // The entries are refilled from the item or service lookup each time the list opens, which
    // also restores them after mostrarItem or carregarLinha cleared them.
    connect(cmbItem, &ListaPesquisa::abrindo, this, [this, produto] {
        cmbItem->substituirEntradas([produto](QComboBox* lista) {
            if (produto)
                gfMontarComboProduto(lista, false, false);
            else
                gfMontarComboServico(lista);
        });
    });
    connect(cmbItem, &ListaPesquisa::escolhida, this, [this](int indice) {
        // A negative index means no entry was chosen.
        if (indice < 0)
            return;
        // The item is reread from the database by the key held in the entry's data; if it no
        // longer exists, the fields stay as they were.
        if (const std::optional<ItemPreco> item = itemParaPreco(bancoAtual(), m_tipo, gfNuloInteiro(cmbItem->itemData(indice))))
            mostrarItem(*item);
    });
    // Text typed over a chosen item names no item any more.
    connect(cmbItem->lineEdit(), &QLineEdit::textEdited, this, [this] { definirTagCampo(cmbItem, QString()); });
    connect(btnBuscarCodigo, &QToolButton::clicked, this, &PaginaPreco::buscarPorCodigo);
    // The "..." button opens the register window of the page's kind.
    connect(btnCadastro, &QToolButton::clicked, this, [produto] {
        WindowRegistry::instance().open(produto ? janelas::frmprod : janelas::frmServi);
    });
    connect(grd, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& indice) { carregarLinha(indice.row()); });
    // A row is loaded by a double click only: a click just moves the selection.
    linhas->ligar(this, nullptr, &PaginaPreco::gravarPedido, &PaginaPreco::excluirPedido, &PaginaPreco::limparPedido,
                  &PaginaPreco::sairPedido);
}

qint64 PaginaPreco::linhaAtual() const
{
    return tagCampoId(fra);
}

qint64 PaginaPreco::itemAtual() const
{
    return tagCampoId(cmbItem);
}

void PaginaPreco::montarGrade(qint64 tabela)
{
    // A table key of 0 skips the query and empties the grid.
    precos->definirLinhas(tabela == 0 ? QList<LinhaPreco>() : precosDaTabela(bancoAtual(), tabela, m_tipo));
}

void PaginaPreco::limparCampos()
{
    // Empty tags make the next save a new price row with no item chosen.
    definirTagCampo(fra, QString());
    definirTagCampo(cmbItem, QString());
    txtCodigo->clear();
    // clear removes the list's entries, and the edit text is reset separately.
    cmbItem->clear();
    cmbItem->setEditText(QString());
    txtValor->clear();
    // Leaving edit mode is followed by re-enabling save, so a new row can be entered straight
    // away.
    painel->definirEditando(false);
    btnGravar->setEnabled(true);
}

void PaginaPreco::mostrarItem(const ItemPreco& item)
{
    txtCodigo->setText(item.codigo);
    // The frame's tag is left alone, so a row being edited keeps its key and only its item
    // changes.
    definirTagCampo(cmbItem, QString::number(item.id));
    // Emptying the entries leaves the list showing just this description until it is opened again.
    cmbItem->clear();
    cmbItem->setEditText(item.descricao);
    // The item's own sale value is the proposed price.
    txtValor->setText(item.precoProposto.formatar());
}

void PaginaPreco::carregarLinha(int linha)
{
    // An invalid index, such as one from a click outside the rows, changes nothing.
    if (linha < 0 || linha >= precos->rowCount())
        return;
    const LinhaPreco& l = precos->linha(linha);
    definirTagCampo(fra, QString::number(l.id));
    definirTagCampo(cmbItem, QString::number(l.item));
    txtCodigo->setText(l.codigo);
    cmbItem->clear();
    cmbItem->setEditText(l.descricao);
    txtValor->setText(l.valor.formatar());
    // Edit mode marks that a saved row is now loaded, unlike mostrarItem.
    painel->definirEditando(true);
}

void PaginaPreco::buscarPorCodigo()
{
    // An empty reference stops here, before any database lookup.
    if (!gfCampoInformado(txtCodigo, lblCodigo, sessao().nivelExperiencia))
        return;
    // An unknown reference changes nothing.
    if (const std::optional<ItemPreco> item = itemParaPrecoPorCodigo(bancoAtual(), m_tipo, txtCodigo->text()))
        mostrarItem(*item);
}

} // namespace tarvelune::precos
