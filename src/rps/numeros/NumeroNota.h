#pragma once
#include "common/outcome/Lido.h"

#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::rps {

// A note or receipt number written with the unit's number format (a run of
// zeros: 42 with "00000" is "00042"); a number wider than the format, or an
// empty format, gives its plain digits.
QString formatarNumeroNota(qint64 numero, const QString& formatacao);

// A number read back from its text: the digits of the text, or no value when
// it has none (or too many to be a number).
std::optional<qint64> lerNumeroNota(const QString& texto);

// The unit's number format (FormatacaoNumeroNota); empty when it has none.
Lido<QString> lerFormatacaoNumeroNota(Database& banco, qint64 unidade);

} // namespace tarvelune::rps
