// The writers (executarGravacao, the insert loop) and their outcomes as the
// windows show them, identifiers, on each engine.
#include "support/ContextoTeste.h"
#include "support/TestDatabase.h"

#include "common/messages/MostrarResultado.h"
#include "common/messages/StatusMessage.h"
#include "common/sql/Literals.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/ColumnTypes.h"
#include "platform/system/Workstation.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QSet>
#include <QThread>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;

// Registers Situacao with QVariant so that QTest::addColumn<Situacao> and QFETCH can carry it
// through the data-driven rows.
Q_DECLARE_METATYPE(tarvelune::Situacao)

namespace {

// The current connection under a window's write flag (1 may write, 0 may not).
ContextoOperacao gravacao(int permissao)
{
    // Any nonzero value grants writing: 1 gives PermissaoTela::Gravacao, 0 gives
    // PermissaoTela::Leitura. The window number 7 is passed through unchanged.
    return contextoDeTeste(nullptr, 7, permissao != 0 ? PermissaoTela::Gravacao : PermissaoTela::Leitura);
}

// Builds Marca with column types chosen per engine. NumeroHD holds the workstation number that
// insertBrand writes. Because QVERIFY2 sits in a helper, a failure is recorded and only this
// helper returns.
void createBrandTable(Database& db)
{
    const Dialect engine = db.engine();
    const DbResult created = db.exec(
        QStringLiteral("CREATE TABLE Marca (MarcaID %1 PRIMARY KEY, Descricao %2 NOT NULL, NumeroHD %2)")
            .arg(columnType(engine, ColumnKind::Long), columnType(engine, ColumnKind::Text, 30)));
    QVERIFY2(created.ok, qPrintable(created.description));
}

int countBrands(Database& db)
{
    // The count comes back as a QVariant and is read with toInt; the tests use it to check which
    // rows a write left behind.
    return db.scalar("SELECT COUNT(*) AS Contador FROM Marca").toInt();
}

// One nullable column of each kind the null writers serve.
void createNullableTable(Database& db)
{
    const Dialect engine = db.engine();
    // %1 is used for AnotacaoID, Chave and Numero, so all three are Long columns. Every data
    // column is nullable, so only the writers decide between Null and a value.
    const DbResult created = db.exec(
        QStringLiteral("CREATE TABLE Anotacao (AnotacaoID %1 PRIMARY KEY, Texto %2, Chave %1, Dia %3, Valor %4, Numero %1)")
            .arg(columnType(engine, ColumnKind::Long), columnType(engine, ColumnKind::Text, 30),
                 columnType(engine, ColumnKind::Date), columnType(engine, ColumnKind::Double)));
    QVERIFY2(created.ok, qPrintable(created.description));
}

SqlStatement insertBrand(qint64 id, const QString& descricao)
{
    // Binds three positional values. NumeroHD takes workstationId(), which lets the two-station
    // test count each station's rows.
    return {"INSERT INTO Marca (MarcaID, Descricao, NumeroHD) VALUES (?, ?, ?)", {id, descricao, workstationId()}};
}

} // namespace

