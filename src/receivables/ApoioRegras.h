#pragma once
#include "common/outcome/Resultado.h"
#include "platform/db/Database.h"

#include <QString>

#include <optional>

namespace tarvelune::recebiveis {

// Small pieces the bank and account rules share.

// A text of digits only (an empty one is not).
inline bool somenteDigitos(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace tarvelune::recebiveis
