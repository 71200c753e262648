// Backups of the embedded database taken while another workstation writes,
// their check, and restoring a copy in place of the database.
#include "support/SchemaFixture.h"

#include "admin/backup/CopiaBase.h"
#include "admin/backup/Restauracao.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "platform/system/PartialFile.h"
#include "schema/upgrade/BackupCopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <atomic>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace tarvelune;
using namespace tarvelune::admin;
using namespace tarvelune::test;

namespace {

// With these long names, 20000 rows make the database big enough that a copy takes several steps,
// and big enough for the over-200000-byte requirement of the damaged case.
constexpr int kLinhasAntes = 20000;
// Writer ids start far above kLinhasAntes, so the counts by id range keep the two sets of rows
// apart.
constexpr qint64 kPrimeiroDoEscritor = 1000000;

// All rows go in one transaction. The function returns false at the first failed insert, before
// committing.
bool preencher(Database& db)
{
    Transaction transacao(db);
    for (int i = 1; i <= kLinhasAntes; ++i) {
        if (!db.exec(SqlStatement("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (?, ?, 7)",
                                  {i, QStringLiteral("Marca número %1 com um nome comprido").arg(i)}))
                 .ok)
            return false;
    }
    return transacao.commit();
}

// Another workstation: inserts one brand per transaction until told to stop.
class Escritor : public QThread {
public:
    // parar is read before every insert, gravadas counts committed rows, and falhou is set when
    // opening or any insert fails, which also ends the thread.
    explicit Escritor(ConnectionParameters parametros) : m_parametros(std::move(parametros)) {}
    std::atomic<bool> parar{false};
    std::atomic<int> gravadas{0};
    std::atomic<bool> falhou{false};

protected:
    // Each insert commits on its own, with ids rising by one from kPrimeiroDoEscritor. Any moment
    // of the database therefore holds an unbroken run of writer ids, which lerConteudo checks.
    void run() override
    {
        Database db;
        if (!db.open(m_parametros)) {
            falhou = true;
            return;
        }
        for (qint64 id = kPrimeiroDoEscritor; !parar; ++id) {
            if (!db.exec(SqlStatement("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (?, 'w', 7)",
                                      {id}))
                     .ok) {
                falhou = true;
                return;
            }
            ++gravadas;
        }
        db.close();
    }

private:
    ConnectionParameters m_parametros;
};

// The brands of a copy: how many were there before, and whether the
// writer's rows form an unbroken run (one moment, not a mixture).
struct Conteudo {
    // All three fields stay at -1 when the copy cannot be opened.
    qint64 antes = -1;
    qint64 doEscritor = -1;
    qint64 maiorDoEscritor = -1;
};

// Counts the rows below and from kPrimeiroDoEscritor and finds the highest writer id. For example,
// doEscritor 12 together with maiorDoEscritor 1000011 means ids 1000000 to 1000011 are all
// present, with no gap.
Conteudo lerConteudo(const QString& arquivo)
{
    Conteudo conteudo;
    Database copia;
    if (!copia.open(ConnectionParameters{Dialect::Sqlite, arquivo, {}, -1, {}, {}, {}, {}}))
        return conteudo;
    conteudo.antes = gfNuloInteiro(copia.scalar(SqlStatement("SELECT COUNT(*) FROM Marca WHERE MarcaID < ?",
                                                             {kPrimeiroDoEscritor})));
    conteudo.doEscritor = gfNuloInteiro(copia.scalar(
        SqlStatement("SELECT COUNT(*) FROM Marca WHERE MarcaID >= ?", {kPrimeiroDoEscritor})));
    conteudo.maiorDoEscritor = gfNuloInteiro(copia.scalar(
        SqlStatement("SELECT MAX(MarcaID) FROM Marca WHERE MarcaID >= ?", {kPrimeiroDoEscritor})));
    copia.close();
    return conteudo;
}

QByteArray resumo(const QString& arquivo)
{
    QFile file(arquivo);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Waits until the writer has committed at least `quantas` more rows.
void esperarEscritor(const Escritor& escritor, int desde, int quantas = 1)
{
    // Gives up after 5 seconds, or at once when the writer has failed. For example, desde 7 and
    // quantas 3 waits until gravadas reaches 10.
    QDeadlineTimer prazo(5000);
    while (escritor.gravadas < desde + quantas && !prazo.hasExpired() && !escritor.falhou)
        QThread::msleep(1);
}

} // namespace

class TestCopiaBase : public QObject {
    Q_OBJECT

private slots:
    // The name is the base name, the working date as ddMMyyyy, an underscore and the time as
    // hhmmss. A count of 2 or more adds _N before .db, and a root folder gives no doubled slash.
    void theFileNameCarriesTheWorkingDateAndTheClockTime()
    {
        QCOMPARE(nomeArquivoBackup("/copias", QDate(2008, 12, 5), QTime(14, 30, 59)),
                 QStringLiteral("/copias/Tarvelune05122008_143059.db"));
        QCOMPARE(nomeArquivoBackup("/", QDate(2024, 1, 31), QTime(0, 5)), QStringLiteral("/Tarvelune31012024_000500.db"));
        QCOMPARE(nomeArquivoBackup("/copias", QDate(2008, 12, 5), QTime(14, 30, 59), 2),
                 QStringLiteral("/copias/Tarvelune05122008_143059_2.db"));
    }

