/*
 * Caches prepared QSqlQuery objects keyed by mode and text, and hands each one out as a shared_ptr
 * whose use count shows whether a holder is still reading it. A miss prepares and stores a new
 * query, first evicting the least recently used idle entries. A hit that is still held returns
 * null.
 */
#include "platform/db/PreparedStatements.h"

namespace tarvelune {

QString PreparedStatements::keyOf(const QString& text, bool forwardOnly)
{
    // The prefix keeps forward-only and scrollable queries of the same text apart, for example
    // "rSELECT 1" and "wSELECT 1".
    return (forwardOnly ? QLatin1Char('r') : QLatin1Char('w')) + text;
}

std::shared_ptr<QSqlQuery> PreparedStatements::find(const QSqlDatabase& connection, const QString& text,
                                                    bool forwardOnly, bool& ok)
{
    const QString key = keyOf(text, forwardOnly);
    auto kept = m_kept.find(key);
    ok = true;
    if (kept == m_kept.end()) {
        auto query = std::make_shared<QSqlQuery>(connection);
        query->setForwardOnly(forwardOnly);
        if (!query->prepare(text)) {
            // Preparing it again would not tell why: inside a transaction
            // the engine then refuses anything at all.
            ok = false;
            return query;
        }
        makeRoom();
        kept = m_kept.insert(key, Kept{std::move(query)});
    } else if (kept->query.use_count() > 1) {
        return {};
    }
    kept->lastUse = ++m_uses;
    return kept->query;
}

void PreparedStatements::forget(const QString& text, bool forwardOnly)
{
    m_kept.remove(keyOf(text, forwardOnly));
}

void PreparedStatements::clear()
{
    m_kept.clear();
}

void PreparedStatements::makeRoom()
{
    while (m_kept.size() >= m_capacity) {
        auto oldest = m_kept.end();
        for (auto k = m_kept.begin(); k != m_kept.end(); ++k)
            if (k->query.use_count() == 1 && (oldest == m_kept.end() || k->lastUse < oldest->lastUse))
                oldest = k;
        if (oldest == m_kept.end())
            return; // all being read: the set grows until they are done
        m_kept.erase(oldest);
    }
}

} // namespace tarvelune
