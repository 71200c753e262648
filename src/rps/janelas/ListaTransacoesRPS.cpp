/*
 * A QTreeWidget used as a flat, checkable, sortable list of transactions. Column 0 is the check
 * column "Sel"; each later column comes from a ColunaRPS, whose text function fills the cell and
 * whose optional sort function stores a sort value. Each row keeps the key "P" plus the
 * transaction id under kChave in column 0 and the sort values under kOrdem. EntradaLista compares
 * by these when a heading is clicked. Callers fill the list with preencher, read the checked ids
 * with marcadas and find a row with entrada.
 */
#include "rps/janelas/ListaTransacoesRPS.h"

#include "common/ui/Formulario.h"
#include "rps/numeros/NumeroNota.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QProgressBar>

#include <algorithm>

namespace tarvelune::rps {

namespace {

// Item data roles: kChave on column 0, kOrdem on the data columns.
constexpr int kChave = Qt::UserRole;
constexpr int kOrdem = Qt::UserRole + 1;

// Sorts by the value each column keeps for it (dates and amounts as such).
class EntradaLista : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& outra) const override
    {
        // Compares by the widget's current sort column, or by column 0 outside a tree.
        const int coluna = treeWidget() ? treeWidget()->sortColumn() : 0;
        const QVariant a = data(coluna, kOrdem);
        const QVariant b = outra.data(coluna, kOrdem);
        // With both sort values present (dates, cents, numbers), they decide, and values that
        // cannot be ordered count as not less. Otherwise the text decides, as for the client
        // column.
        if (a.isValid() && b.isValid())
            return QVariant::compare(a, b) == QPartialOrdering::Less;
        // Plain string order, in which "10" comes before "9".
        return text(coluna) < outra.text(coluna);
    }
};

} // namespace

ColunaRPS colunaNumeroRPS(const QString& titulo, const QString* formatacao)
{
    return {titulo, 1100, Qt::AlignLeft,
            [formatacao](const EntradaRPS& e) {
                // formatacao is dereferenced each time the text is built in preencher, so the
                // pointed-to string must outlive the list. A row without a receipt number shows
                // empty text and sorts as 0, ahead of numbered rows when ascending.
                return e.numeroRPS ? formatarNumeroNota(*e.numeroRPS, *formatacao) : QString();
            },
            [](const EntradaRPS& e) { return QVariant(e.numeroRPS.value_or(0)); }};
}

QList<ColunaRPS> colunasDaTransacao(int larguraCliente)
{
    return {
        {QStringLiteral("Data Emissão"), 1200, Qt::AlignHCenter,
         [](const EntradaRPS& e) { return e.data.toString(QStringLiteral("dd/MM/yyyy")); },
         [](const EntradaRPS& e) { return QVariant(e.data); }},
        {QStringLiteral("Cliente/Tomador dos Serviços"), larguraCliente, Qt::AlignLeft,
         [](const EntradaRPS& e) { return e.cliente; }, {}},
        {QStringLiteral("Total Transação"), 1500, Qt::AlignRight,
         [](const EntradaRPS& e) { return e.total.formatar(); },
         [](const EntradaRPS& e) { return QVariant(e.total.centavos()); }},
    };
}

ListaTransacoesRPS::ListaTransacoesRPS(QList<ColunaRPS> colunas, QWidget* parent)
    : QTreeWidget(parent), m_colunas(std::move(colunas))
{
    setObjectName(QStringLiteral("lstItens"));
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    QStringList titulos{QStringLiteral("Sel")};
    for (const ColunaRPS& c : m_colunas)
        titulos << c.titulo;
    setHeaderLabels(titulos);
    // Twips become pixels at 15 per pixel: 500 gives 33, and 1100 gives 73.
    setColumnWidth(0, 500 / 15);
    for (int i = 0; i < m_colunas.size(); ++i) {
        // Never narrower than its heading, whatever the screen's font.
        setColumnWidth(i + 1, std::max(m_colunas[i].larguraTwips / 15, header()->sectionSizeHint(i + 1)));
        headerItem()->setTextAlignment(i + 1, m_colunas[i].alinhamento | Qt::AlignVCenter);
    }
    // A first click sorts ascending, a second one on the same heading descending.
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        // A click on the current column while it is ascending sorts descending; any other click
        // sorts ascending. Sorting happens once per click, so rows added later are not re-sorted.
        const Qt::SortOrder ordem = sortColumn() == coluna && header()->sortIndicatorOrder() == Qt::AscendingOrder
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        sortItems(coluna, ordem);
        header()->setSortIndicator(coluna, ordem);
    });
}

void ListaTransacoesRPS::preencher(const QList<EntradaRPS>& entradas, QProgressBar* barra)
{
    clear();
    // Clears the indicator because the new rows are in the given order, not a sorted one.
    header()->setSortIndicator(-1, Qt::AscendingOrder);
    if (barra) {
        barra->setRange(0, int(entradas.size()));
        barra->setValue(0);
        // The bar shows only when there are entries to add.
        barra->setVisible(!entradas.isEmpty());
    }
    QList<QTreeWidgetItem*> itens;
    for (int i = 0; i < entradas.size(); ++i) {
        const EntradaRPS& e = entradas[i];
        auto* item = new EntradaLista;
        // Transaction 1234 gets the key "P1234"; marcadas and entrada rely on this form.
        item->setData(0, kChave, QStringLiteral("P%1").arg(e.transacao));
        item->setCheckState(0, Qt::Unchecked);
        for (int c = 0; c < m_colunas.size(); ++c) {
            item->setText(c + 1, m_colunas[c].texto(e));
            item->setTextAlignment(c + 1, m_colunas[c].alinhamento | Qt::AlignVCenter);
            if (m_colunas[c].ordem)
                item->setData(c + 1, kOrdem, m_colunas[c].ordem(e));
        }
        itens.append(item);
        // At entries 0, 100, 200 and so on, the bar advances and paint events run, while user
        // input is held back so nothing can act on the window mid-fill.
        if (barra && i % 100 == 0) {
            barra->setValue(i);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    // Rows are built apart and added in one batch, so the list stays empty until the whole fill is
    // done.
    addTopLevelItems(itens);
    if (barra)
        barra->setVisible(false);
}

QList<qint64> ListaTransacoesRPS::marcadas() const
{
    QList<qint64> ids;
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->checkState(0) == Qt::Checked)
            ids << topLevelItem(i)->data(0, kChave).toString().mid(1).toLongLong();
    return ids;
}

void ListaTransacoesRPS::marcarTodas(bool marcar)
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setCheckState(0, marcar ? Qt::Checked : Qt::Unchecked);
}

QTreeWidgetItem* ListaTransacoesRPS::entrada(qint64 transacao) const
{
    // A linear scan returns the first row with the key, or nullptr when none has it.
    const QString chave = QStringLiteral("P%1").arg(transacao);
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (topLevelItem(i)->data(0, kChave).toString() == chave)
            return topLevelItem(i);
    return nullptr;
}

QCheckBox* novaCaixaTodas(ListaTransacoesRPS* lista, QWidget* pai)
{
    QCheckBox* caixa = novaCaixa(QStringLiteral("chkTodas"), QStringLiteral("Marcar / Desmarcar todas as Transações"), pai);
    // Uses clicked, which fires only on user clicks, so a window's setChecked(false) leaves the
    // rows' checks as they are.
    QObject::connect(caixa, &QCheckBox::clicked, lista, [lista](bool marcar) { lista->marcarTodas(marcar); });
    return caixa;
}

} // namespace tarvelune::rps
