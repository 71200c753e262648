#pragma once
#include <QStackedWidget>

class QAbstractItemView;
class QListView;
class QModelIndex;
class QStandardItemModel;
class QTreeView;

namespace tarvelune {

// The list view of printers: large icons, small icons, a list, or details
// with the columns "Nome da Impressora" and "Driver da Impressora". Moving the
// mouse over an entry selects it.
class PrinterListView : public QStackedWidget {
    Q_OBJECT
public:
    enum class ViewMode { LargeIcons, SmallIcons, List, Details };

    explicit PrinterListView(QWidget* parent = nullptr);

    void setViewMode(ViewMode mode);
    ViewMode viewMode() const { return m_mode; }

    void clear();
    void addEntry(const QString& text, const QString& driver, const QString& iconKey);
    int count() const;
    QString text(int row) const;
    QString driver(int row) const;
    QString iconKey(int row) const;

    // The view showing the entries in the present mode.
    QAbstractItemView* view() const;
    QStandardItemModel* model() const { return m_model; }

signals:
    void entryDoubleClicked(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void prepare(QAbstractItemView* view);
    void hover(const QModelIndex& index);

    QStandardItemModel* m_model = nullptr;
    QListView* m_icons = nullptr;
    QTreeView* m_details = nullptr;
    ViewMode m_mode = ViewMode::LargeIcons;
};

} // namespace tarvelune
