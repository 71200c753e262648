#pragma once
#include "common/outcome/Lido.h"
#include "notes/numeracao/NumeracaoNota.h"

#include <QString>

#include <optional>

namespace tarvelune {
class Database;
}

namespace tarvelune::rps {

// Note and receipt numbers are written with the notes' own format.
using notas::formatarNumeroNota;

// A number read back from its text: the digits of the text, or no value when
// it has none (or too many to be a number).
std::optional<qint64> lerNumeroNota(const QString& texto);

} // namespace tarvelune::rps
