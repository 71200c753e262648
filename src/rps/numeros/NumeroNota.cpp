/*
 * Turns a formatted note or receipt text back into its number by keeping only its digits.
 */
#include "rps/numeros/NumeroNota.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "platform/db/SqlStatement.h"

namespace tarvelune::rps {

std::optional<qint64> lerNumeroNota(const QString& texto)
{
    QString digitos;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos.append(c);
    bool ok = false;
    const qint64 numero = digitos.toLongLong(&ok);
    // "001.234" gives 1234; text with no digits fails toLongLong; more than 18 digits is refused
    // even when it would fit in qint64.
    if (!ok || digitos.size() > 18)
        return std::nullopt;
    return numero;
}

} // namespace tarvelune::rps
