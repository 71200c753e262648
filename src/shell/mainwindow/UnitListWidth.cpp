#include "shell/mainwindow/UnitListWidth.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QStyle>

namespace tarvelune {

namespace {

void ajustar(QComboBox* lista)
{
    lista->setMinimumWidth(0);
    lista->setMinimumWidth(lista->sizeHint().width());
    QAbstractItemView* view = lista->view();
    int largura = 0;
    for (int i = 0; i < lista->count(); ++i)
        largura = qMax(largura, view->fontMetrics().horizontalAdvance(lista->itemText(i)));
    // Room for the entry's margins and a scroll bar, should the list ever need one.
    largura += 2 * view->frameWidth() + 4 * lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin)
             + view->verticalScrollBar()->sizeHint().width() + 16;
    view->setMinimumWidth(largura);
}

} // namespace

void mostrarEntradasInteiras(QComboBox* lista)
{
    QAbstractItemModel* modelo = lista->model();
    const auto aoMudar = [lista] { ajustar(lista); };
    QObject::connect(modelo, &QAbstractItemModel::rowsInserted, lista, aoMudar);
    QObject::connect(modelo, &QAbstractItemModel::rowsRemoved, lista, aoMudar);
    QObject::connect(modelo, &QAbstractItemModel::modelReset, lista, aoMudar);
    QObject::connect(modelo, &QAbstractItemModel::dataChanged, lista, aoMudar);
    ajustar(lista);
}

} // namespace tarvelune
