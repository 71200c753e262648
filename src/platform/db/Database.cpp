#include "platform/db/Database.h"

#include "platform/db/DuplicateKey.h"
#include "platform/db/SqliteCopy.h"
#include "platform/db/SqliteFolding.h"
#include "platform/db/TextWidths.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace tarvelune {

namespace {

thread_local Database* t_current = nullptr;

// How long an SQLite statement waits for another connection's lock; the
// examination of a company file waits less before it says the file is in use.
constexpr int kSqliteBusyMs = 15000;
constexpr int kExameOcupadoMs = 2000;

QString nextConnectionName()
{
    static QAtomicInteger<int> counter;
    return QStringLiteral("tarvelune-%1").arg(counter.fetchAndAddRelaxed(1));
}

QString driverOf(Dialect dialect)
{
    switch (dialect) {
    case Dialect::Sqlite: return QStringLiteral("QSQLITE");
    case Dialect::PostgreSql: return QStringLiteral("QPSQL");
    case Dialect::Odbc:
    case Dialect::SqlServer:
    case Dialect::SqlServerTc: return QStringLiteral("QODBC");
    case Dialect::Oracle:
    case Dialect::Unknown: break;
    }
    return {};
}

// Yes/no values are small integers 0/1 on every engine.
QVariant boundValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return QVariant(value.toBool() ? 1 : 0);
    return value;
}

// Qt's ODBC driver puts "DSN=" before a plain name itself, and takes texts
// with DRIVER= or SERVER= as they are.
QString odbcDatabaseName(const QString& connection)
{
    if (connection.startsWith(u"DSN=", Qt::CaseInsensitive) && !connection.contains(u';'))
        return connection.mid(4);
    return connection;
}

void bind(QSqlQuery& query, const QVariantList& values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), boundValue(values.at(i)));
}

