// The database-access component on each engine: case folding, bound values,
// the duplicate-key signal and transactions.
#include "support/TestDatabase.h"

#include "common/sql/NullValues.h"
#include "platform/db/ColumnTypes.h"

#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;

class TestDatabaseAccess : public QObject {
    Q_OBJECT

private:
    // Column types come from columnType per engine, so the same table text works on every dialect.
    // Descricao is text of width 60 and NOT NULL.
    static void createWordTable(Database& db)
    {
        const Dialect engine = db.engine();
        const DbResult created = db.exec(QStringLiteral("CREATE TABLE Palavra (PalavraID %1 PRIMARY KEY, Descricao %2 NOT NULL, "
                                                        "Data %3, Valor %4)")
                                             .arg(columnType(engine, ColumnKind::Long),
                                                  columnType(engine, ColumnKind::Text, 60),
                                                  columnType(engine, ColumnKind::Date),
                                                  columnType(engine, ColumnKind::Double)));
        QVERIFY2(created.ok, qPrintable(created.description));
    }

private slots:
    void textComparisonIgnoresCaseOfPortugueseLetters()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createWordTable(test.db());
        QVERIFY(test.db().exec({"INSERT INTO Palavra (PalavraID, Descricao) VALUES (?, ?)", {1, "AÇÚCAR"}}).ok);
        QVERIFY(test.db().exec({"INSERT INTO Palavra (PalavraID, Descricao) VALUES (?, ?)", {2, "Café"}}).ok);

