/*
 * Gives one SQLite connection a NOCASE collation and a LIKE function that ignore case and, for
 * ordering, set accents aside first. installPortugueseFolding registers collationCallback and
 * likeCallback on the engine handle. The collation compares ASCII byte by byte and hands the rest
 * to compareFolded. LIKE case-folds pattern and text and runs the recursive matcher likeFrom.
 */
#include "platform/db/SqliteFolding.h"

#include "platform/db/SqliteCopy.h"

#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace tarvelune {

namespace {

// NFD splits each letter from its accent, and dropping the non-spacing marks leaves the bare
// letter: "ção" becomes "cao".
QString withoutAccents(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing)
            result.append(c);
    }
    return result;
}

int sign(int value) { return (value > 0) - (value < 0); }

// Lowercases A to Z and compares bytes until the first byte with its high bit set: "abc" against
// "ABD" stops at c and d and gives -1.
int compareUtf8(int leftLength, const unsigned char* left, int rightLength, const unsigned char* right)
{
    // Plain ASCII is by far the common case: compare it byte by byte.
    const int common = std::min(leftLength, rightLength);
    int i = 0;
    for (; i < common; ++i) {
        unsigned char a = left[i];
        unsigned char b = right[i];
        if ((a | b) & 0x80)
            break;
        if (a >= 'A' && a <= 'Z') a += 32;
        if (b >= 'A' && b <= 'Z') b += 32;
        if (a != b)
            return a < b ? -1 : 1;
    }
    // When no non-ASCII byte was met, equal prefixes are ordered by length: "ab" against "AbC"
    // gives -1.
    if (i == common && !(i < leftLength && (left[i] & 0x80)) && !(i < rightLength && (right[i] & 0x80)))
        return sign(leftLength - rightLength);
    // Everything before i is equal ASCII, so i is on a character boundary.
    return compareFolded(QString::fromUtf8(reinterpret_cast<const char*>(left + i), leftLength - i),
                         QString::fromUtf8(reinterpret_cast<const char*>(right + i), rightLength - i));
}

int collationCallback(void*, int leftLength, const void* left, int rightLength, const void* right)
{
    return compareUtf8(leftLength, static_cast<const unsigned char*>(left), rightLength,
                       static_cast<const unsigned char*>(right));
}

// The text is fetched before its byte count, since fetching the text may convert the value to
// UTF-8 and change its length.
QString textArgument(sqlite3_value* value)
{
    const auto* text = sqlite3_value_text(value);
    const int bytes = sqlite3_value_bytes(value);
    return QString::fromUtf8(reinterpret_cast<const char*>(text), bytes);
}

void likeCallback(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // A NULL pattern or text gives NULL, not 0.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    // SQLite calls like(pattern, text[, escape]).
    const QString pattern = textArgument(argv[0]);
    const QString text = textArgument(argv[1]);
    QChar escape;
    if (argc == 3) {
        const QString escapeText = textArgument(argv[2]);
        // An empty escape, or one of several characters, fails the query with this error.
        if (escapeText.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = escapeText.at(0);
    }
    sqlite3_result_int(context, likeFolded(text, pattern, escape) ? 1 : 0);
}

// Matches from pattern index p and text index t. Each _ and each literal consumes one QChar of the
// text.
bool likeFrom(const QString& text, qsizetype t, const QString& pattern, qsizetype p, QChar escape)
{
    while (p < pattern.size()) {
        QChar pc = pattern.at(p);
        // An escape followed by a character matches that character literally, so "50\%" matches
        // only "50%". An escape that ends the pattern falls through and is matched as an ordinary
        // character.
        if (!escape.isNull() && pc == escape && p + 1 < pattern.size()) {
            if (t >= text.size() || text.at(t) != pattern.at(p + 1))
                return false;
            p += 2;
            ++t;
            continue;
        }
        if (pc == u'%') {
            // A run of % acts as one wildcard, and a trailing one matches whatever text is left.
            while (p < pattern.size() && pattern.at(p) == u'%')
                ++p;
            if (p == pattern.size())
                return true;
            // Tries each start from t up to the end of the text, so % may match nothing. With
            // "a%c" against "abbc", starts 1 and 2 fail and start 3 matches.
            for (qsizetype start = t; start <= text.size(); ++start) {
                if (likeFrom(text, start, pattern, p, escape))
                    return true;
            }
            return false;
        }
        if (t >= text.size())
            return false;
        if (pc != u'_' && pc != text.at(t))
            return false;
        ++p;
        ++t;
    }
    // The whole text must be used: the pattern "a" does not match "ab".
    return t == text.size();
}

} // namespace

// Equal only when the case-folded texts are equal. Otherwise letters decide first, with accents
// stripped, and accents decide only between texts with the same letters. "Ação" against "acao"
// (precomposed) is equal without accents, then ç sorts after c, giving 1. "maçã" against "macaco"
// compares "maca" with "macaco" and gives -1.
int compareFolded(const QString& left, const QString& right)
{
    const QString a = left.toCaseFolded();
    const QString b = right.toCaseFolded();
    if (a == b)
        return 0;
    const int byLetter = withoutAccents(a).compare(withoutAccents(b));
    if (byLetter != 0)
        return sign(byLetter);
    return sign(a.compare(b));
}

bool likeFolded(const QString& text, const QString& pattern, QChar escape)
{
    // The escape is folded too, because it is compared against the folded pattern.
    const QChar foldedEscape = escape.isNull() ? escape : escape.toCaseFolded();
    return likeFrom(text.toCaseFolded(), 0, pattern.toCaseFolded(), 0, foldedEscape);
}

bool installPortugueseFolding(QSqlDatabase& database)
{
    sqlite3* db = sqliteHandle(database);
    if (!db)
        return false;
    // Each registration runs only if the ones before it succeeded. The result is false when any of
    // them failed or when the connection is not SQLite.
    bool ok = sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, collationCallback, nullptr) == SQLITE_OK;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Registered for two and for three arguments, the second form serving LIKE with ESCAPE;
    // SQLITE_DETERMINISTIC tells the engine that equal arguments always give equal results.
    ok = ok && sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeCallback, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_create_function_v2(db, "like", 3, flags, nullptr, likeCallback, nullptr, nullptr, nullptr) == SQLITE_OK;
    return ok;
}

} // namespace tarvelune