    void aBackupTakenWhileAnotherWorkstationWritesIsOneSoundMoment()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(preencher(db.db()));
        Escritor escritor(db.parameters());
        escritor.start();
        // At least 5 writer rows are committed before the copy begins, so the copy must contain
        // some writer rows.
        esperarEscritor(escritor, 0, 5);

        QString destino;
        int passos = 0;
        int ultimoFeito = 0;
        int total = 0;
        // Every step of the copy lets the writer commit more rows first.
        const Resultado r = copiarBase(db.db(), db.folder(), QDate(2024, 3, 10), QTime(9, 0), &destino,
                                       [&](int feitas, int paginas) {
                                           ++passos;
                                           ultimoFeito = feitas;
                                           total = paginas;
                                           // Every progress call blocks until 3 more writer rows
                                           // are committed, so the database changes between steps.
                                           // A copy that took its steps from different moments
                                           // would leave a gap in the writer's ids.
                                           esperarEscritor(escritor, escritor.gravadas, 3);
                                       });
        const int gravadasDepois = escritor.gravadas;
        escritor.parar = true;
        escritor.wait();
        QVERIFY(!escritor.falhou);
        QVERIFY2(r.ok(), qPrintable(r.mensagem));
        // A single step would never let the writer change the database in the middle of the copy.
        QVERIFY2(passos > 1, "the copy should take several steps");
        // The last progress report covers every page.
        QCOMPARE(ultimoFeito, total);

        const BaseVerificada verificada = verificarBase(destino);
        QVERIFY2(verificada.resultado.ok(), qPrintable(verificada.resultado.mensagem));
        QCOMPARE(verificada.versao, 68);
        const Conteudo conteudo = lerConteudo(destino);
        QCOMPARE(conteudo.antes, qint64(kLinhasAntes));
        // The copy holds at least the 5 rows from before the copy and fewer than all rows
        // committed by its end, and its writer ids run without a gap from kPrimeiroDoEscritor.
        QVERIFY(conteudo.doEscritor >= 5);
        QVERIFY(conteudo.doEscritor < gravadasDepois);
        QCOMPARE(conteudo.maiorDoEscritor, kPrimeiroDoEscritor + conteudo.doEscritor - 1);
        // Nothing is left beside it but the copy and the database itself.
        const QStringList sobras = QDir(db.folder()).entryList({"*parcial*"}, QDir::Files | QDir::Hidden);
        QVERIFY2(sobras.isEmpty(), qPrintable(sobras.join(", ")));
    }