class TestStatements : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before every test function, so session state from one test cannot leak into the
        // next.
        resetSessao();
        // This company name is the title that writeOutcomes expects on every box it shows.
        sessao().nomeEmpresa = QStringLiteral("Empresa Teste Ltda");
        // An empty status message is read back as a single space, which the writeOutcomes checks
        // compare against.
        gfExibirMensagemStatus(QString());
    }

    // The writer shows nothing; the one presenter then shows each outcome
    // once: the success in the status bar, a refusal or an error in one box.
    void writeOutcomes_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("permissao");
        QTest::addColumn<Situacao>("situacao");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("status"); // how the status bar begins
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<int>("beeps");
        // Uses key 2 because the test always stores row 1 first; an allowed insert therefore
        // leaves 2 rows.
        const QString insert = "INSERT INTO Marca (MarcaID, Descricao) VALUES (2, 'nova')";
        // The error row expects this same text at the start of both the box and the status bar.
        const QString erro = "Informe o seguinte erro para a Zelvarin: \rUm campo obrigatório não foi informado.";
        QTest::newRow("insert allowed") << insert << 1 << Situacao::Ok << "" << "Gravação efetuada com êxito. " << 2 << 0;
        QTest::newRow("insert refused") << insert << 0 << Situacao::SemPermissao
                                        << "Gravação de Registros não permitida para este Grupo de Usuários" << " " << 1
                                        << 0;
        QTest::newRow("delete allowed") << "DELETE FROM Marca WHERE MarcaID = 1" << 1 << Situacao::Ok << ""
                                        << "Exclusão efetuada com êxito. " << 0 << 0;
        QTest::newRow("delete refused") << "DELETE FROM Marca WHERE MarcaID = 1" << 0 << Situacao::SemPermissao
                                        << "Exclusão de Registros não permitida para este Grupo de Usuários" << " " << 1
                                        << 0;
        // Descricao is NOT NULL, so this insert fails at the engine. It is the only row that
        // expects a beep.
        QTest::newRow("other error") << "INSERT INTO Marca (MarcaID, Descricao) VALUES (3, NULL)" << 1
                                     << Situacao::Falhou << erro << erro << 1 << 1;
    }
    // Runs in two phases: the writer alone, whose outcome must stay silent, and then the
    // presenter, whose output is checked against the row.
    void writeOutcomes()
    {
        QFETCH(QString, statement);
        QFETCH(int, permissao);
        QFETCH(Situacao, situacao);
        QFETCH(QString, box);
        QFETCH(QString, status);
        QFETCH(int, rowsAfter);
        QFETCH(int, beeps);

        TARVELUNE_OPEN_TEST_DATABASE(test);
        createBrandTable(test.db());
        QVERIFY(test.db().exec(insertBrand(1, "primeira")).ok);
        ScriptedDialogs dialogs;

        // Row 1 ("primeira") is in place before this point, so each row's rowsAfter counts it.
        const Resultado feito = executarGravacao(statement, gravacao(permissao));
        QCOMPARE(feito.situacao, situacao);
        QCOMPARE(countBrands(test.db()), rowsAfter);
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(dialogs.beeps(), 0);
        // The status bar is still the blank that init left, so the writer itself displayed
        // nothing.
        QCOMPARE(currentStatusText(), QStringLiteral(" "));

        // The presenter returns true only for Situacao::Ok in these rows. ehExclusao picks the
        // "Exclusão" wording over the "Gravação" one.
        QCOMPARE(mostrarGravacao(feito, nullptr, nullptr, ehExclusao(statement)), situacao == Situacao::Ok);
        // Refused rows expect the status to begin with " ", so a refusal goes to a box and the
        // status bar keeps its blank.
        QVERIFY2(currentStatusText().startsWith(status), qPrintable(currentStatusText()));
        QCOMPARE(dialogs.beeps(), beeps);
        if (box.isEmpty()) {
            QVERIFY(dialogs.shown().isEmpty());
        } else {
            QCOMPARE(dialogs.shown().size(), 1);
            QVERIFY2(dialogs.last()->text.startsWith(box), qPrintable(dialogs.last()->text));
            QCOMPARE(dialogs.last()->icon, DialogIcon::Error);
            QCOMPARE(dialogs.last()->title, QStringLiteral("Empresa Teste Ltda"));
        }
    }

    // A key taken by another row is told to the insert loop, which retries.
    void aDuplicateKeyIsToldApart()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createBrandTable(test.db());
        QVERIFY(test.db().exec(insertBrand(1, "primeira")).ok);
        ScriptedDialogs dialogs;
        const Resultado feito =
            executarGravacao({"INSERT INTO Marca (MarcaID, Descricao) VALUES (1, 'outra')"}, gravacao(1));
        // Key 1 already exists, so the insert collides on the primary key. The count stays 1.
        QCOMPARE(feito.situacao, Situacao::Duplicado);
        QCOMPARE(countBrands(test.db()), 1);
        QVERIFY(dialogs.shown().isEmpty());
        // Shown, it says why: never an empty box or status bar.
        QVERIFY(!mostrarGravacao(feito));
        // A Duplicado is shown with kRegistroJaExiste as the status text, and mostrarGravacao
        // reports false.
        QCOMPARE(currentStatusText().trimmed(), kRegistroJaExiste);
    }

    void wordingFollowsTheKindOfStatement()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createBrandTable(test.db());
        QVERIFY(test.db().exec(insertBrand(1, "primeira")).ok);
        // "delete" inside a value of an UPDATE is not a deletion.
        const SqlStatement alteracao{"UPDATE Marca SET Descricao = ? WHERE MarcaID = ?", {"DELETE me", 1}};
        QVERIFY(!ehExclusao(alteracao));
        // With read permission only, an UPDATE is refused with the "Gravação" wording, not the
        // "Exclusão" one.
        QCOMPARE(executarGravacao(alteracao, gravacao(0)).mensagem,
                 QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
        QVERIFY(executarGravacao(alteracao, gravacao(1)).ok());
        QCOMPARE(test.db().scalar("SELECT Descricao FROM Marca WHERE MarcaID = 1").toString(), QStringLiteral("DELETE me"));
        // Leading spaces and lowercase still count as a deletion.
        QVERIFY(ehExclusao({"  delete FROM Marca WHERE MarcaID = 1"}));
    }

    void identifiers()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createBrandTable(test.db());
        // On an empty table the next identifier is 1 and the previous one is -1.
        QCOMPARE(gfProximoID(test.db(), "Marca"), qint64(1));
        QCOMPARE(gfIDAnterior(test.db(), "Marca"), qint64(-1));
        QVERIFY(test.db().exec(insertBrand(41, "a")).ok);
        QVERIFY(test.db().exec(insertBrand(-3, "b")).ok);
        // 42 is the highest key (41) plus one, and -4 is the lowest key (-3) minus one.
        QCOMPARE(gfProximoID(test.db(), "Marca"), qint64(42));
        QCOMPARE(gfIDAnterior(test.db(), "Marca"), qint64(-4));
        QVERIFY(test.db().exec("DELETE FROM Marca WHERE MarcaID = 41").ok);
        // After these two statements the only row left has key -1.
        QVERIFY(test.db().exec("UPDATE Marca SET MarcaID = -1 WHERE MarcaID = -3").ok);
        QCOMPARE(gfProximoID(test.db(), "Marca"), qint64(1)); // highest -1: next would be 0, so 1
    }

    void refusedInsertEndsTheLoop()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createBrandTable(test.db());
        ScriptedDialogs dialogs;
        int attempts = 0;
        // Read-only permission: the builder lambda is never called, the id stays 0 and the table
        // stays empty.
        const Resultado result = inserirComNovoID("Marca", [&](qint64 id) {
            ++attempts;
            return insertBrand(id, "negada");
        }, gravacao(0));
        QCOMPARE(result.situacao, Situacao::SemPermissao);
        QCOMPARE(result.mensagem, QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
        QCOMPARE(result.id, qint64(0));
        QCOMPARE(attempts, 0); // refused before anything is built or run
        QCOMPARE(countBrands(test.db()), 0);
    }

    void insertLoopRetriesOnAKeyTakenMeanwhile()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createBrandTable(test.db());
        auto other = test.openAnother();
        QVERIFY(other);
        // SQLite's immediate transaction keeps every other writer out: there
        // the colliding row is written inside the try (and undone with it).
        const bool server = test.db().engine() != Dialect::Sqlite;
        Database& taker = server ? *other : test.db();
        int attempts = 0;
        bool taken = true;
        // Called once per try. Before each of the first two tries returns its statement, the taker
        // inserts a row with that same id, so the loop's own insert collides.
        const Resultado result = inserirComNovoID("Marca", [&](qint64 id) -> SqlStatement {
            // Another workstation takes the same identifier first, twice.
            if (++attempts <= 2)
                taken = taken && taker.exec(insertBrand(id, QStringLiteral("outra %1").arg(id))).ok;
            return insertBrand(id, "minha");
        }, gravacao(1));
        QVERIFY(taken);
        QVERIFY(result.ok());
        QCOMPARE(attempts, 3);
        // On a server, ids 1 and 2 are taken, so the third try gets 3 and the table holds 3 rows.
        // On SQLite each collision is undone with its try, so all three tries use id 1 and one row
        // remains.
        QCOMPARE(result.id, qint64(server ? 3 : 1));
        QCOMPARE(countBrands(test.db()), server ? 3 : 1);
    }

    // A value of a unique column other than the key is no race between
    // workstations: told at once as an existing record, not retried.
    void insertOfARepeatedUniqueValueIsNotRetried()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createBrandTable(test.db());
        // Makes Descricao unique, so this collision is on a column other than the key.
        QVERIFY(test.db().exec("CREATE UNIQUE INDEX IDX_Marca_Descricao ON Marca (Descricao)").ok);
        QVERIFY(test.db().exec(insertBrand(1, "única")).ok);
        ScriptedDialogs dialogs;
        int attempts = 0;
        const Resultado result = inserirComNovoID("Marca", [&](qint64 id) {
            ++attempts;
            return insertBrand(id, "única");
        }, gravacao(1));
        QCOMPARE(result.situacao, Situacao::Duplicado);
        QCOMPARE(result.mensagem, kRegistroJaExiste);
        // A single attempt shows that the loop retries only on key collisions.
        QCOMPARE(attempts, 1);
        QCOMPARE(countBrands(test.db()), 1);
        QVERIFY(!mostrarGravacao(result));
        // Unlike the duplicate from executarGravacao above, which was reported in the status bar,
        // this result is shown in a box with kRegistroJaExiste as its text.
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last()->text, kRegistroJaExiste);
    }

    // Text literals stay literals on every engine, whatever the server's
    // string setting: a backslash before an apostrophe does not end them.
    void textLiteralsCannotBreakOut_data()
    {
        QTest::addColumn<QString>("text");
        // Backslash-then-apostrophe would close an ordinary literal on an engine that treats
        // backslash as an escape.
        QTest::newRow("backslash apostrophe") << QStringLiteral("a\\'); DROP TABLE Marca; --");
        QTest::newRow("trailing backslash") << QStringLiteral("C:\\dados\\");
        QTest::newRow("apostrophes") << QStringLiteral("d'Ávila ''x''");
    }
    void textLiteralsCannotBreakOut()
    {
        QFETCH(QString, text);
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createBrandTable(test.db());
        // With standard_conforming_strings off, PostgreSQL treats backslashes in ordinary literals
        // as escapes, which is the harder case for gfTextoSQL.
        if (test.db().engine() == Dialect::PostgreSql)
            QVERIFY(test.db().exec("SET standard_conforming_strings TO off").ok);
        // The session dialect is set to the open engine before gfTextoSQL builds the literal.
        sessao().dialect = test.db().engine();
        const DbResult inserted = test.db().exec(
            QStringLiteral("INSERT INTO Marca (MarcaID, Descricao) VALUES (1, %1)").arg(gfTextoSQL(text)));
        QVERIFY2(inserted.ok, qPrintable(inserted.description));
        // The text reads back unchanged and the table still holds exactly one row, so no embedded
        // statement ran.
        QCOMPARE(test.db().scalar("SELECT Descricao FROM Marca WHERE MarcaID = 1").toString(), text);
        QCOMPARE(countBrands(test.db()), 1);
    }

    // Each new connection turns the standard string setting on.
    void connectionsUseStandardStrings()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        if (test.db().engine() != Dialect::PostgreSql)
            QSKIP("a PostgreSQL setting");
        QCOMPARE(test.db().scalar("SHOW standard_conforming_strings").toString(), QStringLiteral("on"));
    }

    void twoWorkstationsInsertingAtOnceLoseNoRow()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createBrandTable(test.db());
        ScriptedDialogs dialogs;
        constexpr int perStation = 150;
        // Copied so that each thread opens its own Database with the same parameters instead of
        // sharing the test's connection.
        const ConnectionParameters parameters = test.parameters();

        auto station = [&](const QString& numeroHD, QList<qint64>* ids, QString* failure) {
            // [=] copies numeroHD, the two result pointers and parameters into the thread body.
            // Each thread writes only to its own list and failure string, and those are read only
            // after wait().
            return QThread::create([=] {
                // Makes workstationId() return this station's number, so insertBrand stores "111"
                // or "222" in NumeroHD.
                setWorkstationOverride(numeroHD);
                Database db;
                if (!db.open(parameters)) {
                    *failure = db.openError();
                    return;
                }
                Database::setCurrent(&db);
                for (int i = 0; i < perStation; ++i) {
                    const Resultado r = inserirComNovoID("Marca", [&](qint64 id) {
                        return insertBrand(id, QStringLiteral("%1-%2").arg(numeroHD).arg(i));
                    }, contextoDeTeste(&db));
                    if (!r.ok()) {
                        *failure = r.mensagem + r.detalhe;
                        return;
                    }
                    ids->append(r.id);
                }
                Database::setCurrent(nullptr);
            });
        };
        QList<qint64> idsA, idsB;
        QString failureA, failureB;
        std::unique_ptr<QThread> a(station("111", &idsA, &failureA));
        std::unique_ptr<QThread> b(station("222", &idsB, &failureB));
        a->start();
        b->start();
        // Waits up to 120000 ms, which is two minutes, for each station's 150 inserts.
        QVERIFY(a->wait(120000));
        QVERIFY(b->wait(120000));
        QVERIFY2(failureA.isEmpty(), qPrintable(failureA));
        QVERIFY2(failureB.isEmpty(), qPrintable(failureB));
        QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.texts().join('|')));

        QSet<qint64> all(idsA.begin(), idsA.end());
        all.unite(QSet<qint64>(idsB.begin(), idsB.end()));
        // 300 distinct ids from 300 inserts: no identifier was handed to both stations.
        QCOMPARE(all.size(), 2 * perStation);
        QCOMPARE(countBrands(test.db()), 2 * perStation);
        // Each station's rows are counted by the workstation number it wrote.
        QCOMPARE(test.db().scalar("SELECT COUNT(*) FROM Marca WHERE NumeroHD = '111'").toInt(), perStation);
        QCOMPARE(test.db().scalar("SELECT COUNT(*) FROM Marca WHERE NumeroHD = '222'").toInt(), perStation);
    }

    // What a window left empty reaches the column as Null on every engine;
    // anything else as the value, trimmed where it is a text.
    void nullWritersStoreNullForNothing_data()
    {
        QTest::addColumn<QString>("coluna");
        QTest::addColumn<QVariant>("escrito");
        QTest::addColumn<QString>("lido"); // empty: Null

        QTest::newRow("blank text") << "Texto" << textoOuNulo(QStringLiteral("   ")) << QString();
        QTest::newRow("text, trimmed") << "Texto" << textoOuNulo(QStringLiteral("  Ana  ")) << "Ana";
        // 0 means no record was chosen and becomes Null. Only exactly zero is treated this way, as
        // the next row shows.
        QTest::newRow("no record chosen") << "Chave" << idOuNulo(0) << QString();
        QTest::newRow("a negative identifier is a record") << "Chave" << idOuNulo(-3) << "-3";
        QTest::newRow("no date") << "Dia" << dataOuNula(std::nullopt) << QString();
        // A default-constructed QDate is invalid and becomes Null, just like std::nullopt.
        QTest::newRow("an invalid date") << "Dia" << dataOuNula(QDate()) << QString();
        QTest::newRow("a date") << "Dia" << dataOuNula(QDate(2024, 2, 29)) << "2024-02-29";
        // A Null made from a metatype, here Double, so it carries a type even with no value.
        QTest::newRow("no amount") << "Valor" << nuloDe(QMetaType::Double) << QString();
        QTest::newRow("no number") << "Numero" << valorOuNulo(std::optional<int>()) << QString();
        QTest::newRow("a number") << "Numero" << valorOuNulo(std::optional<int>(12)) << "12";
    }

    void nullWritersStoreNullForNothing()
    {
        QFETCH(QString, coluna);
        QFETCH(QVariant, escrito);
        QFETCH(QString, lido);
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createNullableTable(test.db());
        // A Null keeps its column's type, which every driver binds.
        QVERIFY(escrito.metaType().isValid());
        // The data rows use an empty lido to mean Null, so this ties each row's expectation to the
        // variant itself.
        QCOMPARE(escrito.isNull(), lido.isEmpty());
        const DbResult inserted =
            test.db().exec(SqlStatement(QStringLiteral("INSERT INTO Anotacao (AnotacaoID, %1) VALUES (1, ?)").arg(coluna),
                                        {escrito}));
        QVERIFY2(inserted.ok, qPrintable(inserted.description));
        Rows rows = test.db().query(SqlStatement(
            QStringLiteral("SELECT %1 AS Lido, CASE WHEN %1 IS NULL THEN 1 ELSE 0 END AS Nulo FROM Anotacao").arg(coluna)));
        QVERIFY(rows.next());
        QCOMPARE(rows.value(QStringLiteral("Nulo")).toInt() == 1, lido.isEmpty());
        if (lido.isEmpty())
            return;
        const QVariant valor = rows.value(QStringLiteral("Lido"));
        // Reads the value back with the reader for the column's kind. For example, the date comes
        // back as "2024-02-29" in ISO form.
        if (coluna == QLatin1String("Dia"))
            QCOMPARE(gfNuloData(valor).toString(Qt::ISODate), lido);
        else if (coluna == QLatin1String("Texto"))
            QCOMPARE(gfNuloTexto(valor), lido);
        else
            QCOMPARE(QString::number(gfNuloInteiro(valor)), lido);
    }

    void failedSaveInsideATransactionRollsBackEveryRow()
    {
        TARVELUNE_OPEN_TEST_DATABASE(test);
        createBrandTable(test.db());
        ScriptedDialogs dialogs;
        {
            Transaction transaction(test.db());
            QVERIFY(executarGravacao(insertBrand(1, "um"), gravacao(1)).ok());
            QVERIFY(executarGravacao(insertBrand(2, "dois"), gravacao(1)).ok());
            // A null Descricao violates NOT NULL, so the third write fails after two successful
            // ones.
            QCOMPARE(executarGravacao({"INSERT INTO Marca (MarcaID, Descricao) VALUES (?, ?)", {3, QVariant()}},
                                      gravacao(1))
                         .situacao,
                     Situacao::Falhou);
            // Explicit rollback inside the scope. The count of 0 below shows that the two
            // successful inserts were undone too.
            transaction.rollback();
        }
        QCOMPARE(countBrands(test.db()), 0);
    }
};

// Creates a QCoreApplication without a GUI and runs every private slot as a test. The .moc include
// is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestStatements)
#include "tst_statements.moc"
