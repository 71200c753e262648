#pragma once
#include "common/grid/ColunaGrade.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace tarvelune {

// The text a cell shows: amounts and quantities in the Brazilian notation,
// dates as dd/mm/yyyy (empty for no date), a look-up as its entry's text.
QString textoCelula(const ColunaGrade& coluna, const QVariant& valor);

// The value to store for what was typed or chosen into a cell: a value of the
// column's type as it is, or a text read in the Brazilian notation ("1.234,56",
// "01/03/2024"). An empty text is zero, no date, or nothing chosen. No value
// when the text does not read (the cell then keeps what it held).
std::optional<QVariant> valorDigitado(const ColunaGrade& coluna, const QVariant& entrada);

} // namespace tarvelune
