// The per-workstation work tables: each workstation sees and replaces only its
// own rows.
#include "support/SchemaFixture.h"
#include "support/TestDatabase.h"

#include "platform/system/Workstation.h"
#include "schema/worktables/WorkTable.h"

#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;
using schema::WorkTable;

// Each case opens its own schema database; cleanup clears any workstation override so the id set
// in defaultsToThisWorkstation cannot reach later cases.
class tst_WorkTables : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { setWorkstationOverride({}); }
    void workstationsKeepTheirRowsApart();
    void printingTwiceKeepsOnlyTheSecondRun();
    void defaultsToThisWorkstation();
    void refusesTablesWithoutNumeroHD_data();
    void refusesTablesWithoutNumeroHD();
    void failedFillKeepsThePreviousRows();
};

namespace {
// Columns of TempNotaDuplicata used by every fill here; Numero is the one numbers() reads back.
const QStringList kColumns{"Vencimento", "Valor", "Numero"};

// Numero values of the rows this WorkTable sees, ordered by Numero.
QStringList numbers(WorkTable& table)
{
    QStringList result;
    Rows rows = table.read("Numero", "Numero");
    while (rows.next())
        result << rows.value("Numero").toString();
    return result;
}
} // namespace

void tst_WorkTables::workstationsKeepTheirRowsApart()
{
    TARVELUNE_OPEN_SCHEMA_DATABASE(database);
    // The second connection gives workstation 2222 a session of its own beside 1111's.
    std::unique_ptr<Database> other = database.openAnother();
    QVERIFY(other && other->isOpen());

    WorkTable a(database.db(), "TempNotaDuplicata", "1111");
    WorkTable b(*other, "TempNotaDuplicata", "2222");
    QVERIFY(a.fill(kColumns, {{"10/01/2026", "100,00", "1/2"}, {"10/02/2026", "100,00", "2/2"}}).ok);
    QVERIFY(b.fill(kColumns, {{"15/01/2026", "50,00", "1/1"}}).ok);
    // A's next print does not touch B's rows, and the other way round.
    QVERIFY(a.fill(kColumns, {{"10/03/2026", "80,00", "1/1"}}).ok);

    // A's refill replaced both of its rows with one "1/1", while B's own "1/1" row survives: the
    // table holds 2 rows in total, one per workstation.
    QCOMPARE(numbers(a), QStringList{"1/1"});
    QCOMPARE(a.count(), 1);
    QCOMPARE(numbers(b), QStringList{"1/1"});
    Rows bRows = b.read("Valor");
    QVERIFY(bRows.next());
    QCOMPARE(bRows.value("Valor").toString(), QStringLiteral("50,00"));
    QCOMPARE(database.db().scalar("SELECT COUNT(*) FROM TempNotaDuplicata").toInt(), 2);

    // clear is scoped to the WorkTable's NumeroHD like fill, so A's row remains.
    QVERIFY(b.clear().ok);
    QCOMPARE(b.count(), 0);
    QCOMPARE(a.count(), 1);
}

void tst_WorkTables::printingTwiceKeepsOnlyTheSecondRun()
{
    TARVELUNE_OPEN_SCHEMA_DATABASE(database);
    WorkTable table(database.db(), "RelatorioTransacao", "777");
    const QStringList columns{"TransacaoID", "NomePessoa", "ValorTotalDaNota"};
    // fill replaces rather than appends: after three rows and then one, only TransacaoID 4 is
    // left.
    QVERIFY(table.fill(columns, {{1, "Ana", 10.0}, {2, "Bruno", 20.0}, {3, "Carla", 30.0}}).ok);
    QVERIFY(table.fill(columns, {{4, "Davi", 40.0}}).ok);
    Rows rows = table.read("TransacaoID, NomePessoa", "TransacaoID");
    QVERIFY(rows.next());
    QCOMPARE(rows.value("TransacaoID").toInt(), 4);
    QVERIFY(!rows.next());
}

void tst_WorkTables::defaultsToThisWorkstation()
{
    TARVELUNE_OPEN_SCHEMA_DATABASE(database);
    // With no id given, the WorkTable takes the workstation id, here the override, and writes it
    // into NumeroHD on insert.
    setWorkstationOverride("424242");
    WorkTable table(database.db(), "TempNotaTransacao");
    QCOMPARE(table.numeroHD(), QStringLiteral("424242"));
    QVERIFY(table.insert({"TransacaoID"}, {9}).ok);
    QCOMPARE(database.db().scalar("SELECT NumeroHD FROM TempNotaTransacao").toString(), QStringLiteral("424242"));
}

void tst_WorkTables::refusesTablesWithoutNumeroHD_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("workTable");
    QTest::newRow("note items") << "TempNotaProduto" << true;
    QTest::newRow("labels") << "EtiquetaMala" << true;
    QTest::newRow("rps report (shared)") << "RelatorioRPS" << false;
    QTest::newRow("order labels (shared)") << "EtiquetaMalaPadrao" << false;
    QTest::newRow("an ordinary table") << "Pessoa" << false;
    // A name carrying a second statement is not a work table; Pessoa's unchanged row count
    // afterwards shows that nothing in it ran.
    QTest::newRow("no table") << "Pessoa; DROP TABLE Pessoa" << false;
}

void tst_WorkTables::refusesTablesWithoutNumeroHD()
{
    QFETCH(QString, table);
    QFETCH(bool, workTable);
    TARVELUNE_OPEN_SCHEMA_DATABASE(database);
    // Pessoa must have rows first, otherwise an unchanged count of zero would prove nothing.
    const int parties = database.db().scalar("SELECT COUNT(*) FROM Pessoa").toInt();
    QVERIFY(parties > 0);
    QCOMPARE(WorkTable::isWorkTable(table), workTable);
    WorkTable work(database.db(), table, "1");
    // clear succeeds exactly for work tables and fails for every other name.
    QCOMPARE(work.clear().ok, workTable);
    QCOMPARE(database.db().scalar("SELECT COUNT(*) FROM Pessoa").toInt(), parties);
}

void tst_WorkTables::failedFillKeepsThePreviousRows()
{
    TARVELUNE_OPEN_SCHEMA_DATABASE(database);
    WorkTable table(database.db(), "TempNotaDuplicata", "5");
    QVERIFY(table.fill(kColumns, {{"01/01/2026", "1,00", "1/1"}}).ok);
    // The second fill names a column that does not exist and fails; the earlier "1/1" row must
    // still be there, so a failed fill leaves the previous run in place.
    QVERIFY(!table.fill({"Vencimento", "NaoExiste"}, {{"02/01/2026", "x"}}).ok);
    QCOMPARE(numbers(table), QStringList{"1/1"});
}

QTEST_GUILESS_MAIN(tst_WorkTables)
#include "tst_worktables.moc"
