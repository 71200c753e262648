#pragma once
#include "common/outcome/Resultado.h"
#include "common/sql/Statements.h"
#include "platform/db/SqlStatement.h"

#include <QList>
#include <QString>

#include <functional>

namespace tarvelune::cadastros {

using tarvelune::comChave;

// A save of several statements that must all happen or none: they run in one
// database transaction under the window's write permission. With `montar`,
// an insert with a fresh identifier of `tabela` follows them; when another
// workstation took that identifier meanwhile, everything is rolled back and
// run again with a new one (a failed statement ends a transaction on some
// engines, so the retry cannot stay inside it). Shows nothing: without
// permission SemPermissao and nothing runs; any error rolls the whole save
// back and gives Falhou; Ok carries the new identifier.
Resultado gravarEmTransacao(const QList<SqlStatement>& antes, const QString& tabela,
                            const std::function<SqlStatement(qint64 id)>& montar, int permissao);

// The same without an insert: the statements, in order, all or none.
Resultado gravarEmTransacao(const QList<SqlStatement>& comandos, int permissao);

} // namespace tarvelune::cadastros