        // Equality and LIKE fold case, accented capitals included, but keep accents. "AçÚcAr"
        // matches "AÇÚCAR" while "acucar" matches nothing. In "caf_", the underscore covers "é" as
        // one character.
        const struct { const char* condition; const char* value; int expected; } cases[] = {
            {"Descricao = ?", "açúcar", 1},
            {"Descricao = ?", "AçÚcAr", 1},
            {"Descricao = ?", "acucar", 0},   // accents still count
            {"Descricao LIKE ?", "açú%", 1},
            {"Descricao LIKE ?", "%CAR", 1},
            {"Descricao LIKE ?", "_ÇÚCAR", 1},
            {"Descricao LIKE ?", "CAFÉ", 1},
            {"Descricao LIKE ?", "%É", 1},
            {"Descricao LIKE ?", "caf_", 1},
            {"Descricao LIKE ?", "%x%", 0},
        };
        // Each condition is joined into the SELECT while its value is bound. The failure message
        // names the failing case.
        for (const auto& c : cases) {
            const QVariant count = test.db().scalar(
                {QStringLiteral("SELECT COUNT(*) AS Contador FROM Palavra WHERE ") + QString::fromUtf8(c.condition),
                 {QString::fromUtf8(c.value)}});
            QVERIFY2(count.toInt() == c.expected,
                     qPrintable(QStringLiteral("%1 with %2").arg(QString::fromUtf8(c.condition), QString::fromUtf8(c.value))));
        }
    }

    void orderingPutsAccentedLettersBesideTheirBase()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createWordTable(test.db());
        // The words are inserted out of order, so the result comes from ORDER BY alone. Plain byte
        // order would put "Casa" before the lowercase words and both accented words after "zebra".
        const QStringList words{"banana", "Ábaco", "zebra", "água", "Casa"};
        for (int i = 0; i < words.size(); ++i)
            QVERIFY(test.db().exec({"INSERT INTO Palavra (PalavraID, Descricao) VALUES (?, ?)", {i + 1, words[i]}}).ok);
        Rows rows = test.db().query("SELECT Descricao FROM Palavra ORDER BY Descricao");
        QStringList ordered;
        while (rows.next())
            ordered << rows.value("Descricao").toString();
        QCOMPARE(ordered, (QStringList{"Ábaco", "água", "banana", "Casa", "zebra"}));
    }

    void uniqueIndexTreatsCaseVariantsAsOneValue()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createWordTable(test.db());
        // The unique index applies the same case folding, so "açúcar" collides with "AÇÚCAR".
        QVERIFY(test.db().exec("CREATE UNIQUE INDEX IDX_Palavra_Descricao ON Palavra (Descricao)").ok);
        QVERIFY(test.db().exec({"INSERT INTO Palavra (PalavraID, Descricao) VALUES (?, ?)", {1, "AÇÚCAR"}}).ok);
        const DbResult second = test.db().exec({"INSERT INTO Palavra (PalavraID, Descricao) VALUES (?, ?)", {2, "açúcar"}});
        QVERIFY(!second.ok);
        // If the flag is missing, the message shows the engine's code and text for diagnosis.
        QVERIFY2(second.duplicateKey, qPrintable(second.nativeCode + " " + second.description));
    }

    void errorsAreTold_apartFromDuplicateKeys()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createWordTable(test.db());
        QVERIFY(test.db().exec({"INSERT INTO Palavra (PalavraID, Descricao) VALUES (?, ?)", {1, "um"}}).ok);

        const DbResult duplicate = test.db().exec({"INSERT INTO Palavra (PalavraID, Descricao) VALUES (?, ?)", {1, "outro"}});
        QVERIFY(!duplicate.ok);
        QVERIFY2(duplicate.duplicateKey, qPrintable(duplicate.nativeCode + " " + duplicate.description));

        // A NULL for the NOT NULL column fails with a description but is not flagged as a
        // duplicate key.
        const DbResult missingValue = test.db().exec({"INSERT INTO Palavra (PalavraID, Descricao) VALUES (?, ?)", {2, QVariant()}});
        QVERIFY(!missingValue.ok);
        QVERIFY(!missingValue.duplicateKey);
        QVERIFY(!missingValue.description.isEmpty());

        // An unknown table fails without the duplicate-key flag as well.
        const DbResult badTable = test.db().exec("INSERT INTO NaoExiste (X) VALUES (1)");
        QVERIFY(!badTable.ok);
        QVERIFY(!badTable.duplicateKey);
    }

    void boundTextsAndValuesRoundTripUnchanged()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createWordTable(test.db());
        // Quotes, a semicolon, a DROP and comment markers are bound as a value. They must come
        // back unchanged and leave the table intact.
        const QString tricky = QStringLiteral("O'Brien \"Ltda\"; DROP TABLE Palavra; -- d'Ávila ''");
        const QDate date(2008, 12, 5);
        QVERIFY(test.db().exec({"INSERT INTO Palavra (PalavraID, Descricao, Data, Valor) VALUES (?, ?, ?, ?)",
                                {7, tricky, date, 1234.5}}).ok);
        Rows rows = test.db().query({"SELECT Descricao, Data, Valor FROM Palavra WHERE Descricao = ?", {tricky}});
        QVERIFY(rows.next());
        QCOMPARE(rows.value("Descricao").toString(), tricky);
        // The date and the number are read back through gfNuloData and gfNuloNumero and must equal
        // what was bound.
        QCOMPARE(gfNuloData(rows.value("Data")), date);
        QCOMPARE(gfNuloNumero(rows.value("Valor")), 1234.5);
        QVERIFY(!rows.next());
    }

    void failedMultiRowSaveLeavesNothingBehind()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createWordTable(test.db());
        {
            // Two inserts succeed and the third fails on the repeated key. The transaction then
            // goes out of scope uncommitted, so the count is 0, not 2.
            Transaction transaction(test.db());
            QVERIFY(transaction.started());
            QVERIFY(test.db().exec({"INSERT INTO Palavra (PalavraID, Descricao) VALUES (?, ?)", {1, "um"}}).ok);
            QVERIFY(test.db().exec({"INSERT INTO Palavra (PalavraID, Descricao) VALUES (?, ?)", {2, "dois"}}).ok);
            QVERIFY(!test.db().exec({"INSERT INTO Palavra (PalavraID, Descricao) VALUES (?, ?)", {1, "repetido"}}).ok);
            // leaving the block without commit rolls everything back
        }
        QCOMPARE(test.db().scalar("SELECT COUNT(*) AS Contador FROM Palavra").toInt(), 0);

        // The second transaction is committed, so its row stays: the count is 1.
        Transaction committed(test.db());
        QVERIFY(test.db().exec({"INSERT INTO Palavra (PalavraID, Descricao) VALUES (?, ?)", {3, "três"}}).ok);
        QVERIFY(committed.commit());
        QCOMPARE(test.db().scalar("SELECT COUNT(*) AS Contador FROM Palavra").toInt(), 1);
    }

    void readsAreForwardOnlyAndColumnsFoundByName()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createWordTable(test.db());
        for (int i = 1; i <= 3; ++i)
            QVERIFY(test.db().exec({"INSERT INTO Palavra (PalavraID, Descricao) VALUES (?, ?)", {i, QString::number(i)}}).ok);
        // The aggregate is read through its alias.
        Rows rows = test.db().query("SELECT MAX(PalavraID) as UltimoID FROM Palavra");
        QVERIFY(rows.ok());
        QVERIFY(rows.next());
        QCOMPARE(rows.value("UltimoID").toInt(), 3);

        // A failing query reports not ok, yields no row, and carries an error text.
        Rows broken = test.db().query("SELECT Nada FROM Palavra");
        QVERIFY(!broken.ok());
        QVERIFY(!broken.next());
        QVERIFY(!broken.error().isEmpty());
    }

    // A statement with values runs again (on a server through the query kept
    // for its text) while the rows of its earlier run are still held: each
    // keeps its own row, and a failed run does not spoil the next one.
    void statementRunAgainWhileItsRowsAreHeldKeepsEachRow()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createWordTable(test.db());
        for (int i = 1; i <= 4; ++i)
            QVERIFY(test.db().exec({"INSERT INTO Palavra (PalavraID, Descricao) VALUES (?, ?)", {i, QString::number(i)}}).ok);
        const QString text = QStringLiteral("SELECT PalavraID, Descricao FROM Palavra WHERE PalavraID = ?");
        // Both results are held at once with the same statement text. The first must still show
        // row 3 after the second ran for row 4.
        Rows first = test.db().query({text, {3}});
        QVERIFY(first.next());
        Rows second = test.db().query({text, {4}});
        QVERIFY(second.next());
        QCOMPARE(first.value("Descricao").toString(), QStringLiteral("3"));
        QCOMPARE(second.value("Descricao").toString(), QStringLiteral("4"));

        const QString insert = QStringLiteral("INSERT INTO Palavra (PalavraID, Descricao) VALUES (?, ?)");
        // The repeated key fails; the same text then runs again and succeeds.
        QVERIFY(!test.db().exec({insert, {1, "repetido"}}).ok);
        QVERIFY(test.db().exec({insert, {5, "cinco"}}).ok);
        QCOMPARE(test.db().scalar({text, {5}}).toInt(), 5);
    }

    // A table changed by this connection: a read of all its columns that ran
    // before runs again with the new column.
    void readOfAllColumnsFollowsAChangedTable()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createWordTable(test.db());
        QVERIFY(test.db().exec({"INSERT INTO Palavra (PalavraID, Descricao) VALUES (?, ?)", {1, "um"}}).ok);
        const SqlStatement all{QStringLiteral("SELECT * FROM Palavra WHERE PalavraID = ?"), {1}};
        {
            Rows before = test.db().query(all);
            QVERIFY(before.next());
            QCOMPARE(before.columnCount(), 4);
        }
        const DbResult altered = test.db().exec(QStringLiteral("ALTER TABLE Palavra ADD Extra %1")
                                                    .arg(columnType(test.db().engine(), ColumnKind::Long)));
        QVERIFY2(altered.ok, qPrintable(altered.description));
        Rows after = test.db().query(all);
        QVERIFY2(after.ok(), qPrintable(after.error()));
        QVERIFY(after.next());
        // The repeated SELECT * returns five columns, not the four from its first run.
        QCOMPARE(after.columnCount(), 5);
        QCOMPARE(after.value("Descricao").toString(), QStringLiteral("um"));
    }

    void secondConnectionSeesCommittedRows()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createWordTable(test.db());
        // A second connection to the same database; its insert, outside any transaction, is
        // visible to the first.
        auto other = test.openAnother();
        QVERIFY(other);
        QVERIFY(other->exec({"INSERT INTO Palavra (PalavraID, Descricao) VALUES (?, ?)", {9, "outra estação"}}).ok);
        QCOMPARE(test.db().scalar({"SELECT Descricao FROM Palavra WHERE PalavraID = ?", {9}}).toString(),
                 QStringLiteral("outra estação"));
    }

    // Reads stopped before their last row (a first row taken, rows let go
    // early) through statements the connection keeps: its next reads see
    // what another workstation committed since, and it still takes the
    // write lock and writes.
    void readsStoppedEarlyHoldNoOldViewOfTheData()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createWordTable(test.db());
        for (int i = 1; i <= 4; ++i)
            QVERIFY(test.db().exec({"INSERT INTO Palavra (PalavraID, Descricao) VALUES (?, ?)", {i, QString::number(i)}}).ok);
        auto other = test.openAnother();
        QVERIFY(other);
        const SqlStatement firstOfMany{QStringLiteral("SELECT PalavraID FROM Palavra WHERE PalavraID > ? ORDER BY PalavraID"), {0}};
        const SqlStatement count{QStringLiteral("SELECT COUNT(*) FROM Palavra WHERE PalavraID > ?"), {0}};
        const QString insert = QStringLiteral("INSERT INTO Palavra (PalavraID, Descricao) VALUES (?, ?)");
        // Each round adds one row from each connection. Counts go 4 → 5 → 6 in round 0 and 6 → 7 →
        // 8 in round 1. A read stopped after its first row that pinned an old view would keep the
        // count at 4, or block the write lock.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(test.db().scalar(firstOfMany).toInt(), 1);
            {
                // The result is dropped after one of its four or more rows.
                Rows early = test.db().query(firstOfMany);
                QVERIFY(early.next());
            }
            QCOMPARE(test.db().scalar(count).toInt(), 4 + 2 * round);
            QVERIFY(other->exec({insert, {10 + round, "da outra estação"}}).ok);
            QCOMPARE(test.db().scalar(count).toInt(), 5 + 2 * round);
            QVERIFY(test.db().scalar(firstOfMany).isValid());
            {
                Transaction write(test.db());
                // If the write lock cannot be taken, the connection's transaction failure
                // describes why.
                QVERIFY2(write.started(), qPrintable(test.db().transactionFailure().description));
                QVERIFY(test.db().exec({insert, {20 + round, "desta estação"}}).ok);
                QVERIFY(write.commit());
            }
            QCOMPARE(other->scalar(count).toInt(), 6 + 2 * round);
        }
    }

    void embeddedEngineRunsInWalModeAndRefusesMissingFiles()
    {
        // The embedded-engine checks are skipped on other engines.
        if (testEngine() != TestEngine::Sqlite)
            QSKIP("embedded engine only");
        TARVELUNE_OPEN_TEST_DATABASE(test);
        // The journal mode is compared in lower case, and foreign keys must be on.
        QCOMPARE(test.db().scalar("PRAGMA journal_mode").toString().toLower(), QStringLiteral("wal"));
        QCOMPARE(test.db().scalar("PRAGMA foreign_keys").toInt(), 1);

        Database missing;
        ConnectionParameters parameters = test.parameters();
        parameters.sqliteFile += QStringLiteral(".nao-existe");
        // A path that does not exist must fail to open, and must not create the file.
        QVERIFY(!missing.open(parameters));
        QVERIFY(!QFile::exists(parameters.sqliteFile));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseAccess)
#include "tst_database.moc"
