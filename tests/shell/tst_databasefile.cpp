// A database file that cannot be used as the company database: each cause has
// its own message with the path, and the file keeps its exact bytes.
#include "support/SchemaFixture.h"

#include "platform/ui/ScriptedDialogs.h"
#include "shell/config/ArquivoBase.h"
#include "shell/config/ConfigFile.h"
#include "shell/startup/ProgramStart.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// Returns an empty array when the path cannot be opened, for example a folder. For comparisons, an
// unreadable path and a zero-byte file therefore look the same.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY returns from this helper when the open fails, and the calling test then goes on. The
// failure is still recorded.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A copy of a real company database (the test template), made in `folder`.
QString companyDatabaseCopy(const QString& folder)
{
    // The copy is named Tarvelune.db, the file that a SQLITE configuration looks for inside
    // CAMINHO_REDE.
    const QString target = QDir(folder).filePath(QStringLiteral("Tarvelune.db"));
    QFile::copy(version68Template().sqliteFile, target);
    return target;
}

// An SQLite file of another program, in the rollback journal mode.
void foreignDatabase(const QString& path)
{
    {
        // Each helper uses its own connection name so it never touches the default connection. The
        // inner block destroys the QSqlDatabase handle before removeDatabase, which Qt needs
        // before it can drop the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("estrangeira"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE Receita (Nome TEXT, Modo TEXT)")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO Receita VALUES ('bolo', 'assar')")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("estrangeira"));
}

// An SQLite file with a header and no table.
void emptyDatabase(const QString& path)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("vazia"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // Setting user_version writes a valid SQLite header, so the file is a real database with
        // no table in it.
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = 7")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("vazia"));
}

// The company's tables with the configuration row gone (a creation stopped half way).
void withoutConfigurationRow(const QString& path)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("incompleta"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // Switching to the DELETE journal mode leaves no -wal file beside the database. Removing
        // only the rows of Configuracao keeps the company tables in place.
        QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode = DELETE")));
        QVERIFY(query.exec(QStringLiteral("DELETE FROM Configuracao")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("incompleta"));
}

} // namespace

// Each slot checks how the start or examinarAberturaBase treats a database file it must not or
// cannot use. It also checks that the file is left untouched.
class TestDatabaseFile : public QObject {
    Q_OBJECT

private slots:
    // Drops the configuration path override so the next test starts from the normal lookup.
    void cleanup() { setConfigFilePath(QString()); }

    void refusedFilesKeepTheirBytes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        // "says" is a fragment that must appear in the reason. Several kinds share one fragment,
        // because they are told apart only by the cause the start reports.
        QTest::newRow("zero bytes") << "zero" << "está vazio (0 bytes) e não é uma base de dados da empresa";
        QTest::newRow("text file") << "text" << "não é uma base de dados.";
        QTest::newRow("random bytes") << "random" << "não é uma base de dados.";
        QTest::newRow("truncated") << "truncated" << "está danificada";
        QTest::newRow("damaged pages") << "damaged" << "está danificada";
        QTest::newRow("foreign database") << "foreign" << "não é uma base de dados da empresa";
        QTest::newRow("database without tables") << "no tables" << "não é uma base de dados da empresa";
        QTest::newRow("company tables without their row") << "incomplete" << "não é uma base de dados da empresa";
        QTest::newRow("a folder") << "folder" << "não é um arquivo de base de dados";
    }
    // Builds the kind of file under the name Tarvelune.db and records its bytes. It then writes a
    // configuration that names the folder and runs the start, which must open the configuration
    // window with a reason giving the path and the fragment. Afterwards the bytes must be
    // unchanged and no -wal file may have appeared.
    void refusedFilesKeepTheirBytes()
    {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const QString arquivo = dir.filePath("Tarvelune.db");
        if (kind == "zero") {
            writeBytes(arquivo, {});
        } else if (kind == "text") {
            writeBytes(arquivo, "CAMINHO_REDE = /dados\r\nisto é um texto\r\n");
        } else if (kind == "random") {
            QByteArray bytes(8192, '\0');
            for (int i = 0; i < bytes.size(); ++i)
                bytes[i] = char((i * 7919 + 13) % 251);
            writeBytes(arquivo, bytes);
        } else if (kind == "truncated") {
            const QByteArray whole = readAll(companyDatabaseCopy(dir.path()));
            // companyDatabaseCopy itself writes to the same Tarvelune.db path. That file is then
            // overwritten with its own first third.
            writeBytes(arquivo, whole.left(whole.size() / 3));
        } else if (kind == "damaged") {
            // A whole number of pages, the header intact, the rest overwritten.
            QByteArray whole = readAll(companyDatabaseCopy(dir.path()));
            // From offset 100 on, every byte becomes 0xA5. The first 100 bytes, the size of the
            // SQLite file header, stay as they were, so the file still looks like a database.
            for (int i = 100; i < whole.size(); ++i)
                whole[i] = char(0xA5);
            writeBytes(arquivo, whole);
        } else if (kind == "foreign") {
            foreignDatabase(arquivo);
        } else if (kind == "no tables") {
            emptyDatabase(arquivo);
        } else if (kind == "incomplete") {
            // The copy is made in place, and its Configuracao rows are deleted afterwards.
            companyDatabaseCopy(dir.path());
            withoutConfigurationRow(arquivo);
        } else {
            QVERIFY(QDir().mkpath(arquivo));
        }
        // A folder has no bytes to compare, so the byte and -wal checks below are skipped for it.
        const QByteArray before = kind == "folder" ? QByteArray() : readAll(arquivo);
        // The lambda writes a configuration naming the temporary folder as CAMINHO_REDE and is
        // called at once to produce the path.
        setConfigFilePath([&] {
            const QString path = dir.filePath("Zelvarin.ocx");
            writeBytes(path, QStringLiteral("CAMINHO_REDE = %1\r\nTIPO_ACESSO = SQLITE\r\n").arg(dir.path()).toUtf8());
            return path;
        }());

        ScriptedDialogs dialogs;
        Database database;
        QString motivo;
        QCOMPARE(conectarBase(database, &motivo), ConnectionOutcome::ConfigurationWindow);
        QVERIFY(!database.isOpen());
        QVERIFY2(motivo.contains(arquivo), qPrintable(motivo));
        QVERIFY2(motivo.contains(says), qPrintable(motivo));
        QVERIFY2(!motivo.contains(QStringLiteral("1.000")), qPrintable(motivo));
        if (kind != "folder") {
            QCOMPARE(readAll(arquivo), before);
            // No -wal file may be left beside the database by the start's examination of it.
            QVERIFY(!QFile::exists(arquivo + "-wal"));
        }
    }

    // Another program's lock: the user is told at once and may try again or cancel.
    void fileInUseByAnotherProgram()
    {
        QTemporaryDir dir;
        // A second connection takes and holds an exclusive lock until ROLLBACK. It uses the DELETE
        // journal mode and exclusive locking mode, begins an exclusive transaction, and runs an
        // update that changes no value.
        const QString arquivo = companyDatabaseCopy(dir.path());
        QSqlDatabase outro = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outro"));
        outro.setDatabaseName(arquivo);
        QVERIFY(outro.open());
        {
            QSqlQuery query(outro);
            QVERIFY(query.exec(QStringLiteral("PRAGMA journal_mode=DELETE")));
            QVERIFY(query.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")));
            QVERIFY(query.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            QVERIFY(query.exec(QStringLiteral("UPDATE Configuracao SET TipoEmpresaID = TipoEmpresaID")));
        }
        // With -1 as the second argument, the free-space check does not refuse the file (compare
        // fullDiskAndReadOnlyFolder). The result here comes from the lock alone.
        const ExameAbertura exame = examinarAberturaBase(arquivo, -1, 100);
        QCOMPARE(exame.situacao, AberturaArquivo::EmUso);
        QVERIFY(exame.mensagem.contains(arquivo));
        QVERIFY(exame.mensagem.contains(QStringLiteral("em uso por outro programa")));

        setConfigFilePath([&] {
            const QString path = dir.filePath("Zelvarin.ocx");
            writeBytes(path, QStringLiteral("CAMINHO_REDE = %1\r\nTIPO_ACESSO = SQLITE\r\n").arg(dir.path()).toUtf8());
            return path;
        }());
        ScriptedDialogs dialogs;
        // Cancel answers the single OK/Cancel dialog, so the start ends instead of trying the file
        // again.
        dialogs.queueAnswer(DialogAnswer::Cancel);
        Database database;
        QCOMPARE(conectarBase(database), ConnectionOutcome::End);
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last()->buttons, DialogButtons::OkCancel);

        {
            QSqlQuery query(outro);
            // Releases the lock, then drops the handle before removeDatabase. The same check now
            // says Pode, so the lock was the only cause.
            QVERIFY(query.exec(QStringLiteral("ROLLBACK")));
        }
        outro.close();
        outro = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("outro"));
        QCOMPARE(examinarAberturaBase(arquivo, -1, 100).situacao, AberturaArquivo::Pode);
    }

    void fullDiskAndReadOnlyFolder()
    {
        QTemporaryDir dir;
        const QString arquivo = companyDatabaseCopy(dir.path());
        // Boundary: one unit below kEspacoMinimoBase is refused as a full disk, and exactly
        // kEspacoMinimoBase passes.
        const ExameAbertura cheio = examinarAberturaBase(arquivo, kEspacoMinimoBase - 1);
        QCOMPARE(cheio.situacao, AberturaArquivo::Recusado);
        QVERIFY(cheio.mensagem.contains(arquivo));
        QVERIFY(cheio.mensagem.contains(QStringLiteral("está cheio")));
        QCOMPARE(examinarAberturaBase(arquivo, kEspacoMinimoBase).situacao, AberturaArquivo::Pode);

        // The superuser ignores folder permissions, so a read-only folder cannot refuse anything
        // in that case.
        if (::geteuid() == 0)
            QSKIP("the administrator may write anywhere: no read-only folder to try");
        // The folder becomes read and execute only for the owner. Write access is restored right
        // after the call and before any comparison, so a failing check cannot leave the temporary
        // folder undeletable.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        const ExameAbertura somenteLeitura = examinarAberturaBase(arquivo, -1);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(somenteLeitura.situacao, AberturaArquivo::Recusado);
        QVERIFY(somenteLeitura.mensagem.contains(QStringLiteral("não pode ser gravada")));
    }
};

// Creates the application object and runs every private slot.
QTEST_MAIN(TestDatabaseFile)
#include "tst_databasefile.moc"
