#pragma once
#include <QSqlDatabase>
#include <QString>

namespace tarvelune {

// Replaces, on this connection only, SQLite's NOCASE collation and its LIKE
// function with ones that also fold Portuguese letters (Á/á, Ç/ç), so text
// comparison ignores case the same way on every engine. Outside tools that open
// the file keep the built-in versions.
bool installPortugueseFolding(QSqlDatabase& database);

// The comparison behind the collation: equal when the texts differ only in
// case; otherwise ordered by letter first (accents set aside), then by accent.
int compareFolded(const QString& left, const QString& right);

// LIKE with % and _ and an optional escape character, ignoring case.
bool likeFolded(const QString& text, const QString& pattern, QChar escape = QChar());

} // namespace tarvelune
