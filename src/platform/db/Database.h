#pragma once
#include "platform/db/ConnectionParameters.h"
#include "platform/db/SqliteFileCheck.h"
#include "platform/db/DbResult.h"
#include "platform/db/Dialect.h"
#include "platform/db/PreparedStatements.h"
#include "platform/db/Rows.h"
#include "platform/db/SqlStatement.h"

#include <QSqlDatabase>
#include <QString>

class QThread;

namespace tarvelune {

// One database connection: statement-level writes, forward-only reads and
// connection-level transactions. The program keeps one for its whole run; a
// second, short-lived one reads side databases (postal codes, layout import).
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool open(const ConnectionParameters& parameters);
    void close();
    bool isOpen() const;
    // Why the last open() failed, for logs and tests; never holds the password.
    const QString& openError() const { return m_openError; }
    // What the file was found to be when open() refused it for not being a
    // company database (companyFileOnly); Complete otherwise.
    SqliteFileState openFileState() const { return m_openFileState; }

    Dialect dialect() const { return m_dialect; }
    // The engine that stores the data: the dialect itself, or for ODBC the
    // server found behind the data source (PostgreSQL or SQL Server).
    Dialect engine() const { return m_engine; }
    const ConnectionParameters& parameters() const { return m_parameters; }
    QSqlDatabase handle() const;
    // An SQLite connection opened with noLockWait waits for other
    // connections' locks from now on, as any other does.
    void waitForLocks();
    // Hands the open connection to `thread`, which uses it from then on; the
    // calling thread, where it was opened, must not touch it again.
    void moveToThread(QThread* thread);

    // Runs a statement that returns no rows. A bound text longer than its
    // column is refused before the engine sees it (see TextWidths.h).
    DbResult exec(const SqlStatement& statement);
    // Runs one statement once for each row of values, prepared once (rows
    // written in bulk). `statement` carries the text, the table and the
    // columns of one row; each row is checked as exec checks it. Stops at the
    // first failure; rowsAffected adds up the rows written.
    DbResult execRows(const SqlStatement& statement, const QList<QVariantList>& rows);
    // The upgrade moves rows that an earlier program stored without widths:
    // it turns the check before the engine off while its steps run.
    void setTextWidthsChecked(bool checked) { m_textWidthsChecked = checked; }
    bool textWidthsChecked() const { return m_textWidthsChecked; }
    // Runs a SELECT; read the rows forward with Rows::next().
    Rows query(const SqlStatement& statement);
    // First column of the first row, or a null value.
    QVariant scalar(const SqlStatement& statement);

    bool begin();
    bool commit();
    bool rollback();
    bool inTransaction() const { return m_inTransaction; }
    // Why the last begin() or commit() failed (a lock held elsewhere, a full
    // disk...), with the engine's code and text.
    const DbResult& transactionFailure() const { return m_transactionFailure; }

    // The connection the common services use on this thread. The program sets
    // it once at start-up; a test thread that plays a second workstation sets its own.
    static Database* current();
    static void setCurrent(Database* database);

private:
    void prepareSqlite();
    bool isCompanyFile();
    Dialect detectOdbcEngine();
    DbResult resultOf(const QSqlError& error) const;
    // A PostgreSQL server that stopped, restarted or ended the session: the
    // connection is opened again before the next operation outside a
    // transaction (an operation the loss cut fails as it did, and its
    // transaction is gone with the session). False when it cannot be opened.
    bool reconnectIfLost();
    bool retryAfterLoss(const DbResult& failure);
    // A statement run for its effect ends its reading (SQLite: the statement is reset).
    void release(QSqlQuery& query) const;
    // Runs a statement: one with values through the query kept for its text
    // (on a server), else through a query of its own.
    std::shared_ptr<QSqlQuery> run(const SqlStatement& statement, bool forwardOnly, bool& ok);
    // The query kept for `text`, or a new one prepared for it (`ok` false
    // when the engine refused the text).
    std::shared_ptr<QSqlQuery> prepared(const QString& text, bool forwardOnly, bool& ok);

    QString m_connectionName;
    Dialect m_dialect = Dialect::Unknown;
    Dialect m_engine = Dialect::Unknown;
    ConnectionParameters m_parameters;
    QString m_openError;
    SqliteFileState m_openFileState = SqliteFileState::Complete;
    bool m_inTransaction = false;
    bool m_textWidthsChecked = true;
    DbResult m_transactionFailure;
    mutable bool m_connectionLost = false;
    // Statements with values stay prepared on a PostgreSQL or SQLite
    // connection (a parse and plan each run otherwise); an ODBC data source is
    // left to its driver.
    bool m_keepsPrepared = false;
    PreparedStatements m_prepared;
};

// Runs a group of writes as one unit: rolls back on destruction unless committed.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool started() const { return m_started; }
    bool commit();
    void rollback();

private:
    Database& m_database;
    bool m_started = false;
    bool m_done = false;
};

} // namespace tarvelune
