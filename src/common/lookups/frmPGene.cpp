/*
 * Implements the generic search dialog. The constructor builds the tree list, a hidden progress
 * frame and two buttons, and sets the columns from the search kind named in the parameters. The
 * first showEvent centres the window and queues msMontar. msMontar reads the kind's rows through
 * lerLinhasPesquisa and adds one checkable item per row, with the row's key in column 0's user
 * data. btnRequisitar_Click collects the keys of ticked items, hands them to the opener through
 * WindowRegistry and accepts. reject empties the choice.
 */
#include "common/lookups/frmPGene.h"

#include "common/lookups/GenericSearch.h"
#include "common/messages/ErrorReport.h"
#include "common/sql/Statements.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/WindowRegistry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarvelune {

namespace {

// Widths are given in twips and converted by the horizontal logical DPI. For example, 1440 twips
// at 96 DPI give 96 pixels, and the window's 9400 twips give 9400*96/1440 = 626 pixels after
// integer division.
constexpr int kTwipsPorPolegada = 1440;
const QString kModulo = janelas::frmPGene;

int pixels(const QWidget* janela, int twips)
{
    return twips * janela->logicalDpiX() / kTwipsPorPolegada;
}

} // namespace

frmPGene::frmPGene(const ParametrosPesquisaGenerica& parametros, QWidget* parent)
    : QDialog(parent), m_tipo(parametros.tipo)
{
    setObjectName(janelas::frmPGene);
    setModal(true);
    setWindowTitle(QStringLiteral("Pesquisa de ") + m_tipo);

    lstGenerico = new QTreeWidget(this);
    lstGenerico->setObjectName(QStringLiteral("lstGenerico"));
    lstGenerico->setRootIsDecorated(false);
    lstGenerico->setUniformRowHeights(true);
    lstGenerico->setSelectionMode(QAbstractItemView::SingleSelection);
    lstGenerico->setAllColumnsShowFocus(true);

    fraAguarde = new QGroupBox(QStringLiteral("Montando a Lista. Aguarde....."), this);
    fraAguarde->setObjectName(QStringLiteral("fraAguarde"));
    prgAguarde = new QProgressBar(fraAguarde);
    prgAguarde->setObjectName(QStringLiteral("prgAguarde"));
    prgAguarde->setTextVisible(false);
    auto* layoutAguarde = new QVBoxLayout(fraAguarde);
    layoutAguarde->addWidget(prgAguarde);
    fraAguarde->hide();

    btnRequisitar = new QPushButton(QStringLiteral("&Requisitar"), this);
    btnRequisitar->setObjectName(QStringLiteral("btnRequisitar"));
    btnSair = new QPushButton(QStringLiteral("&Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnRequisitar->setAutoDefault(false);
    btnSair->setAutoDefault(false);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnRequisitar);
    botoes->addWidget(btnSair);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstGenerico);
    layout->addWidget(fraAguarde);
    layout->addLayout(botoes);

    connect(btnRequisitar, &QPushButton::clicked, this, &frmPGene::btnRequisitar_Click);
    connect(btnSair, &QPushButton::clicked, this, &frmPGene::btnSair_Click);

    msColunas();
    resize(pixels(this, 9400), 400);
}

void frmPGene::msColunas()
{
    // An unknown kind leaves the list without columns, and msMontar likewise leaves it empty.
    const std::optional<TipoPesquisa> tipo = tipoPesquisa(m_tipo);
    if (!tipo)
        return;
    QStringList titulos;
    for (const ColunaPesquisa& coluna : tipo->colunas)
        titulos.append(coluna.titulo);
    lstGenerico->setColumnCount(int(titulos.size()));
    lstGenerico->setHeaderLabels(titulos);
    // Widths follow the kind's column order, so column i gets the width of the title at position
    // i.
    for (int i = 0; i < tipo->colunas.size(); ++i)
        lstGenerico->setColumnWidth(i, pixels(this, tipo->colunas.at(i).larguraTwips));
}

void frmPGene::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // m_montada keeps a later showing, after the window was hidden, from refilling the list and
    // losing the user's ticks.
    if (m_montada)
        return;
    m_montada = true;
    gfCentralizarTela(this);
    // After the window is on screen, so the progress frame is seen while filling.
    QTimer::singleShot(0, this, &frmPGene::msMontar);
}

void frmPGene::msMontar()
{
    // Set here too, so if msMontar runs before the first showing, that showing neither refills the
    // list nor centres the window.
    m_montada = true;
    lstGenerico->clear();
    const std::optional<TipoPesquisa> tipo = tipoPesquisa(m_tipo);
    if (!tipo)
        return;
    fraAguarde->show();
    // The layout is activated and the frame repainted at once, so the frame is drawn before the
    // read blocks the event loop.
    layout()->activate();
    fraAguarde->repaint();
    QList<LinhaPesquisa> linhas;
    QString erro;
    if (!lerLinhasPesquisa(bancoAtual(), *tipo, linhas, erro)) {
        fraAguarde->hide();
        gfTratarErro(erro, this, QStringLiteral("msMontar"), kModulo);
        return;
    }
    // The bar runs one step per row above a starting 1. For example, 3 rows give maximum 4, and
    // after the loop the value is 4, so the bar ends full.
    prgAguarde->setMaximum(int(linhas.size()) + 1);
    prgAguarde->setValue(1);
    QList<QTreeWidgetItem*> itens;
    itens.reserve(linhas.size());
    for (const LinhaPesquisa& linha : linhas) {
        // Column 0 holds only the tick box and the key, so the row's texts start at column 1.
        auto* item = new QTreeWidgetItem(QStringList{QString()} + linha.textos);
        item->setData(0, Qt::UserRole, linha.chave);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        itens.append(item);
        prgAguarde->setValue(prgAguarde->value() + 1);
    }
    // All items are added in one call after the loop, not one by one.
    lstGenerico->addTopLevelItems(itens);
    fraAguarde->hide();
}

void frmPGene::btnRequisitar_Click()
{
    QStringList chaves;
    for (int i = 0; i < lstGenerico->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lstGenerico->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            chaves.append(item->data(0, Qt::UserRole).toString());
    }
    m_escolhidos = identificadoresMarcados(chaves);
    // The choice is handed over before accept, so the opener already has it when the modal dialog
    // returns.
    WindowRegistry::devolverEscolha(this, m_escolhidos);
    accept();
}

void frmPGene::btnSair_Click()
{
    reject();
}

void frmPGene::reject()
{
    // Closing the window and Esc also arrive here, so any way out except Requisitar leaves
    // escolhidos() empty.
    m_escolhidos.clear();
    QDialog::reject();
}

} // namespace tarvelune
