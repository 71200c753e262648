#pragma once
#include "common/sql/Statements.h"
#include "platform/db/SqlStatement.h"

#include <QList>
#include <QString>

#include <functional>

namespace tarvelune::cadastros {

// A save of several statements that must all happen or none: they run in one
// database transaction under the window's write permission. With `montar`,
// an insert with a fresh identifier of `tabela` follows them; when another
// workstation took that identifier meanwhile, everything is rolled back and
// run again with a new one (a failed statement ends a transaction on some
// engines, so the retry cannot stay inside it). Without permission the
// runner's refusal is shown once and nothing runs. Any other error rolls the
// whole save back and is reported.
InsercaoResultado gravarEmTransacao(const QList<SqlStatement>& antes, const QString& tabela,
                                    const std::function<SqlStatement(qint64 id)>& montar, int permissao,
                                    bool mostrarSucesso = true);

// The same without an insert: the statements, in order, all or none.
int gravarEmTransacao(const QList<SqlStatement>& comandos, int permissao, bool mostrarSucesso = true);

} // namespace tarvelune::cadastros
