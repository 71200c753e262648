#pragma once
#include "platform/db/DbResult.h"

#include <QString>

namespace tarvelune {

// What a database error means, in Portuguese, from the engine's code (SQLite
// extended result codes, SQLSTATE) and, failing that, its words. The engine's
// own text, often English, is not part of it: it goes to the log.
QString textoErroBanco(const DbResult& result);

// Whether the error comes from another workstation or program at work on the
// same data (a lock held past the wait, a deadlock, a conflict): nothing is
// wrong, the write may simply be tried again.
bool erroDeConcorrencia(const DbResult& result);

} // namespace tarvelune
