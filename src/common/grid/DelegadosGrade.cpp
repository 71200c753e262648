/*
 * Picks, fills and reads back each grid cell's editor by its column's kind, found through the
 * model's column description. createEditor makes the widget, setEditorData puts the cell's shown
 * text, date or identifier into it, and setModelData hands the typed text or chosen identifier to
 * the model's setData, which does the reading. All three must agree on the kind, since the later
 * two cast the editor to the type createEditor made for it.
 */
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
    // A model that is not a ModeloGradeBase has no descriptions, so its cells count as Texto.
    const auto* modelo = qobject_cast<const ModeloGradeBase*>(indice.model());
    return modelo ? &modelo->descricaoColuna(indice.column()) : nullptr;
}

TipoColuna tipoDe(const QModelIndex& indice)
{
    const ColunaGrade* coluna = colunaDe(indice);
    return coluna ? coluna->tipo : TipoColuna::Texto;
}

bool numerica(TipoColuna tipo)
{
    return tipo == TipoColuna::Dinheiro || tipo == TipoColuna::Quantidade || tipo == TipoColuna::Inteiro;
}

} // namespace

QWidget* DelegadoColuna::createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    const ColunaGrade* coluna = colunaDe(indice);
    const TipoColuna tipo = tipoDe(indice);
    if (numerica(tipo)) {
        auto* campo = new QLineEdit(pai);
        // Accepts text such as "-1.234,5" while typing; it checks the characters only, not where
        // the dots fall, and leaves the reading of the number to the model.
        static const QRegularExpression numero(QStringLiteral("[-+]?[0-9.]*(,[0-9]*)?"));
        campo->setValidator(new QRegularExpressionValidator(numero, campo));
        campo->setAlignment(coluna ? coluna->alinhamentoEfetivo() : (Qt::AlignRight | Qt::AlignVCenter));
        return campo;
    }
    if (tipo == TipoColuna::Data)
        return new CampoData(pai);
    if (tipo == TipoColuna::Lista) {
        auto* lista = new QComboBox(pai);
        if (coluna)
            preencherLista(lista, coluna->entradas);
        return lista;
    }
    // Texto and Marcador fall to the standard editor; flags gives Marcador cells no
    // ItemIsEditable, so they change through the view's check box.
    QWidget* editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
    if (auto* campo = qobject_cast<QLineEdit*>(editor); campo && coluna && coluna->maximoDigitado > 0)
        campo->setMaxLength(coluna->maximoDigitado);
    return editor;
}

void DelegadoColuna::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    const TipoColuna tipo = tipoDe(indice);
    if (numerica(tipo)) {
        auto* campo = static_cast<QLineEdit*>(editor);
        // The shown text is used, not the stored value, so an amount appears as "1.234,56" just as
        // in the cell; selectAll lets the first key typed replace it.
        campo->setText(indice.data(Qt::DisplayRole).toString());
        campo->selectAll();
    } else if (tipo == TipoColuna::Data) {
        auto* campo = static_cast<CampoData*>(editor);
        campo->definirData(indice.data(Qt::EditRole).toDate());
        campo->selectAll();
    } else if (tipo == TipoColuna::Lista) {
        auto* lista = static_cast<QComboBox*>(editor);
        // findData gives -1 for an identifier not among the entries, which leaves the list with no
        // choice.
        lista->setCurrentIndex(lista->findData(indice.data(Qt::EditRole)));
    } else {
        QStyledItemDelegate::setEditorData(editor, indice);
    }
}

void DelegadoColuna::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const
{
    const TipoColuna tipo = tipoDe(indice);
    if (numerica(tipo)) {
        modelo->setData(indice, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
    } else if (tipo == TipoColuna::Data) {
        // The date goes back as the field's text and is read by the model like any typed date.
        modelo->setData(indice, static_cast<CampoData*>(editor)->texto(), Qt::EditRole);
    } else if (tipo == TipoColuna::Lista) {
        auto* lista = static_cast<QComboBox*>(editor);
        // With no choice, an invalid QVariant is stored rather than some entry's data.
        modelo->setData(indice, lista->currentIndex() < 0 ? QVariant() : lista->currentData(), Qt::EditRole);
    } else {
        QStyledItemDelegate::setModelData(editor, modelo, indice);
    }
}

} // namespace tarvelune
