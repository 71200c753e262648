#pragma once
#include <QStyledItemDelegate>

namespace tarvelune {

// The editor of a grid cell, chosen by its column's kind. It shows the cell's
// text as the grid does and hands the typed text back to the model, which
// reads it in the Brazilian notation (so "1.234,56" and "01/03/2024" are typed
// as seen; text that does not read leaves the cell as it was):
// - amounts, quantities and whole numbers: a field aligned as the column that
//   takes digits, sign, "." and "," only;
// - dates: the masked date field ("__/__/____");
// - look-ups: a list of the column's entries; the cell keeps the chosen identifier;
// - text: a field that takes at most the column's length;
// - check boxes: the view's own check box.
class DelegadoColuna : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;
};

} // namespace tarvelune
