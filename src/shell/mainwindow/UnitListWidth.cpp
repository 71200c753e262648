#include "shell/mainwindow/UnitListWidth.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace tarvelune {

namespace {

// The fewest characters the closed list shows on a narrow window.
constexpr int kMinimoCaracteres = 24;

// The closed list's room for its text: the frame, the arrow and their margins.
int moldura(const QComboBox* lista)
{
    QStyleOptionComboBox opcao;
    opcao.initFrom(lista);
    const QSize comTexto = lista->style()->sizeFromContents(QStyle::CT_ComboBox, &opcao, QSize(0, 0), lista);
    return comTexto.width() + 8;
}

void ajustar(QComboBox* lista)
{
    // Closed, the list asks for little (the toolbar's buttons keep their
    // place) and grows with the room left up to its chosen entry whole.
    const int inteira = lista->fontMetrics().horizontalAdvance(lista->currentText()) + moldura(lista);
    const int minima = lista->fontMetrics().averageCharWidth() * kMinimoCaracteres + moldura(lista);
    lista->setMinimumWidth(qMin(minima, inteira));
    lista->setMaximumWidth(qMax(minima, inteira));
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
    QObject::connect(lista, &QComboBox::currentIndexChanged, lista, aoMudar);
    lista->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lista->setMinimumContentsLength(kMinimoCaracteres);
    lista->setSizePolicy(QSizePolicy::Expanding, lista->sizePolicy().verticalPolicy());
    ajustar(lista);
}

} // namespace tarvelune