// A statement that changes tables: the plans kept for them may no longer fit.
bool changesTables(const QString& text)
{
    const QStringView start = QStringView(text).trimmed();
    for (const QLatin1StringView verb : {QLatin1StringView("CREATE"), QLatin1StringView("ALTER"),
                                         QLatin1StringView("DROP")})
        if (start.startsWith(verb, Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace

Database::Database() : m_connectionName(nextConnectionName()) {}

Database::~Database()
{
    close();
    if (t_current == this)
        t_current = nullptr;
}

bool Database::open(const ConnectionParameters& parameters)
{
    close();
    m_parameters = parameters;
    m_dialect = parameters.dialect;
    m_openError.clear();
    m_openFileState = SqliteFileState::Complete;

    const QString driver = driverOf(m_dialect);
    if (driver.isEmpty()) {
        m_openError = QStringLiteral("unsupported database type");
        return false;
    }
    if (m_dialect == Dialect::Sqlite && !QFileInfo(parameters.sqliteFile).isFile()) {
        // The engine would create an empty file; a missing database is an error here.
        m_openError = QStringLiteral("database file not found: %1").arg(parameters.sqliteFile);
        return false;
    }

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, m_connectionName);
        switch (m_dialect) {
        case Dialect::Sqlite:
            db.setDatabaseName(parameters.sqliteFile);
            db.setConnectOptions(
                QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(parameters.noLockWait ? 0 : kSqliteBusyMs));
            break;
        case Dialect::PostgreSql:
            db.setHostName(parameters.host);
            if (parameters.port > 0) db.setPort(parameters.port);
            db.setUserName(parameters.user);
            db.setPassword(parameters.password);
            db.setDatabaseName(parameters.databaseName);
            db.setConnectOptions(QStringLiteral("connect_timeout=10"));
            break;
        default:
            db.setDatabaseName(odbcDatabaseName(parameters.odbcConnection));
            db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=10"));
            break;
        }
        if (!db.open()) {
            m_openError = db.lastError().text();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
            return false;
        }
    }
    if (m_dialect == Dialect::Sqlite && parameters.companyFileOnly && !isCompanyFile())
        return false;
    m_engine = m_dialect;
    m_keepsPrepared = m_dialect == Dialect::PostgreSql || m_dialect == Dialect::Sqlite;
    if (m_dialect == Dialect::Sqlite)
        prepareSqlite();
    if (dialectUsesOdbc(m_dialect))
        m_engine = detectOdbcEngine();
    if (m_engine == Dialect::PostgreSql) {
        exec(QStringLiteral("SET client_min_messages TO WARNING"));
        // A backslash in a text literal is then an ordinary character, as on
        // the other engines, whatever the server's default.
        exec(QStringLiteral("SET standard_conforming_strings TO on"));
    }
    return true;
}

// The tables of the file just opened, before anything is set on the
// connection; any other file is closed unchanged.
bool Database::isCompanyFile()
{
    sqlite3* connection = sqliteHandle(handle());
    const bool espera = !m_parameters.noLockWait;
    const SqliteFileExam exam = connection ? examineSqliteTables(connection, espera ? kExameOcupadoMs : 0)
                                           : SqliteFileExam{SqliteFileState::Damaged, QStringLiteral("no connection")};
    if (connection)
        sqlite3_busy_timeout(connection, espera ? kSqliteBusyMs : 0);
    if (exam.state == SqliteFileState::Complete)
        return true;
    m_openFileState = exam.state;
    m_openError = exam.detail.isEmpty() ? QStringLiteral("not a company database: %1").arg(m_parameters.sqliteFile)
                                        : exam.detail;
    close();
    return false;
}

void Database::prepareSqlite()
{
    QSqlDatabase db = handle();
    QSqlQuery pragma(db);
    pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    pragma.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    installPortugueseFolding(db);
}

Dialect Database::detectOdbcEngine()
{
    const QString version = scalar(QStringLiteral("SELECT version()")).toString();
    if (version.contains(u"PostgreSQL"))
        return Dialect::PostgreSql;
    if (m_dialect == Dialect::Odbc)
        return scalar(QStringLiteral("SELECT @@VERSION")).toString().contains(u"SQL Server") ? Dialect::SqlServer
                                                                                             : Dialect::Odbc;
    return Dialect::SqlServer;
}

void Database::close()
{
    m_prepared.clear();
    m_keepsPrepared = false;
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (m_inTransaction)
            db.rollback();
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
    m_inTransaction = false;
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName)
        && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

void Database::waitForLocks()
{
    m_parameters.noLockWait = false;
    if (m_dialect == Dialect::Sqlite)
        if (sqlite3* connection = sqliteHandle(handle()))
            sqlite3_busy_timeout(connection, kSqliteBusyMs);
}

void Database::moveToThread(QThread* thread)
{
    if (QSqlDriver* driver = handle().driver())
        driver->moveToThread(thread);
}

namespace {

// The server is gone for this session: SQLSTATE class 08 (connection
// exception) or 57P01..57P03 (shut down, crashed, cannot connect now), or
// the driver's own words when the socket closed under it.
bool connectionGone(const DbResult& result)
{
    if (result.nativeCode.startsWith(QLatin1String("08")) || result.nativeCode.startsWith(QLatin1String("57P0")))
        return true;
    const QString text = result.description.toLower();
    for (const char* words : {"server closed the connection", "no connection to the server", "terminating connection",
                              "could not send data to server", "could not receive data from server",
                              "connection to server", "the database system is starting up",
                              "the database system is shutting down"})
        if (text.contains(QLatin1String(words)))
            return true;
    return false;
}

} // namespace

DbResult Database::resultOf(const QSqlError& error) const
{
    DbResult result;
    result.ok = false;
    result.nativeCode = error.nativeErrorCode();
    result.description = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    result.duplicateKey = isDuplicateKeyError(m_dialect, result.nativeCode, result.description);
    if (m_dialect == Dialect::PostgreSql && connectionGone(result))
        m_connectionLost = true;
    return result;
}

bool Database::reconnectIfLost()
{
    if (!m_connectionLost || m_inTransaction)
        return true;
    const ConnectionParameters parameters = m_parameters;
    const bool checked = m_textWidthsChecked;
    // Cleared first: open() runs statements of its own on the new connection.
    m_connectionLost = false;
    const bool opened = open(parameters);
    m_textWidthsChecked = checked;
    if (opened)
        qInfo("Tarvelune: the connection to the database server was opened again");
    else
        m_connectionLost = true;
    return opened;
}

bool Database::retryAfterLoss(const DbResult& failure)
{
    return !failure.ok && m_connectionLost && !m_inTransaction && reconnectIfLost();
}

namespace {

DbResult textTooLongResult(const TextTooLong& tooLong, const QString& nativeCode)
{
    DbResult result;
    result.ok = false;
    result.description = textTooLongDescription(tooLong);
    result.nativeCode = nativeCode;
    result.textTable = tooLong.table;
    result.textColumn = tooLong.column;
    result.textWidth = tooLong.width;
    result.textLength = tooLong.length;
    result.textNul = tooLong.nul;
    return result;
}

} // namespace

DbResult Database::exec(const SqlStatement& statement)
{
    // A statement the builder refused (a column the schema does not declare)
    // never reaches the engine.
    if (!statement.buildError.isEmpty()) {
        qCritical("Tarvelune: statement refused before it ran: %s", qPrintable(statement.buildError));
        return DbResult::failure(statement.buildError);
    }
    // A text longer than its column is refused here, with its column, before
    // the engine cuts it, stores it whole or answers in its own words.
    if (m_textWidthsChecked)
        if (const std::optional<TextTooLong> tooLong = findTextTooLong(statement))
            return textTooLongResult(*tooLong, QString());
    // A statement outside a transaction after the server was lost runs on a
    // connection opened again (one the loss cut is not sent twice).
    reconnectIfLost();
    bool ok = false;
    const std::shared_ptr<QSqlQuery> query = run(statement, false, ok);
    if (!ok) {
        DbResult result = resultOf(query->lastError());
        if (const std::optional<TextTooLong> refused = widthCheckIn(result.description)) {
            qWarning("Tarvelune: width check refused a write: %s", qPrintable(result.description));
            return textTooLongResult(*refused, result.nativeCode);
        }
        return result;
    }
    DbResult done;
    done.rowsAffected = query->numRowsAffected();
    release(*query);
    return done;
}

DbResult Database::execRows(const SqlStatement& statement, const QList<QVariantList>& rows)
{
    if (!statement.buildError.isEmpty()) {
        qCritical("Tarvelune: statement refused before it ran: %s", qPrintable(statement.buildError));
        return DbResult::failure(statement.buildError);
    }
    bool ok = false;
    const std::shared_ptr<QSqlQuery> query = prepared(statement.text, false, ok);
    if (!ok)
        return resultOf(query->lastError());
    DbResult done;
    done.rowsAffected = 0;
    SqlStatement row = statement;
    for (const QVariantList& values : rows) {
        if (m_textWidthsChecked) {
            row.values = values;
            if (const std::optional<TextTooLong> tooLong = findTextTooLong(row))
                return textTooLongResult(*tooLong, QString());
        }
        bind(*query, values);
        if (!query->exec()) {
            DbResult result = resultOf(query->lastError());
            m_prepared.forget(statement.text, false);
            if (const std::optional<TextTooLong> refused = widthCheckIn(result.description))
                return textTooLongResult(*refused, result.nativeCode);
            return result;
        }
        done.rowsAffected += query->numRowsAffected();
    }
    release(*query);
    return done;
}

Rows Database::query(const SqlStatement& statement)
{
    reconnectIfLost();
    bool ok = false;
    std::shared_ptr<QSqlQuery> query = run(statement, true, ok);
    if (!ok) {
        const DbResult failure = resultOf(query->lastError());
        // A reading outside a transaction is made again on the connection
        // opened anew: it changes nothing.
        if (retryAfterLoss(failure)) {
            query = run(statement, true, ok);
            if (ok)
                return Rows(std::move(query), true, {});
            return Rows(std::move(query), false, resultOf(query->lastError()).description);
        }
        return Rows(std::move(query), false, failure.description);
    }
    if (m_dialect == Dialect::Sqlite) {
        // A kept statement that stopped before its last row would hold the
        // file's read snapshot open: the connection would go on reading the
        // past and could not take the write lock. It is reset when its rows
        // are let go (the last copy of them), and stays prepared.
        std::shared_ptr<QSqlQuery> kept = query;
        QSqlQuery* raw = kept.get();
        query = std::shared_ptr<QSqlQuery>(raw, [kept = std::move(kept)](QSqlQuery* q) mutable {
            q->finish();
            kept.reset();
        });
    }
    return Rows(std::move(query), true, {});
}

void Database::release(QSqlQuery& query) const
{
    // What a write statement read (a SELECT run for its effect) is let go
    // at once, for the reason Database::query gives.
    if (m_dialect == Dialect::Sqlite)
        query.finish();
}

std::shared_ptr<QSqlQuery> Database::prepared(const QString& text, bool forwardOnly, bool& ok)
{
    if (m_keepsPrepared)
        if (std::shared_ptr<QSqlQuery> kept = m_prepared.find(handle(), text, forwardOnly, ok))
            return kept;
    auto query = std::make_shared<QSqlQuery>(handle());
    query->setForwardOnly(forwardOnly);
    ok = query->prepare(text);
    return query;
}

std::shared_ptr<QSqlQuery> Database::run(const SqlStatement& statement, bool forwardOnly, bool& ok)
{
    if (statement.values.isEmpty()) {
        if (m_keepsPrepared && changesTables(statement.text))
            m_prepared.clear();
        auto query = std::make_shared<QSqlQuery>(handle());
        query->setForwardOnly(forwardOnly);
        ok = query->exec(statement.text);
        return query;
    }
    std::shared_ptr<QSqlQuery> query = prepared(statement.text, forwardOnly, ok);
    if (!ok)
        return query;
    bind(*query, statement.values);
    ok = query->exec();
    if (!ok)
        m_prepared.forget(statement.text, forwardOnly);
    return query;
}

QVariant Database::scalar(const SqlStatement& statement)
{
    Rows rows = query(statement);
    if (rows.next())
        return rows.value(0);
    return {};
}

bool Database::begin()
{
    if (m_inTransaction) {
        m_transactionFailure = DbResult::failure(QStringLiteral("a transaction is already open"));
        return false;
    }
    if (m_dialect == Dialect::Sqlite) {
        // Take the write lock at once: a deferred transaction that upgrades later
        // may fail at once with "database is locked" instead of waiting.
        m_transactionFailure = exec(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        reconnectIfLost();
        QSqlDatabase db = handle();
        m_transactionFailure = db.transaction() ? DbResult() : resultOf(db.lastError());
        // The server went away since the last operation: nothing was begun,
        // so the transaction begins on a connection opened anew.
        if (retryAfterLoss(m_transactionFailure)) {
            db = handle();
            m_transactionFailure = db.transaction() ? DbResult() : resultOf(db.lastError());
        }
    }
    m_inTransaction = m_transactionFailure.ok;
    return m_inTransaction;
}

bool Database::commit()
{
    if (!m_inTransaction) {
        m_transactionFailure = DbResult::failure(QStringLiteral("no transaction is open"));
        return false;
    }
    if (m_dialect == Dialect::Sqlite) {
        m_transactionFailure = exec(QStringLiteral("COMMIT"));
    } else {
        QSqlDatabase db = handle();
        m_transactionFailure = db.commit() ? DbResult() : resultOf(db.lastError());
    }
    if (m_transactionFailure.ok)
        m_inTransaction = false;
    return m_transactionFailure.ok;
}

bool Database::rollback()
{
    if (!m_inTransaction)
        return false;
    const bool ok = m_dialect == Dialect::Sqlite ? exec(QStringLiteral("ROLLBACK")).ok : handle().rollback();
    m_inTransaction = false;
    return ok;
}

Database* Database::current()
{
    return t_current;
}

void Database::setCurrent(Database* database)
{
    t_current = database;
}

Transaction::Transaction(Database& database) : m_database(database)
{
    m_started = m_database.begin();
}

Transaction::~Transaction()
{
    if (m_started && !m_done)
        m_database.rollback();
}

bool Transaction::commit()
{
    if (!m_started || m_done)
        return false;
    m_done = true;
    if (m_database.commit())
        return true;
    m_database.rollback();
    return false;
}

void Transaction::rollback()
{
    if (m_started && !m_done) {
        m_done = true;
        m_database.rollback();
    }
}

} // namespace tarvelune
