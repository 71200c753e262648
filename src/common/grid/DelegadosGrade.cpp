#include "common/grid/DelegadosGrade.h"

#include "common/grid/ModeloGrade.h"
#include "common/lookups/ListFill.h"
#include "common/ui/MaskedFields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace tarvelune {

namespace {

const ColunaGrade* colunaDe(const QModelIndex& indice)
{
    const auto* modelo = qobject_cast<const ModeloGradeBase*>(indice.model());
    return modelo ? &modelo->descricaoColuna(indice.column()) : nullptr;
}

QString textoExibido(const QModelIndex& indice)
{
    return indice.data(Qt::DisplayRole).toString();
}

} // namespace

QWidget* DelegadoNumero::createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& indice) const
{
    auto* campo = new QLineEdit(pai);
    campo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    static const QRegularExpression numero(QStringLiteral("[-+]?[0-9.]*(,[0-9]*)?"));
    campo->setValidator(new QRegularExpressionValidator(numero, campo));
    if (const ColunaGrade* coluna = colunaDe(indice))
        campo->setAlignment(coluna->alinhamentoEfetivo());
    return campo;
}

void DelegadoNumero::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    auto* campo = static_cast<QLineEdit*>(editor);
    campo->setText(textoExibido(indice));
    campo->selectAll();
}

void DelegadoNumero::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const
{
    // Text that does not read leaves the cell as it was (the model refuses it).
    modelo->setData(indice, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

QWidget* DelegadoData::createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return new CampoData(pai);
}

void DelegadoData::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    auto* campo = static_cast<CampoData*>(editor);
    campo->definirData(indice.data(Qt::EditRole).toDate());
    campo->selectAll();
}

void DelegadoData::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const
{
    modelo->setData(indice, static_cast<CampoData*>(editor)->texto(), Qt::EditRole);
}

QWidget* DelegadoLista::createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& indice) const
{
    auto* lista = new QComboBox(pai);
    if (const ColunaGrade* coluna = colunaDe(indice))
        preencherLista(lista, coluna->entradas);
    return lista;
}

void DelegadoLista::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    auto* lista = static_cast<QComboBox*>(editor);
    lista->setCurrentIndex(lista->findData(indice.data(Qt::EditRole)));
}

void DelegadoLista::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const
{
    auto* lista = static_cast<QComboBox*>(editor);
    modelo->setData(indice, lista->currentIndex() < 0 ? QVariant() : lista->currentData(), Qt::EditRole);
}

QWidget* DelegadoTexto::createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
    const ColunaGrade* coluna = colunaDe(indice);
    if (auto* campo = qobject_cast<QLineEdit*>(editor); campo && coluna && coluna->maximoDigitado > 0)
        campo->setMaxLength(coluna->maximoDigitado);
    return editor;
}

} // namespace tarvelune
