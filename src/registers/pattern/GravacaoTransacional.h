#pragma once
#include "common/outcome/Resultado.h"
#include "common/sql/Statements.h"
#include "platform/db/SqlStatement.h"

#include <QList>
#include <QString>

#include <functional>

namespace tarvelune::cadastros {

using tarvelune::comChave;

// A save of several statements that must all happen or none: they run as one
// document of the unit of work on the context's connection, under its
// permission. With `montar`, an insert with a fresh identifier of `tabela`
// follows them; when another workstation took that identifier meanwhile,
// everything is rolled back and run again with a new one (a failed statement
// ends a transaction on some engines, so the retry cannot stay inside it).
// Shows nothing: without permission SemPermissao and nothing runs; any error
// rolls the whole save back and gives Falhou; Ok carries the new identifier.
Resultado gravarEmTransacao(const QList<SqlStatement>& antes, const QString& tabela,
                            const std::function<SqlStatement(qint64 id)>& montar, const ContextoOperacao& contexto);

// The same without an insert: the statements, in order, all or none.
Resultado gravarEmTransacao(const QList<SqlStatement>& comandos, const ContextoOperacao& contexto);

// The query of a list's duplicate check: another line of `tabela` (key
// <tabela>ID, not the line `linhaId`) with `valor` in `coluna`, of the
// record `dono` (column `colunaDono`).
SqlStatement consultaLinhaRepetida(const QString& tabela, const QString& coluna, const QVariant& valor,
                                   const QString& colunaDono, qint64 dono, qint64 linhaId);

// A line of a record's list (an item's rates, a person's activities), one
// document: the list of the record `dono` held while `verificar` runs inside
// the write, then the line inserted under a new key of `tabela` when
// `linhaId` is 0, else updated (refused when another workstation removed it
// meanwhile). Ok carries the line's key.
Resultado gravarLinhaDeLista(const ContextoOperacao& contexto, const QString& tabela, qint64 dono, qint64 linhaId,
                             const std::function<Resultado(Database&)>& verificar,
                             const std::function<SqlStatement(qint64 id)>& inserir, const SqlStatement& alterar);

} // namespace tarvelune::cadastros
