// The command-line backup and restore, as a scheduled job runs them.
#include "support/SchemaFixture.h"

#include "admin/backup/CopiaBase.h"
#include "common/sql/NullValues.h"
#include "platform/system/Clock.h"
#include "shell/backup/BackupCommands.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QtTest>

#include <atomic>

#include <sqlite3.h>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// Writes the job's configuration as job.ocx in the given folder and returns its path. The path is
// returned even when the file could not be written.
QString escreverConfiguracao(const QString& pasta, const QString& conteudo)
{
    const QString arquivo = QDir(pasta).filePath("job.ocx");
    QFile file(arquivo);
    if (file.open(QIODevice::WriteOnly))
        file.write(conteudo.toUtf8());
    return arquivo;
}

// SHA-256 of the file's whole content, or an empty array when the file cannot be opened.
QByteArray resumo(const QString& arquivo)
{
    QFile file(arquivo);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

} // namespace

class TestComandosBackup : public QObject {
    Q_OBJECT

private slots:
    // A backup can be asked for as "--backup DIR" or as "--backup=DIR". --config alone asks for
    // nothing, and a backup request is not taken as a restore.
    void theOptionsAreRecognised()
    {
        QVERIFY(pedeBackup({"tarvelune", "--backup", "/copias"}));
        QVERIFY(pedeBackup({"tarvelune", "--backup=/copias"}));
        QVERIFY(!pedeBackup({"tarvelune", "--config", "x"}));
        QVERIFY(pedeRestaurar({"tarvelune", "--restaurar", "copia.db"}));
        QVERIFY(!pedeRestaurar({"tarvelune", "--backup", "/copias"}));
    }

    // 3000 brands are committed first. A second connection then keeps inserting from id 100000
    // while the job copies, and the copy must hold all 3000 plus at least the 10 rows committed
    // before the job started.
    void aScheduledBackupWhileAnotherWorkstationWrites()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        {
            // All 3000 inserts are committed together, before the writer or the job starts.
            Transaction t(db.db());
            for (int i = 1; i <= 3000; ++i)
                QVERIFY(db.db().exec(SqlStatement("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID)"
                                                  " VALUES (?, 'antes', 7)", {i})).ok);
            QVERIFY(t.commit());
        }
        // The working date (8 March) and the fixed clock (10 March, 22:45) differ on purpose. The
        // expected name Tarvelune08032024_224500.db takes its date from the working date and its
        // time from the clock.
        QVERIFY(db.db().exec(SqlStatement("UPDATE Configuracao SET DataJornada = ?", {QDate(2024, 3, 8)})).ok);
        const QString copias = QDir(db.folder()).filePath("copias");
        QVERIFY(QDir().mkpath(copias));
        const QString configuracao = escreverConfiguracao(
            db.folder(), QStringLiteral("CAMINHO_REDE=%1\nTIPO_ACESSO=SQLITE\n").arg(db.folder()));
        FixedClock relogio(QDateTime(QDate(2024, 3, 10), QTime(22, 45)));
        installClock(&relogio);

        std::atomic<bool> parar{false};
        std::atomic<int> gravadas{0};
        const ConnectionParameters parametros = db.parameters();
        // Counts only the inserts that succeed. Any that fail are simply not counted, and the
        // thread stops when parar is set.
        QThread* escritor = QThread::create([&] {
            Database outra;
            if (!outra.open(parametros))
                return;
            for (qint64 id = 100000; !parar; ++id)
                if (outra.exec(SqlStatement("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID)"
                                            " VALUES (?, 'durante', 7)", {id})).ok)
                    ++gravadas;
            outra.close();
        });
        escritor->start();
        // Waits up to 5 seconds for at least 10 committed rows, so that the copy has writer rows
        // that it must contain.
        QDeadlineTimer prazo(5000);
        while (gravadas < 10 && !prazo.hasExpired())
            QThread::msleep(1);

        // The job runs in this thread while the writer keeps inserting. The writer is stopped and
        // joined only after the job has returned.
        const int saida = executarBackup({"tarvelune", "--backup", copias, "--config", configuracao});
        parar = true;
        escritor->wait();
        delete escritor;
        installClock(nullptr);
        QCOMPARE(saida, 0);

