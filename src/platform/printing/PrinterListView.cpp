/*
 * Shows one two-column item model through two views in a stack: a list view for the three icon
 * modes, showing only the name column, and a tree view for details. setViewMode reconfigures the
 * list view and picks which view is on top. view() follows the same mode, so hover selection acts
 * on the visible view. Entries keep their icon key in a custom role so that iconKey() can return
 * it. The widget's tool tip is copied onto both views and every item.
 */
#include "platform/printing/PrinterListView.h"

#include "platform/printing/PrinterIcons.h"

#include <QEvent>
#include <QHeaderView>
#include <QListView>
#include <QStandardItemModel>
#include <QTreeView>

namespace tarvelune {

namespace {
// The first role after Qt::UserRole, holding the key an entry's icon was drawn from.
constexpr int kIconKeyRole = Qt::UserRole + 1;
}

PrinterListView::PrinterListView(QWidget* parent) : QStackedWidget(parent)
{
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Nome da Impressora"), QStringLiteral("Driver da Impressora")});

    m_icons = new QListView(this);
    m_icons->setObjectName(QStringLiteral("lvCadIcones"));
    m_icons->setModel(m_model);
    m_icons->setModelColumn(0);
    m_icons->setResizeMode(QListView::Adjust);
    m_icons->setWrapping(true);
    prepare(m_icons);

    m_details = new QTreeView(this);
    m_details->setObjectName(QStringLiteral("lvCadDetalhes"));
    m_details->setModel(m_model);
    m_details->setRootIsDecorated(false);
    m_details->setItemsExpandable(false);
    m_details->setAllColumnsShowFocus(true);
    m_details->header()->setSectionResizeMode(QHeaderView::Interactive);
    // The name column starts 220 pixels wide; the user can still drag it.
    m_details->header()->resizeSection(0, 220);
    prepare(m_details);

    addWidget(m_icons);
    addWidget(m_details);
    setViewMode(ViewMode::LargeIcons);
}

void PrinterListView::prepare(QAbstractItemView* view)
{
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setMouseTracking(true);
    // The view and its viewport both need mouse tracking for entered to fire while no button is
    // held.
    view->viewport()->setMouseTracking(true);
    connect(view, &QAbstractItemView::entered, this, &PrinterListView::hover);
    // Emits the row's name, whichever column was double-clicked.
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit entryDoubleClicked(text(index.row())); });
}

void PrinterListView::hover(const QModelIndex& index)
{
    // Column 0 is used because the list view shows only that column; with row selection the whole
    // detail row is highlighted.
    if (index.isValid())
        view()->setCurrentIndex(m_model->index(index.row(), 0));
}

void PrinterListView::setViewMode(ViewMode mode)
{
    m_mode = mode;
    switch (mode) {
    case ViewMode::LargeIcons:
        m_icons->setViewMode(QListView::IconMode);
        m_icons->setIconSize(QSize(32, 32));
        m_icons->setGridSize(QSize(110, 70));
        m_icons->setFlow(QListView::LeftToRight);
        m_icons->setWordWrap(true);
        break;
    case ViewMode::SmallIcons:
        m_icons->setViewMode(QListView::ListMode);
        m_icons->setIconSize(QSize(16, 16));
        m_icons->setGridSize(QSize(180, 22));
        m_icons->setFlow(QListView::LeftToRight);
        break;
    case ViewMode::List:
        m_icons->setViewMode(QListView::ListMode);
        m_icons->setIconSize(QSize(16, 16));
        // An empty grid size lets items take their own size in the plain list.
        m_icons->setGridSize(QSize());
        m_icons->setFlow(QListView::TopToBottom);
        break;
    // Details only switches the stack; the list view keeps its last icon settings.
    case ViewMode::Details: break;
    }
    // The list modes keep their items where the view places them.
    m_icons->setMovement(QListView::Static);
    m_icons->setWrapping(true);
    setCurrentWidget(mode == ViewMode::Details ? static_cast<QWidget*>(m_details) : m_icons);
}

// The list's tool tip shows over every view and entry.
void PrinterListView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTipChange) {
        m_icons->setToolTip(toolTip());
        m_details->setToolTip(toolTip());
        // Existing items are updated here; addEntry gives new items the current tool tip.
        for (int row = 0; row < m_model->rowCount(); ++row) {
            for (int column = 0; column < m_model->columnCount(); ++column)
                m_model->item(row, column)->setToolTip(toolTip());
        }
    }
    QStackedWidget::changeEvent(event);
}

void PrinterListView::clear()
{
    // Removes all rows but keeps the two columns and their headers.
    m_model->removeRows(0, m_model->rowCount());
}

void PrinterListView::addEntry(const QString& text, const QString& driver, const QString& iconKey)
{
    auto* name = new QStandardItem(printerIcon(iconKey), text);
    name->setData(iconKey, kIconKeyRole);
    name->setToolTip(toolTip());
    auto* driverItem = new QStandardItem(driver);
    driverItem->setToolTip(toolTip());
    m_model->appendRow({name, driverItem});
}

int PrinterListView::count() const
{
    return m_model->rowCount();
}

QString PrinterListView::text(int row) const
{
    // An out-of-range row gives an invalid index, and so an empty string.
    return m_model->index(row, 0).data().toString();
}

QString PrinterListView::driver(int row) const
{
    return m_model->index(row, 1).data().toString();
}

QString PrinterListView::iconKey(int row) const
{
    return m_model->index(row, 0).data(kIconKeyRole).toString();
}

QAbstractItemView* PrinterListView::view() const
{
    return m_mode == ViewMode::Details ? static_cast<QAbstractItemView*>(m_details) : m_icons;
}

} // namespace tarvelune