    // Backups of one second take names of their own; none replaces another.
    void backupsOfTheSameSecondKeepEachOther()
    {
        // The plain name for 14:30:15 is already taken, so the next two backups of that same
        // second become _2 and _3, and the existing file keeps its content.
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const QString pasta = QDir(db.folder()).filePath("copias");
        QVERIFY(QDir().mkpath(pasta));
        const QString ocupado = nomeArquivoBackup(pasta, QDate(2008, 12, 5), QTime(14, 30, 15));
        QFile antigo(ocupado);
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.write("copia antiga");
        antigo.close();

        QString segunda;
        QString terceira;
        QVERIFY(copiarBase(db.db(), pasta, QDate(2008, 12, 5), QTime(14, 30, 15), &segunda).ok());
        QVERIFY(copiarBase(db.db(), pasta, QDate(2008, 12, 5), QTime(14, 30, 15), &terceira).ok());
        QCOMPARE(segunda, nomeArquivoBackup(pasta, QDate(2008, 12, 5), QTime(14, 30, 15), 2));
        QCOMPARE(terceira, nomeArquivoBackup(pasta, QDate(2008, 12, 5), QTime(14, 30, 15), 3));
        QCOMPARE(resumo(ocupado), QCryptographicHash::hash("copia antiga", QCryptographicHash::Sha256));
        QVERIFY(verificarBase(segunda).resultado.ok());
        QVERIFY(verificarBase(terceira).resultado.ok());

        // A folder that does not exist is refused (Recusado) with a message saying so, and not
        // reported as a failure.
        const Resultado semPasta =
            copiarBase(db.db(), QDir(db.folder()).filePath("nao-existe"), QDate(2008, 12, 5), QTime(14, 30), nullptr);
        QCOMPARE(semPasta.situacao, Situacao::Recusado);
        QVERIFY(semPasta.mensagem.contains("não existe"));
    }

    // A backup named into what is no folder says what it is.
    void aBackupIntoWhatIsNoFolderSaysSo()
    {
        // The target given is the database file itself, which is not a folder, and the message
        // says so.
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const Resultado r = copiarBase(db.db(), db.parameters().sqliteFile, QDate(2024, 3, 9), QTime(18, 0), nullptr);
        QCOMPARE(r.situacao, Situacao::Recusado);
        QVERIFY2(r.mensagem.contains("não é uma pasta"), qPrintable(r.mensagem));
    }

