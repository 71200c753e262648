#pragma once
#include "platform/db/DbResult.h"
#include "platform/db/Rows.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tarvelune {
class Database;
}

namespace tarvelune::schema {

// A per-workstation work table: the rows of one workstation are those whose
// NumeroHD holds its identifier. A printout deletes its own rows, fills the
// table and reads its own rows back; other workstations' rows are never touched.
class WorkTable {
public:
    // `numeroHD` empty = this workstation (workstationId()).
    WorkTable(Database& database, const QString& table, const QString& numeroHD = {});

    const QString& table() const { return m_table; }
    const QString& numeroHD() const { return m_numeroHD; }

    // DELETE FROM <table> WHERE NumeroHD = <this workstation>
    DbResult clear();
    // One row; NumeroHD is added to the given columns.
    DbResult insert(const QStringList& columns, const QVariantList& values);
    // Deletes this workstation's rows and inserts these, in one transaction
    // (all or nothing).
    DbResult fill(const QStringList& columns, const QList<QVariantList>& rows);
    // SELECT <columns> FROM <table> WHERE NumeroHD = <this workstation> [ORDER BY <orderBy>]
    Rows read(const QString& columns = QStringLiteral("*"), const QString& orderBy = {});
    int count();

    // True for the tables whose rows carry NumeroHD.
    static bool isWorkTable(const QString& table);

private:
    Database& m_database;
    QString m_table;
    QString m_numeroHD;
};

} // namespace tarvelune::schema
