/*
 * Checks text values against the widths of their columns before they are written, and maps an
 * engine's own width refusal back to its column. The widths are read once from a registered source
 * into a catalogue keyed by column and by check name. When a statement carries its column names,
 * findTextTooLong uses them. Otherwise it tokenises the SQL of an INSERT or UPDATE, finds which
 * positional ? stands alone for a column, and caches that reading per thread. widthCheckIn finds
 * CK_ names in error text, and the two message functions phrase the result in Portuguese.
 */
#include "platform/db/TextWidths.h"

#include <QHash>
#include <QMutex>
#include <QRegularExpression>

namespace tarvelune {

namespace {

// Both hashes are keyed in lower case so that lookups ignore case. A column listed twice keeps the
// last width given.
struct WidthCatalogue {
    QHash<QString, int> widths;                  // "table.column" in lower case
    QHash<QString, TextColumnWidth> byCheckName; // widthCheckName in lower case
};

std::function<QList<TextColumnWidth>()>& source()
{
    // A function-local static, so it is constructed on first use, before setTextWidthSource or
    // catalogue touch it.
    static std::function<QList<TextColumnWidth>()> registered;
    return registered;
}

QString key(const QString& table, const QString& column)
{
    return table.toLower() + QLatin1Char('.') + column.toLower();
}

const WidthCatalogue& catalogue()
{
    static QMutex mutex;
    static std::optional<WidthCatalogue> built;
    QMutexLocker lock(&mutex);
    // Built on the first call after a source is registered; until then each call returns the empty
    // catalogue and tries again. Once built it is never replaced, so a source set later is not
    // read. For the same reason, the reference returned after the lock is released does not
    // change.
    if (!built && source()) {
        WidthCatalogue made;
        for (const TextColumnWidth& column : source()()) {
            made.widths.insert(key(column.table, column.column), column.width);
            made.byCheckName.insert(widthCheckName(column.table, column.column).toLower(), column);
        }
        built = std::move(made);
    }
    static const WidthCatalogue empty;
    return built ? *built : empty;
}

// The statement split into the pieces that matter here: names, placeholders,
// commas, parentheses and '='; literals and operators are kept as "other".
struct Token {
    enum Kind { Name, Placeholder, Comma, Open, Close, Equals, Other } kind;
    QString text;
};

// An unterminated quoted name gives an empty list, which leaves the statement unchecked. Words and
// numbers, dots included, form one Name each, so "a.Nome" stays whole.
QList<Token> tokens(const QString& text)
{
    QList<Token> result;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'') {
            // A literal; '' is an apostrophe inside it.
            ++i;
            while (i < n) {
                if (text.at(i) == u'\'') {
                    if (i + 1 < n && text.at(i + 1) == u'\'') {
                        i += 2;
                        continue;
                    }
                    break;
                }
                ++i;
            }
            ++i;
            // The literal's text is dropped: its value is never bound, so only its place among the
            // tokens counts.
            result.append(Token{Token::Other, QString()});
        } else if (c == u'"' || c == u'[' || c == u'`') {
            // A quoted name such as "Nome", [Nome] or `Nome` becomes a Name without its quotes.
            const QChar close = c == u'[' ? QChar(u']') : c;
            const qsizetype end = text.indexOf(close, i + 1);
            if (end < 0)
                return {};
            result.append(Token{Token::Name, text.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c.isLetterOrNumber() || c == u'_' || c == u'.') {
            const qsizetype start = i;
            while (i < n && (text.at(i).isLetterOrNumber() || text.at(i) == u'_' || text.at(i) == u'.'))
                ++i;
            result.append(Token{Token::Name, text.mid(start, i - start)});
        } else {
            Token::Kind kind = Token::Other;
            switch (c.unicode()) {
            case u'?': kind = Token::Placeholder; break;
            case u',': kind = Token::Comma; break;
            case u'(': kind = Token::Open; break;
            case u')': kind = Token::Close; break;
            case u'=': kind = Token::Equals; break;
            default: break;
            }
            result.append(Token{kind, QString(c)});
            ++i;
        }
    }
    return result;
}

bool isWord(const QList<Token>& list, qsizetype at, const char* word)
{
    // Bounds-checked, so callers may ask past the end of the list.
    return at < list.size() && list.at(at).kind == Token::Name
        && list.at(at).text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

// The column a name stands for ("a.Nome" -> "Nome").
QString columnName(const QString& name)
{
    // Also strips a schema from a table name: "main.Cliente" gives "Cliente".
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.mid(dot + 1);
}

// A pair of a column and the index of the value bound to it.
struct Bound {
    QString column;
    qsizetype value = -1;
};

// From `at` (just after an opening parenthesis) to its closing one: the
// top-level items, each told as the placeholder index it is made of (-1
// when it is anything else). `at` ends after the closing parenthesis.
QList<qsizetype> items(const QList<Token>& list, qsizetype& at, qsizetype& placeholders, bool& ok)
{
    // Every ? met, nested ones included, is counted, so each index equals the position of its
    // bound value. "(?, ?, UPPER(?))" gives 0, 1 and -1, and leaves placeholders at 3.
    QList<qsizetype> result;
    int depth = 0;
    qsizetype itemTokens = 0;
    qsizetype itemPlaceholder = -1;
    for (; at < list.size(); ++at) {
        const Token& token = list.at(at);
        if (token.kind == Token::Open) {
            ++depth;
        } else if (token.kind == Token::Close && depth > 0) {
            --depth;
        } else if (depth == 0 && (token.kind == Token::Comma || token.kind == Token::Close)) {
            // An item counts as a placeholder only when it is that single token: "? || 'x'" is
            // three tokens and gives -1.
            result.append(itemTokens == 1 ? itemPlaceholder : -1);
            itemTokens = 0;
            itemPlaceholder = -1;
            if (token.kind == Token::Close) {
                ++at;
                return result;
            }
            continue;
        }
        if (token.kind == Token::Placeholder) {
            if (depth == 0 && itemTokens == 0)
                itemPlaceholder = placeholders;
            ++placeholders;
        }
        if (depth > 0 || token.kind != Token::Open)
            ++itemTokens;
        else
            itemTokens += 2; // a parenthesised item is never a bare placeholder
    }
    // The list ended before the closing parenthesis.
    ok = false;
    return result;
}

// Only INSERT INTO followed by a name and a parenthesised column list qualifies, so INSERT OR
// REPLACE, or an INSERT with no column list, gives no pairs.
QList<Bound> insertColumns(const QList<Token>& list, QString& table)
{
    // INSERT INTO table (columns) VALUES (values)[, (values) ...]
    if (!isWord(list, 1, "INTO") || list.size() < 4 || list.at(2).kind != Token::Name || list.at(3).kind != Token::Open)
        return {};
    table = list.at(2).text;
    QList<QString> columns;
    qsizetype at = 4;
    // Anything in the column list other than names and commas abandons the whole statement.
    for (; at < list.size() && list.at(at).kind != Token::Close; ++at) {
        if (list.at(at).kind == Token::Name)
            columns.append(columnName(list.at(at).text));
        else if (list.at(at).kind != Token::Comma)
            return {};
    }
    ++at;
    if (!isWord(list, at, "VALUES"))
        return {};
    ++at;
    QList<Bound> result;
    qsizetype placeholders = 0;
    // Each row of a multi-row VALUES must have exactly as many items as there are columns.
    // Placeholders keep counting across rows, so "(Nome, Cidade) VALUES (?, ?), (?, ?)" binds Nome
    // to 0 and 2 and Cidade to 1 and 3.
    while (at < list.size() && list.at(at).kind == Token::Open) {
        ++at;
        bool ok = true;
        const QList<qsizetype> values = items(list, at, placeholders, ok);
        if (!ok || values.size() != columns.size())
            return {};
        for (qsizetype i = 0; i < values.size(); ++i)
            if (values.at(i) >= 0)
                result.append({columns.at(i), values.at(i)});
        if (at < list.size() && list.at(at).kind == Token::Comma)
            ++at;
    }
    return result;
}

QList<Bound> updateColumns(const QList<Token>& list, QString& table)
{
    // UPDATE table SET column = value, ... [WHERE ...]
    if (list.size() < 3 || list.at(1).kind != Token::Name || !isWord(list, 2, "SET"))
        return {};
    table = list.at(1).text;
    QList<Bound> result;
    qsizetype placeholders = 0;
    qsizetype at = 3;
    // Only assignments of the form name = ... are read, and the first one that is not ends the
    // loop.
    while (at + 2 < list.size() && list.at(at).kind == Token::Name && list.at(at + 1).kind == Token::Equals) {
        const QString column = columnName(list.at(at).text);
        at += 2;
        // The value runs to the next top-level comma, WHERE or the end.
        int depth = 0;
        qsizetype count = 0;
        qsizetype placeholder = -1;
        for (; at < list.size(); ++at) {
            const Token& token = list.at(at);
            // A top-level WHERE or FROM ends the last value. Placeholders after it need no
            // counting, as those of SET come first.
            if (depth == 0 && (token.kind == Token::Comma || isWord(list, at, "WHERE") || isWord(list, at, "FROM")))
                break;
            if (token.kind == Token::Open)
                ++depth;
            else if (token.kind == Token::Close)
                --depth;
            if (token.kind == Token::Placeholder) {
                if (count == 0)
                    placeholder = placeholders;
                ++placeholders;
            }
            ++count;
        }
        // "UPDATE Cliente SET Nome = ?, Saldo = Saldo + ? WHERE Id = ?" binds Nome to 0. Saldo's
        // value is three tokens and is left out, though its ? still moves the count to 2.
        if (count == 1 && placeholder >= 0)
            result.append({column, placeholder});
        if (at < list.size() && list.at(at).kind == Token::Comma)
            ++at;
        else
            break;
    }
    return result;
}

} // namespace

void setTextWidthSource(std::function<QList<TextColumnWidth>()> newSource)
{
    source() = std::move(newSource);
}

int textWidth(const QString& table, const QString& column)
{
    return catalogue().widths.value(key(table, column), 0);
}

QString widthCheckName(const QString& table, const QString& column)
{
    // "Cliente" and "Nome" give "CK_Cliente_Nome"; longer names are cut to 63 characters.
    return (QStringLiteral("CK_") + table + QLatin1Char('_') + column).left(63);
}

int textLength(const QString& text)
{
    int length = 0;
    // A surrogate pair is one code point, so only its high half is counted: "a" followed by an
    // emoji gives 2, not 3.
    for (const QChar c : text)
        if (!c.isLowSurrogate())
            ++length;
    return length;
}

namespace {

// A placeholder of a statement bound to a text column that has a width.
struct WidthBound {
    qsizetype value = 0;
    QString column;
    int width = 0;
};
struct StatementWidths {
    QString table;
    QList<WidthBound> bound;
};

// Statements other than INSERT and UPDATE, and shapes these readers do not recognise, give no
// bound columns. Only columns that have a width are kept.
StatementWidths widthsOf(const QString& text)
{
    StatementWidths result;
    const QList<Token> list = tokens(text);
    if (list.isEmpty())
        return result;
    QList<Bound> bound;
    if (isWord(list, 0, "INSERT"))
        bound = insertColumns(list, result.table);
    else if (isWord(list, 0, "UPDATE"))
        bound = updateColumns(list, result.table);
    result.table = columnName(result.table);
    for (const Bound& item : bound)
        if (const int width = textWidth(result.table, item.column); width > 0)
            result.bound.append({item.value, item.column, width});
    return result;
}

// The program writes with a few hundred statement texts, each many times:
// each is read once (per thread). The cap keeps texts built with literals
// from growing it without end.
const StatementWidths& cachedWidthsOf(const QString& text)
{
    // Being thread_local, the cache needs no lock. When it is full it is dropped whole, not
    // trimmed. The returned reference is good only until the next call on this thread, which may
    // insert or clear.
    thread_local QHash<QString, StatementWidths> cache;
    if (const auto found = cache.constFind(text); found != cache.constEnd())
        return *found;
    if (cache.size() >= 2048)
        cache.clear();
    return *cache.insert(text, widthsOf(text));
}

} // namespace

std::optional<TextTooLong> findTextTooLong(const SqlStatement& statement)
{
    // Without a text value there is nothing to check, and the statement text is not tokenised at
    // all.
    bool anyText = false;
    for (const QVariant& value : statement.values)
        if (value.typeId() == QMetaType::QString) {
            anyText = true;
            break;
        }
    if (!anyText)
        return std::nullopt;
    // Built by column name: the columns are known, nothing to read from the text.
    if (!statement.table.isEmpty() && statement.boundColumns.size() == statement.values.size()) {
        // Values pair with boundColumns by position, and a value whose column name is empty is
        // skipped.
        for (qsizetype i = 0; i < statement.values.size(); ++i) {
            const QVariant& value = statement.values.at(i);
            if (value.typeId() != QMetaType::QString || statement.boundColumns.at(i).isEmpty())
                continue;
            const int width = textWidth(statement.table, statement.boundColumns.at(i));
            // A NUL is refused on any named column, even one that has no width.
            if (value.toString().contains(QChar::Null))
                return TextTooLong{statement.table, statement.boundColumns.at(i), width, 0, true};
            // A column with no width gives length 0, which never exceeds its width of 0.
            const int length = width > 0 ? textLength(value.toString()) : 0;
            if (length > width)
                return TextTooLong{statement.table, statement.boundColumns.at(i), width, length};
        }
        return std::nullopt;
    }
    const StatementWidths& widths = cachedWidthsOf(statement.text);
    for (const WidthBound& item : widths.bound) {
        // An index past the end of the values gives an invalid QVariant, which fails the QString
        // test and is skipped.
        const QVariant& value = statement.values.value(item.value);
        if (value.typeId() != QMetaType::QString)
            continue;
        if (value.toString().contains(QChar::Null))
            return TextTooLong{widths.table, item.column, item.width, 0, true};
        const int length = textLength(value.toString());
        if (length > item.width)
            return TextTooLong{widths.table, item.column, item.width, length};
    }
    return std::nullopt;
}

std::optional<TextTooLong> widthCheckIn(const QString& errorText)
{
    // \w+ takes in underscores, so the whole name CK_Cliente_Nome is captured. The name is
    // lower-cased to match the catalogue keys, so "ck_cliente_nome" is found as well.
    static const QRegularExpression name(QStringLiteral("\\b(CK_\\w+)"), QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatchIterator it = name.globalMatch(errorText);
    while (it.hasNext()) {
        // The first CK_ name that is a known check wins. The engine gives no length, so length
        // stays 0.
        const auto found = catalogue().byCheckName.constFind(it.next().captured(1).toLower());
        if (found != catalogue().byCheckName.constEnd())
            return TextTooLong{found->table, found->column, found->width, 0};
    }
    return std::nullopt;
}

QString textTooLongMessage(const TextTooLong& tooLong)
{
    // A NUL comes first; then the message gives both counts when the length is known, and the
    // width alone when the engine refused without one.
    if (tooLong.nul)
        return QStringLiteral("Este campo contém um caractere nulo, que não pode ser gravado.");
    if (tooLong.length > 0)
        return QStringLiteral("Este campo aceita no máximo %1 caracteres; o texto informado tem %2.")
            .arg(tooLong.width)
            .arg(tooLong.length);
    return QStringLiteral("Este campo aceita no máximo %1 caracteres.").arg(tooLong.width);
}

QString textTooLongDescription(const TextTooLong& tooLong)
{
    if (tooLong.nul)
        return QStringLiteral("O campo %1 contém um caractere nulo, que não pode ser gravado.").arg(tooLong.column);
    // Same cases as textTooLongMessage, but naming the column and ending with a full stop.
    QString text = QStringLiteral("O campo %1 aceita no máximo %2 caracteres").arg(tooLong.column).arg(tooLong.width);
    if (tooLong.length > 0)
        text += QStringLiteral("; o texto informado tem %1").arg(tooLong.length);
    return text + QLatin1Char('.');
}

} // namespace tarvelune
