#pragma once
#include "platform/db/Dialect.h"
#include "platform/db/SqlStatement.h"

namespace tarvelune {

// The statement limited to `limite` rows from row `deslocamento` on, in the
// engine's words (LIMIT/OFFSET, or OFFSET ... FETCH on SQL Server).
SqlStatement comPagina(const SqlStatement& consulta, Dialect motor, qint64 limite, qint64 deslocamento);

} // namespace tarvelune
