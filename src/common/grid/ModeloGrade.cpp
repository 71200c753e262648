/*
 * Serves a grid model's rows to the view through the column descriptions that the derived
 * ModeloGrade provides. data shows each value as text, headerData gives bold centred titles, flags
 * decides what may change, and setData reads typed text and writes it back. The derived model
 * supplies the values and does the writing; this part keeps the read-only switch and the reading
 * path that all models share.
 */
#include "common/grid/ModeloGrade.h"

#include "common/grid/ValoresGrade.h"

#include <QFont>

namespace tarvelune {

QString ModeloGradeBase::texto(int linha, int coluna) const
{
    // Formatting is left to textoCelula, given the column description and the stored value.
    return textoCelula(descricaoColuna(coluna), valor(linha, coluna));
}

Dinheiro ModeloGradeBase::soma(int coluna) const
{
    Dinheiro total;
    for (int linha = 0; linha < rowCount(); ++linha)
        total = total + valor(linha, coluna).value<Dinheiro>();
    return total;
}

void ModeloGradeBase::definirSomenteLeitura(bool somenteLeitura)
{
    m_somenteLeitura = somenteLeitura;
}

void ModeloGradeBase::definirEntradas(int coluna, const EntradasLista& entradas)
{
    // Changes the description itself, then reports the column's cells as changed so the view
    // redraws their entry texts.
    colunaEditavel(coluna).entradas = entradas;
    // With no rows, index(0, coluna) would be invalid, so nothing is emitted.
    if (rowCount() > 0)
        emit dataChanged(index(0, coluna), index(rowCount() - 1, coluna));
}

int ModeloGradeBase::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : quantidadeColunas();
}

QVariant ModeloGradeBase::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return {};
    const ColunaGrade& coluna = descricaoColuna(indice.column());
    switch (papel) {
    case Qt::DisplayRole:
        // Check-box columns show no text, only their check state.
        return coluna.tipo == TipoColuna::Marcador ? QVariant() : QVariant(texto(indice.row(), indice.column()));
    case Qt::EditRole:
        return valor(indice.row(), indice.column());
    case Qt::CheckStateRole:
        if (coluna.tipo == TipoColuna::Marcador)
            return valor(indice.row(), indice.column()).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(coluna.alinhamentoEfetivo());
    default:
        return {};
    }
}

QVariant ModeloGradeBase::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // Vertical headings and sections out of range go to the base class.
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= columnCount())
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    switch (papel) {
    case Qt::DisplayRole:
        return descricaoColuna(secao).titulo;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    case Qt::FontRole: {
        QFont negrito;
        negrito.setBold(true);
        return negrito;
    }
    default:
        return {};
    }
}

Qt::ItemFlags ModeloGradeBase::flags(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags marcas = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const ColunaGrade& coluna = descricaoColuna(indice.column());
    // A column with no gravar function stays fixed even when it is not marked read-only.
    if (m_somenteLeitura || coluna.somenteLeitura || !colunaGravavel(indice.column()))
        return marcas;
    return marcas | (coluna.tipo == TipoColuna::Marcador ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool ModeloGradeBase::setData(const QModelIndex& indice, const QVariant& entrada, int papel)
{
    // Refuses cells that flags shows as fixed, which includes every cell of a read-only model.
    if (!indice.isValid() || !(flags(indice) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const ColunaGrade& coluna = descricaoColuna(indice.column());
    QVariant convertida;
    if (papel == Qt::CheckStateRole && coluna.tipo == TipoColuna::Marcador) {
        // The view sends the check state as an int; it is stored as a bool.
        convertida = entrada.toInt() == Qt::Checked;
    } else if (papel == Qt::EditRole) {
        // valorDigitado reads the text by the column's kind; text that does not read gives no
        // value, and the cell is left as it was.
        const std::optional<QVariant> lido = valorDigitado(coluna, entrada);
        if (!lido)
            return false;
        convertida = *lido;
    } else {
        return false;
    }
    gravarValor(indice.row(), indice.column(), convertida);
    emit dataChanged(indice, indice);
    // Emitted after the row is written, so a window that handles it sees the new value.
    emit linhaEditada(indice.row());
    return true;
}

} // namespace tarvelune
