#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

namespace tarvelune {

// Conversions of fields read from a result set, Null included.
QString gfNuloTexto(const QVariant& value);
double gfNuloNumero(const QVariant& value);
// The value's text read as a number and rounded to an integer, halves to the
// even neighbour; 0 for Null.
qint64 gfNuloInteiro(const QVariant& value);
// A column that stores "." for nothing: empty for "." or Null, else the trimmed text.
QString gfTextoPonto(const QVariant& value);
// A yes/no column: any non-zero value is true.
bool gfNuloSimNao(const QVariant& value);
// A date column, whatever form the engine returns it in; invalid for Null.
QDate gfNuloData(const QVariant& value);
QDateTime gfNuloDataHora(const QVariant& value);

} // namespace tarvelune