    // A damaged database is what a restore is for: it is kept as it was and
    // replaced, though the engine cannot hold it.
    void restoreReplacesADamagedDatabase()
    {
        // The brand exists before the copy is taken, so the restored database must contain it.
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(db.db().exec("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (1, 'na copia', 7)").ok);
        const QString copia = copiaDe(db.db());
        const QString base = db.parameters().sqliteFile;
        db.db().close();
        // The real files are removed and replaced by a garbage main file and a garbage -wal file.
        removeSqliteFiles(base);
        for (const char* sufixo : {"", "-wal"}) {
            QFile estragada(base + sufixo);
            QVERIFY(estragada.open(QIODevice::WriteOnly));
            estragada.write(QByteArray(8192, '\x5a'));
        }
        const Resultado r = restaurarBase(copia, base, 68, QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        QVERIFY2(r.ok(), qPrintable(r.mensagem));
        // Its WAL file goes with the kept database, not into the restored one.
        QVERIFY(!QFile::exists(base + "-wal"));
        QCOMPARE(contarMarcas(base), qint64(1));
        const QByteArray lixo = QCryptographicHash::hash(QByteArray(8192, '\x5a'), QCryptographicHash::Sha256);
        // On success r.mensagem is the path of the kept database. The kept file and its -wal both
        // hold exactly the garbage that was written.
        QCOMPARE(resumo(r.mensagem), lixo);
        QCOMPARE(resumo(r.mensagem + "-wal"), lixo);
    }

    // The partial file of a backup that was stopped (its writer is gone) is
    // removed by the next backup into the folder; one being written stays.
    void theNextBackupRemovesWhatAStoppedOneLeft()
    {
        // A stopped backup leaves a hidden .parcial file with a -journal beside it. A PartialFile
        // kept alive here stands for a backup still being written, with its .trava.
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const QString pasta = QDir(db.folder()).filePath("copias");
        QVERIFY(QDir().mkpath(pasta));
        const QString parada = QDir(pasta).filePath(".Tarvelune05122008_143015.db.0123456789abcdef.parcial");
        QVERIFY(QFile::copy(db.parameters().sqliteFile, parada));
        QFile journal(parada + "-journal");
        QVERIFY(journal.open(QIODevice::WriteOnly));
        journal.close();
        PartialFile emAndamento(QDir(pasta).filePath("Tarvelune05122008_143016.db"));
        QVERIFY(emAndamento.ok());

        QString copia;
        QVERIFY(copiarBase(db.db(), pasta, QDate(2008, 12, 5), QTime(14, 31), &copia).ok());
        // After the backup only three files remain: the one in progress, its .trava and the new
        // copy. The stopped file and its journal are gone.
        QCOMPARE(QDir(pasta).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QFileInfo(emAndamento.path()).fileName(),
                              QFileInfo(emAndamento.path()).fileName() + ".trava", QFileInfo(copia).fileName()}));
    }

    // Another program holds the database locked: the backup waits its time
    // and says so, instead of waiting for ever.
    void aBackupOfALockedDatabaseGivesUpAfterItsWait()
    {
        // The database is closed by the test and then held with an exclusive lock by a raw handle,
        // in the same way as the command-line test.
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const QString base = db.parameters().sqliteFile;
        db.db().close();
        sqlite3* outro = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(base).constData(), &outro), SQLITE_OK);
        QCOMPARE(sqlite3_exec(outro, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT 1 FROM Pessoa",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        const QString pasta = QDir(db.folder()).filePath("copias");
        QVERIFY(QDir().mkpath(pasta));
        QString copia;
        const Resultado r = copiarArquivoBase(base, pasta, QDateTime(QDate(2024, 3, 10), QTime(9, 0)), &copia, 300);
        sqlite3_exec(outro, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(outro);
        // A lock is reported as Falhou, not Recusado, in the program's own words, and nothing is
        // written into the folder.
        QCOMPARE(r.situacao, Situacao::Falhou);
        QVERIFY2(r.mensagem.contains("bloqueada por outro programa"), qPrintable(r.mensagem));
        QVERIFY(!r.mensagem.contains("locked"));
        QVERIFY(QDir(pasta).entryList(QDir::Files | QDir::Hidden).isEmpty());

        // Free again: the same copy is taken.
        QVERIFY(copiarArquivoBase(base, pasta, QDateTime(QDate(2024, 3, 10), QTime(9, 0)), &copia, 300).ok());
        QVERIFY(verificarBase(copia).resultado.ok());
    }

    void theCheckRefusesWhatIsNotASoundCompanyDatabase_data()
    {
        QTest::addColumn<QString>("estrago");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("missing") << "missing" << "não existe";
        QTest::newRow("text file") << "text" << "não é uma base de dados válida";
        QTest::newRow("damaged pages") << "damaged" << "danificada";
        QTest::newRow("another database") << "other" << "não é uma base de dados de empresa";
        QTest::newRow("a folder") << "folder" << "é uma pasta";
        QTest::newRow("a pipe") << "fifo" << "não é um arquivo comum";
        QTest::newRow("a device") << "device" << "não é um arquivo comum";
    }
    void theCheckRefusesWhatIsNotASoundCompanyDatabase()
    {
        QFETCH(QString, estrago);
        QFETCH(QString, motivo);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // The device case checks /dev/zero itself. Every other case builds suspeito.db in the test
        // folder.
        const QString arquivo = estrago == u"device" ? QStringLiteral("/dev/zero") : QDir(db.folder()).filePath("suspeito.db");
        fazerEstrago(db, arquivo, estrago);
        const BaseVerificada verificada = verificarBase(arquivo);
        QCOMPARE(verificada.resultado.situacao, Situacao::Recusado);
        QVERIFY2(verificada.resultado.mensagem.contains(motivo), qPrintable(verificada.resultado.mensagem));
        // The engine's own (English) words stay in the log.
        QVERIFY2(!verificada.resultado.mensagem.contains("database"), qPrintable(verificada.resultado.mensagem));
    }

    void restoreRefusesABadCopyAndChangesNothing_data()
    {
        QTest::addColumn<QString>("estrago");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("damaged") << "damaged" << "danificada";
        QTest::newRow("newer schema") << "newer" << "mais nova";
        QTest::newRow("not a database") << "text" << "não é uma base de dados válida";
        QTest::newRow("a folder") << "folder" << "é uma pasta";
        QTest::newRow("a pipe, which is never read") << "fifo" << "não é um arquivo comum";
    }
    void restoreRefusesABadCopyAndChangesNothing()
    {
        QFETCH(QString, estrago);
        QFETCH(QString, motivo);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const QString copia = QDir(db.folder()).filePath("copia.db");
        fazerEstrago(db, copia, estrago);
        const QString base = db.parameters().sqliteFile;
        db.db().close();
        // The database's hash and the folder's file list are taken before the restore. A refusal
        // must leave both exactly as they were.
        const QByteArray antes = resumo(base);
        const QStringList arquivosAntes = QDir(db.folder()).entryList(QDir::Files | QDir::Hidden);

        const Resultado r = restaurarBase(copia, base, 68, QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        QCOMPARE(r.situacao, Situacao::Recusado);
        QVERIFY2(r.mensagem.contains(motivo), qPrintable(r.mensagem));
        QCOMPARE(resumo(base), antes);
        // A refusal also leaves no new file in the folder.
        QCOMPARE(QDir(db.folder()).entryList(QDir::Files | QDir::Hidden).join(", "), arquivosAntes.join(", "));
    }

    void restoreRefusesWhileTheDatabaseIsOpenElsewhere()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const QString copia = copiaDe(db.db());
        QVERIFY(!copia.isEmpty());
        const QString base = db.parameters().sqliteFile;
        // The test's own connection is the other user.
        QVERIFY(db.db().scalar("SELECT COUNT(*) FROM Pessoa").isValid());
        const Resultado r = restaurarBase(copia, base, 68, QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        QCOMPARE(r.situacao, Situacao::Recusado);
        QVERIFY(r.mensagem.contains("sendo utilizada por outro usuário"));
        // The refused restore leaves that connection able to write.
        QVERIFY(db.db().exec("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (1, 'ainda', 7)").ok);
    }

    void restorePutsTheCopyInPlaceAndKeepsTheReplacedFile()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QString copia;
        QString base;
        QVERIFY(copiaComUmaMarcaBaseComDuas(db, copia, base));

        const QDateTime agora(QDate(2024, 3, 10), QTime(9, 15, 30));
        // The name the replaced database is expected to be kept under, for this moment.
        const QString guardada = nomeBaseSubstituida(base, agora);
        const Resultado r = restaurarBase(copia, base, 68, agora);
        QVERIFY2(r.ok(), qPrintable(r.mensagem));
        // On success r.mensagem is the kept database's path. The copy stays where it was, the
        // database now holds 1 brand, and the kept file still holds 2.
        QCOMPARE(r.mensagem, guardada);
        QVERIFY(QFile::exists(r.mensagem));
        QVERIFY(QFile::exists(copia));
        QCOMPARE(contarMarcas(base), qint64(1));
        QCOMPARE(contarMarcas(r.mensagem), qint64(2));
    }

    // Two restores of one second keep both databases they replaced.
    void twoRestoresOfTheSameSecondKeepBothReplacedDatabases()
    {
        // Between the two restores a brand 3 is written, so the two kept files can be told apart
        // by their contents. The second kept file takes the _2 name.
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QString copia;
        QString base;
        QVERIFY(copiaComUmaMarcaBaseComDuas(db, copia, base));
        const QDateTime agora(QDate(2024, 3, 10), QTime(9, 15, 30));

        const Resultado primeira = restaurarBase(copia, base, 68, agora);
        QVERIFY2(primeira.ok(), qPrintable(primeira.mensagem));
        {
            Database aberta;
            QVERIFY(aberta.open(db.parameters()));
            QVERIFY(aberta.exec("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (3, 'segunda', 7)").ok);
        }
        const Resultado segunda = restaurarBase(copia, base, 68, agora);
        QVERIFY2(segunda.ok(), qPrintable(segunda.mensagem));
        QVERIFY(primeira.mensagem != segunda.mensagem);
        QVERIFY(segunda.mensagem.endsWith("_2.db"));
        QCOMPARE(marcas(primeira.mensagem), QStringLiteral("1,2"));
        QCOMPARE(marcas(segunda.mensagem), QStringLiteral("1,3"));
        QCOMPARE(marcas(base), QStringLiteral("1"));
    }

    // The database, its backups, the database a restore keeps and the copy
    // an upgrade makes are the owner's only, whatever the umask: they hold
    // the users' password hashes.
    void copiesAreTheOwnersOnlyWhateverTheUmask_data()
    {
        // The umask values 000, 022 and 002 would otherwise leave the new files readable by
        // others.
        QTest::addColumn<int>("mascara");
        QTest::newRow("umask 000") << 0;
        QTest::newRow("umask 022") << 022;
        QTest::newRow("umask 002") << 02;
    }
    void copiesAreTheOwnersOnlyWhateverTheUmask()
    {
        QFETCH(int, mascara);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // The umask is changed around every file-creating call and restored before the checks, so
        // a failing check cannot leave it changed.
        const mode_t antes = ::umask(mode_t(mascara));
        QString backup;
        const Resultado copiada = copiarBase(db.db(), db.folder(), QDate(2024, 3, 9), QTime(18, 0), &backup);
        const QString atualizacao = QDir(db.folder()).filePath("Cópia de Tarvelune 1067.db");
        QString erro;
        const bool copiadaAntesDaAtualizacao = copiarBaseAberta(db.db(), atualizacao, erro);
        const QString base = db.parameters().sqliteFile;
        db.db().close();
        const Resultado restaurada = restaurarBase(backup, base, 68, QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        ::umask(antes);
        QVERIFY2(copiada.ok(), qPrintable(copiada.mensagem));
        QVERIFY2(copiadaAntesDaAtualizacao, qPrintable(erro));
        QVERIFY2(restaurada.ok(), qPrintable(restaurada.mensagem));
        // The backup, the pre-upgrade copy, the restored database and the kept database each end
        // with mode 600.
        for (const QString& arquivo : {backup, atualizacao, base, restaurada.mensagem})
            QCOMPARE(QStringLiteral("%1 %2").arg(QFileInfo(arquivo).fileName()).arg(modo(arquivo), 0, 8),
                     QStringLiteral("%1 600").arg(QFileInfo(arquivo).fileName()));
    }

    // A copy made of the files of a database in use: its last commits are in
    // its WAL file, not in the main file yet. The restore brings them, and
    // the copy itself is left as it was.
    void restoreBringsTheCommitsACopyHoldsInItsWalFile()
    {
        // The brand is committed only into the -wal file. Both files are copied as they are, then
        // the brand is deleted from the live database, so the restored database can get the brand
        // only from the copy's -wal.
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const QString base = db.parameters().sqliteFile;
        QVERIFY(db.db().exec("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (1, 'no wal', 7)").ok);
        QVERIFY(QFileInfo(base + "-wal").size() > 0);
        const QString copia = QDir(db.folder()).filePath("copia.db");
        QVERIFY(QFile::copy(base, copia));
        QVERIFY(QFile::copy(base + "-wal", copia + "-wal"));
        QVERIFY(db.db().exec("DELETE FROM Marca").ok);
        db.db().close();
        const QByteArray copiaAntes = resumo(copia);
        const QByteArray walAntes = resumo(copia + "-wal");

        const Resultado r = restaurarBase(copia, base, 68, QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        QVERIFY2(r.ok(), qPrintable(r.mensagem));
        QCOMPARE(contarMarcas(base), qint64(1));
        // The copy and its -wal keep their hashes, so the restore reads them without changing
        // them.
        QCOMPARE(resumo(copia), copiaAntes);
        QCOMPARE(resumo(copia + "-wal"), walAntes);
    }

    // The restore is stopped (SIGKILL) at each of its moments: the database's
    // name shows a sound database all along, the old one or the copy, and the
    // next start settles what was left.
    void aRestoreStoppedAtAnyMomentLeavesALiveDatabase_data()
    {
        // When stopped at preparada or guardada, the database's name still shows the old database
        // with 2 brands and nothing is kept aside. At no-lugar it shows the copy with 1 brand, and
        // the old database is kept.
        QTest::addColumn<QString>("etapa");
        QTest::addColumn<qint64>("marcasDepois");
        QTest::addColumn<bool>("anteriorGuardada");
        QTest::newRow("copy prepared") << "preparada" << qint64(2) << false;
        QTest::newRow("between keeping the old one and the swap") << "guardada" << qint64(2) << false;
        QTest::newRow("copy in place") << "no-lugar" << qint64(1) << true;
    }
    void aRestoreStoppedAtAnyMomentLeavesALiveDatabase()
    {
        QFETCH(QString, etapa);
        QFETCH(qint64, marcasDepois);
        QFETCH(bool, anteriorGuardada);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QString copia;
        QString base;
        QVERIFY(copiaComUmaMarcaBaseComDuas(db, copia, base));

        QProcess restauracao;
        // The helper process kills itself with SIGKILL at the chosen step, so it always ends in
        // CrashExit.
        restauracao.start(QStringLiteral(RESTAURACAO_INTERROMPIDA), {copia, base, etapa});
        QVERIFY(restauracao.waitForFinished(60000));
        QCOMPARE(restauracao.exitStatus(), QProcess::CrashExit);
        // A .restauracao file is left behind at every step after preparada.
        QVERIFY(QFile::exists(base + ".restauracao") || etapa == u"preparada");

        // Sound at once, before anything settles it.
        QVERIFY2(verificarBase(base).resultado.ok(), qPrintable(verificarBase(base).resultado.mensagem));
        QCOMPARE(contarMarcas(base), marcasDepois);

        // The call that settles a stopped restore. Its message says whether the copy was kept or
        // the restore was undone.
        const QString retomada = retomarRestauracaoInterrompida(base);
        if (etapa != u"preparada")
            QVERIFY2(retomada.contains(anteriorGuardada ? "é a da cópia restaurada" : "foi desfeita"),
                     qPrintable(retomada));
        QCOMPARE(contarMarcas(base), marcasDepois);
        // After it has settled, no partial, .restauracao or .trava file is left. A second call
        // finds nothing to do and returns an empty string.
        const QStringList sobras =
            QDir(db.folder()).entryList({"*parcial*", "*.restauracao", "*.trava"}, QDir::Files | QDir::Hidden);
        QVERIFY2(sobras.isEmpty(), qPrintable(sobras.join(", ")));
        const QStringList guardadas = QDir(db.folder()).entryList({"*substituída*"}, QDir::Files);
        QCOMPARE(guardadas.size(), anteriorGuardada ? 1 : 0);
        if (anteriorGuardada)
            QCOMPARE(contarMarcas(QDir(db.folder()).filePath(guardadas.first())), qint64(2));
        QVERIFY(retomarRestauracaoInterrompida(base).isEmpty());

        // And a restore run to its end after it.
        const Resultado r = restaurarBase(copia, base, 68, QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
        QVERIFY2(r.ok(), qPrintable(r.mensagem));
        QCOMPARE(contarMarcas(base), qint64(1));
    }

private:
    // The file's permission bits, or -1 when stat fails.
    static int modo(const QString& arquivo)
    {
        struct stat info {};
        return ::stat(QFile::encodeName(arquivo).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    }

    // A backup of the database in its folder; its name.
    static QString copiaDe(Database& db)
    {
        // Returns an empty string when the backup fails, and callers check for that.
        QString arquivo;
        if (!copiarBase(db, QFileInfo(db.parameters().sqliteFile).absolutePath(), QDate(2024, 3, 9), QTime(18, 0),
                        &arquivo)
                 .ok())
            return {};
        return arquivo;
    }

    // The brands of a database file, "1,2".
    static QString marcas(const QString& arquivo)
    {
        // Returns "(não abre)" when the file cannot be opened, so a comparison of the result fails
        // visibly.
        Database aberta;
        if (!aberta.open(ConnectionParameters{Dialect::Sqlite, arquivo, {}, -1, {}, {}, {}, {}}))
            return QStringLiteral("(não abre)");
        QStringList ids;
        Rows rows = aberta.query(QStringLiteral("SELECT MarcaID FROM Marca ORDER BY MarcaID"));
        while (rows.next())
            ids.append(rows.value(QStringLiteral("MarcaID")).toString());
        // The result set is released before close, so no statement is still open on the connection
        // when it closes.
        rows = Rows();
        aberta.close();
        return ids.join(u',');
    }

    // Brand 1 in a backup of the database, brand 2 written after it; the
    // database closed, ready to be restored.
    static bool copiaComUmaMarcaBaseComDuas(TestDatabase& db, QString& copia, QString& base)
    {
        // Brand 1 is inserted, a backup is taken, then brand 2 is inserted. The database is closed
        // at the end, so a restore is not refused as in use.
        const auto marca = [&db](int id) {
            return db.db()
                .exec(SqlStatement("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (?, 'marca', 7)",
                                   {id}))
                .ok;
        };
        if (!marca(1))
            return false;
        copia = copiaDe(db.db());
        if (copia.isEmpty() || !marca(2))
            return false;
        base = db.parameters().sqliteFile;
        db.db().close();
        return true;
    }

    static qint64 contarMarcas(const QString& arquivo)
    {
        Database aberta;
        if (!aberta.open(ConnectionParameters{Dialect::Sqlite, arquivo, {}, -1, {}, {}, {}, {}}))
            return -1;
        const qint64 marcas = gfNuloInteiro(aberta.scalar("SELECT COUNT(*) FROM Marca"));
        aberta.close();
        return marcas;
    }

    // Makes `arquivo` what the case asks for, from the test database.
    static void fazerEstrago(TestDatabase& db, const QString& arquivo, const QString& estrago)
    {
        // The missing case needs no file, and the device case uses /dev/zero.
        if (estrago == u"missing" || estrago == u"device")
            return;
        if (estrago == u"folder") {
            QVERIFY(QDir().mkpath(arquivo));
            return;
        }
        if (estrago == u"fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(arquivo).constData(), 0600), 0);
            return;
        }
        if (estrago == u"text") {
            QFile file(arquivo);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("CAMINHO_REDE=/tmp\nTIPO_ACESSO=SQLITE\n");
            return;
        }
        // A valid SQLite file with one unrelated table, so it opens but is not a company database.
        if (estrago == u"other") {
            Database outra;
            QFile criar(arquivo);
            QVERIFY(criar.open(QIODevice::WriteOnly));
            criar.close();
            QVERIFY(outra.open(ConnectionParameters{Dialect::Sqlite, arquivo, {}, -1, {}, {}, {}, {}}));
            QVERIFY(outra.exec("CREATE TABLE Notas (NotaID INTEGER)").ok);
            outra.close();
            return;
        }
        // The remaining cases, newer and damaged, start from a real backup of the filled database,
        // renamed to arquivo.
        QVERIFY(preencher(db.db()));
        // Version 69 is written only into the copy, because the live database is set back to 68
        // right after.
        if (estrago == u"newer")
            QVERIFY(db.db().exec("UPDATE Configuracao SET Versao = 69").ok);
        QVERIFY(QFile::rename(copiaDe(db.db()), arquivo));
        if (estrago == u"newer")
            QVERIFY(db.db().exec("UPDATE Configuracao SET Versao = 68").ok);
        if (estrago == u"damaged") {
            // Scribble over pages in the middle of the file, past the header and schema.
            QFile file(arquivo);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const qint64 tamanho = file.size();
            // The size check makes sure the middle third of the file lies past the header and
            // schema pages.
            QVERIFY(tamanho > 200000);
            // Writes 8 bytes every 997 bytes over 40000 bytes starting from a third of the file:
            // 41 writes, from offset 0 to offset 39880.
            for (qint64 pos = tamanho / 3; pos < tamanho / 3 + 40000; pos += 997) {
                file.seek(pos);
                file.write("\xde\xad\xbe\xef\x00\xff\x13\x37", 8);
            }
        }
    }
};

QTEST_MAIN(TestCopiaBase)
#include "tst_copiabase.moc"
