#pragma once
#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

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

// Values bound into statements, where what was left empty is written as Null.
// The Null carries the column's type: a Null of no type is not bound alike by
// every driver.
QVariant nuloDe(QMetaType::Type tipo);
// The trimmed text; Null for an empty or blank one.
QVariant textoOuNulo(const QString& texto);
// A record's identifier; Null for 0, nothing chosen (negative identifiers are
// records too).
QVariant idOuNulo(qint64 id);
// Null for no date or an invalid one.
QVariant dataOuNula(const std::optional<QDate>& data);
// The value; a Null of its type when there is none.
template <class T>
QVariant valorOuNulo(const std::optional<T>& valor)
{
    return valor ? QVariant::fromValue(*valor) : QVariant(QMetaType::fromType<T>());
}

} // namespace tarvelune
