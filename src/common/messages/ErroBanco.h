#pragma once
#include "platform/db/DbResult.h"

#include <QString>

namespace tarvelune {

// What a database error means, in Portuguese, from the engine's code (SQLite
// extended result codes, SQLSTATE) and, failing that, its words. The engine's
// own text, often English, is not part of it: it goes to the log.
QString textoErroBanco(const DbResult& result);

} // namespace tarvelune
