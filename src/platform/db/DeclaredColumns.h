#pragma once
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace tarvelune {

// The tables and columns the schema declares. The schema registers itself as
// the source; the statement builder refuses a column that is not among them,
// before any SQL runs.
using DeclaredColumn = QPair<QString, QString>; // table, column
void setDeclaredColumnsSource(std::function<QList<DeclaredColumn>()> source);

// Whether a source is registered (without one, nothing can be checked).
bool declaredColumnsKnown();
bool tableDeclared(const QString& table);
bool columnDeclared(const QString& table, const QString& column);

} // namespace tarvelune
