#pragma once
#include <QHash>
#include <QSqlQuery>
#include <QString>

#include <memory>

namespace tarvelune {

// The statements with values a server connection has prepared, kept for the
// next run of the same text: on a server each preparation is a round trip and
// a parse, and a document runs the same few statements for every line it
// writes. Past `capacity` texts the one used longest ago is let go.
class PreparedStatements {
public:
    explicit PreparedStatements(int capacity = 64) : m_capacity(capacity) {}

    // The kept query of `text`, prepared on `connection` on first use; the
    // caller binds and runs it, and whoever reads its rows holds it meanwhile.
    // When the engine refuses the text, the query that failed (not kept,
    // `ok` false) tells why. Null while another holder still reads the kept
    // one: the caller then prepares a query of its own.
    std::shared_ptr<QSqlQuery> find(const QSqlDatabase& connection, const QString& text, bool forwardOnly, bool& ok);
    // A statement that failed is prepared again on its next run.
    void forget(const QString& text, bool forwardOnly);
    // Every kept statement let go (a table changed, the connection closes).
    void clear();

private:
    struct Kept {
        std::shared_ptr<QSqlQuery> query;
        quint64 lastUse = 0;
    };
    static QString keyOf(const QString& text, bool forwardOnly);
    void makeRoom();

    int m_capacity;
    quint64 m_uses = 0;
    QHash<QString, Kept> m_kept;
};

} // namespace tarvelune