        const QString copia = QDir(copias).filePath("Tarvelune08032024_224500.db");
        const admin::BaseVerificada verificada = admin::verificarBase(copia);
        QVERIFY2(verificada.resultado.ok(), qPrintable(verificada.resultado.mensagem));
        Database aberta;
        QVERIFY(aberta.open(ConnectionParameters{Dialect::Sqlite, copia, {}, -1, {}, {}, {}, {}}));
        QCOMPARE(gfNuloInteiro(aberta.scalar("SELECT COUNT(*) FROM Marca WHERE MarcaID <= 3000")), qint64(3000));
        QVERIFY(gfNuloInteiro(aberta.scalar("SELECT COUNT(*) FROM Marca WHERE MarcaID >= 100000")) >= 10);
        aberta.close();
        // Only the finished copy is in the folder, with no hidden or partial file beside it.
        QCOMPARE(QDir(copias).entryList(QDir::Files | QDir::Hidden), QStringList{"Tarvelune08032024_224500.db"});
    }

    void failuresEndWithAnErrorStatus_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("server configuration") << "server";
        QTest::newRow("missing folder") << "folder";
        QTest::newRow("missing configuration") << "config";
    }
    // A server configuration, a backup folder that does not exist, and a configuration file that
    // does not exist each end with exit status 1.
    void failuresEndWithAnErrorStatus()
    {
        QFETCH(QString, caso);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QString configuracao = escreverConfiguracao(
            db.folder(), caso == u"server" ? QStringLiteral("TIPO_ACESSO=POSTGRESQL\nSERVIDOR=localhost\n")
                                           : QStringLiteral("CAMINHO_REDE=%1\nTIPO_ACESSO=SQLITE\n").arg(db.folder()));
        // Appending this suffix points --config at a file that was never written.
        if (caso == u"config")
            configuracao += QStringLiteral(".nao-existe");
        const QString pasta = caso == u"folder" ? QDir(db.folder()).filePath("nao-existe") : db.folder();
        QCOMPARE(executarBackup({"tarvelune", "--backup", pasta, "--config", configuracao}), 1);
    }

    // A job that meets the database locked by another program ends after its
    // wait, with the error status and nothing written.
    void aLockedDatabaseEndsTheJobAfterItsWait()
    {
        // Another program holds an exclusive lock on the file. With a one-unit wait the job gives
        // up with status 1 and writes nothing.
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const QString base = db.parameters().sqliteFile;
        // The test's own connection is closed, so that only the raw handle below holds the file.
        db.db().close();
        const QString configuracao = escreverConfiguracao(
            db.folder(), QStringLiteral("CAMINHO_REDE=%1\nTIPO_ACESSO=SQLITE\n").arg(db.folder()));
        const QString copias = QDir(db.folder()).filePath("copias");
        QVERIFY(QDir().mkpath(copias));
        sqlite3* outro = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(base).constData(), &outro), SQLITE_OK);
        // Exclusive locking mode plus BEGIN EXCLUSIVE and a read makes this handle take the lock
        // and keep it until the ROLLBACK.
        QCOMPARE(sqlite3_exec(outro, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT 1 FROM Pessoa",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        const int saida = executarBackup({"tarvelune", "--backup", copias, "--config", configuracao, "--espera", "1"});
        sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(outro);
        QCOMPARE(saida, 1);
        QVERIFY(QDir(copias).entryList(QDir::Files | QDir::Hidden).isEmpty());
        // A wait given as "nunca" ends with status 2, which is kept apart from status 1 for a
        // failed backup.
        QCOMPARE(executarBackup({"tarvelune", "--backup", copias, "--config", configuracao, "--espera", "nunca"}), 2);
    }

    void restoreFromTheCommandLine_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<int>("saida");
        QTest::newRow("sound copy") << "sound" << 0;
        QTest::newRow("damaged copy") << "damaged" << 1;
        QTest::newRow("newer schema") << "newer" << 1;
    }
    // The copy is taken, then a brand is added to the live database. A successful restore
    // therefore leaves 0 brands, and a refused one leaves 1 and an unchanged file.
    void restoreFromTheCommandLine()
    {
        QFETCH(QString, caso);
        QFETCH(int, saida);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QString copia;
        // Only the copy carries version 70, because the live database is set back to 68 right
        // after the copy is taken.
        if (caso == u"newer")
            QVERIFY(db.db().exec("UPDATE Configuracao SET Versao = 70").ok);
        QVERIFY(admin::copiarBase(db.db(), db.folder(), QDate(2024, 3, 9), QTime(18, 0), &copia).ok());
        QVERIFY(db.db().exec("UPDATE Configuracao SET Versao = 68").ok);
        QVERIFY(db.db().exec("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (1, 'depois', 7)").ok);
        // Overwrites the start of the copy, so it is no longer a database the check accepts.
        if (caso == u"damaged") {
            QFile file(copia);
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.seek(0);
            file.write("isto não é mais uma base");
        }
        const QString base = db.parameters().sqliteFile;
        db.db().close();
        // Hash of the closed database, taken before the restore so that a refusal can be shown to
        // leave it untouched.
        const QByteArray antes = resumo(base);
        const QString configuracao = escreverConfiguracao(
            db.folder(), QStringLiteral("CAMINHO_REDE=%1\nTIPO_ACESSO=SQLITE\n").arg(db.folder()));

        QCOMPARE(executarRestaurar({"tarvelune", "--restaurar", copia, "--config", configuracao}), saida);
        if (saida != 0)
            QCOMPARE(resumo(base), antes);
        Database depois;
        QVERIFY(depois.open(db.parameters()));
        QCOMPARE(gfNuloInteiro(depois.scalar("SELECT COUNT(*) FROM Marca")), saida == 0 ? qint64(0) : qint64(1));
        depois.close();
    }
};

QTEST_MAIN(TestComandosBackup)
#include "tst_comandosbackup.moc"
