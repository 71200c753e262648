#pragma once
#include "platform/db/SqlStatement.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tarvelune {

// The widths of the text columns. The schema declares them; this layer only
// keeps them, so that every write can be checked before it reaches the engine
// and an engine's own width refusal can be told as the field's message.

struct TextColumnWidth {
    QString table;
    QString column;
    int width = 0;
};

// Who knows the widths (the schema catalogue registers itself). Read once, on first use.
void setTextWidthSource(std::function<QList<TextColumnWidth>()> source);

// The width of a text column, 0 when it has none (a memo, another kind, unknown).
int textWidth(const QString& table, const QString& column);

// The name of the width check of a column on every engine: CK_<Table>_<Column>,
// cut to the 63 characters PostgreSQL keeps.
QString widthCheckName(const QString& table, const QString& column);

// A text longer than its column.
struct TextTooLong {
    QString table;
    QString column;
    int width = 0;
    int length = 0;   // 0 when the engine refused it without saying
    // The text holds a NUL character, which no engine stores as a text
    // (PostgreSQL refuses it): refused on its column whatever its length.
    bool nul = false;
};

// Length as the engines count it: characters (code points), not UTF-16 units.
int textLength(const QString& text);

// The first bound text of an INSERT ... (columns) VALUES (...) or an
// UPDATE ... SET column = ? that is longer than its column or holds a NUL. Other statements,
// and values written as literals or expressions, are left to the engine.
std::optional<TextTooLong> findTextTooLong(const SqlStatement& statement);

// A width check named in an engine's error text (SQLite: "CHECK constraint
// failed: CK_...", PostgreSQL: "violates check constraint "ck_..."").
std::optional<TextTooLong> widthCheckIn(const QString& errorText);

// What the user is told: the message beside the marked field, and the same
// naming the column where no field can be marked.
QString textTooLongMessage(const TextTooLong& tooLong);
QString textTooLongDescription(const TextTooLong& tooLong);

} // namespace tarvelune
