/*
 * A table view that selects whole rows, takes hidden columns, widths and editability from its
 * ModeloGradeBase, and reports a chosen row on a click or Enter. definirModelo applies the column
 * descriptions, and applies them again after each model reset. keyPressEvent turns Enter into a
 * choice only on a grid that cannot be edited.
 */
#include "common/grid/GradeLinhas.h"

#include "common/grid/DelegadosGrade.h"
#include "common/grid/ModeloGrade.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace tarvelune {

GradeLinhas::GradeLinhas(QWidget* parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
    setAlternatingRowColors(true);
    // Tab leaves the grid instead of moving from cell to cell, so it follows the window's tab
    // order.
    setTabKeyNavigation(false);
    // Each cell's editor follows its column's kind; a window may still give a
    // column a delegate of its own.
    setItemDelegate(new DelegadoColuna(this));
    // A click on any valid cell chooses its row, even in an editable grid.
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& indice) {
        if (indice.isValid())
            emit linhaEscolhida(indice.row());
    });
}

ModeloGradeBase* GradeLinhas::modelo() const
{
    return qobject_cast<ModeloGradeBase*>(model());
}

void GradeLinhas::definirModelo(ModeloGradeBase* modelo)
{
    setModel(modelo);
    aplicarColunas();
    // Applied again after each reset, such as the one definirLinhas makes when it replaces the
    // rows.
    connect(modelo, &QAbstractItemModel::modelReset, this, [this] { aplicarColunas(); });
}

void GradeLinhas::aplicarColunas()
{
    ModeloGradeBase* atual = modelo();
    if (!atual)
        return;
    const bool editavel = !atual->somenteLeitura();
    // An editable grid starts editing on a double click, F2 or any typed key; a read-only one
    // never starts editing.
    setEditTriggers(editavel ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < atual->columnCount(); ++c) {
        const ColunaGrade& coluna = atual->descricaoColuna(c);
        setColumnHidden(c, coluna.oculta);
        // A width of 0 keeps the header's default width.
        if (coluna.largura > 0)
            setColumnWidth(c, coluna.largura);
    }
}

int GradeLinhas::linhaAtual() const
{
    const QModelIndex atual = currentIndex();
    return atual.isValid() ? atual.row() : -1;
}

void GradeLinhas::selecionarLinha(int linha)
{
    // Rows out of range, such as the -1 from linhaAtual, are ignored.
    if (!model() || linha < 0 || linha >= model()->rowCount())
        return;
    // The current index moves to column 0 of the row, so linhaAtual and keyboard moves follow the
    // selection.
    setCurrentIndex(model()->index(linha, 0));
    selectRow(linha);
}

void GradeLinhas::keyPressEvent(QKeyEvent* evento)
{
    const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
    // Enter chooses the row only when the grid has no edit triggers, as aplicarColunas sets for a
    // read-only model; in an editable grid, or while editing, the view handles it as usual.
    if (enter && state() != QAbstractItemView::EditingState && linhaAtual() >= 0
        && (editTriggers() == QAbstractItemView::NoEditTriggers)) {
        emit linhaEscolhida(linhaAtual());
        return;
    }
    QTableView::keyPressEvent(evento);
}

GradeLinhas* novaGradeLinhas(const QString& nome, ModeloGradeBase* modelo, QWidget* pai, bool esticarUltimaColuna)
{
    auto* grade = new GradeLinhas(pai);
    grade->setObjectName(nome);
    grade->definirModelo(modelo);
    if (esticarUltimaColuna)
        grade->horizontalHeader()->setStretchLastSection(true);
    return grade;
}

} // namespace tarvelune
