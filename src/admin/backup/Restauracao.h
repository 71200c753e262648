#pragma once
#include "common/outcome/Resultado.h"

#include <QDateTime>
#include <QString>

namespace tarvelune::admin {

// Puts a backup copy in place of the embedded database file `base`.
// The copy must pass verificarBase and be of a schema version the program
// knows (`versaoPrograma` or older: start-up upgrades an older one); the
// database must not be open anywhere else. The replaced file stays beside it,
// renamed "<name> substituída em yyyyMMdd_hhmmss.db"; its name comes back in
// the result's message on success. Nothing changes when it is refused.
Resultado restaurarBase(const QString& copia, const QString& base, int versaoPrograma, const QDateTime& agora);

// The name the replaced database is kept under.
QString nomeBaseSubstituida(const QString& base, const QDateTime& agora);

} // namespace tarvelune::admin
