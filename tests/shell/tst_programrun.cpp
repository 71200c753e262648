// The whole run of the program from its configuration file: the connection,
// the version gate and the upgrade window to its end. No run may end in a
// crash, whatever the user answers.
#include "support/SchemaFixture.h"

#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "platform/system/Clock.h"
#include "platform/system/Workstation.h"
#include "platform/ui/ScriptedDialogs.h"
#include "schema/upgrade/UpgradeMessages.h"
#include "schema/upgrade/VersionGate.h"
#include "shell/config/ConfigFile.h"
#include "shell/startup/CargaAntecipada.h"
#include "shell/startup/ProgramStart.h"
#include "shell/startup/WorkingDay.h"
#include "shell/startup/frmSplash.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QSqlDriver>
#include <QThread>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// The configuration file that reaches the test database.
QString writeConfig(const QTemporaryDir& dir, const ConfigValues& config)
{
    QString text = QStringLiteral("[CONFIGURACOES]\r\n");
    const QList<std::pair<const char*, QString>> keys{
        {"TIPO_ACESSO", config.tipoAcesso}, {"CAMINHO_REDE", config.caminhoRede}, {"SERVIDOR", config.servidor},
        {"USUARIO", config.usuario},        {"SENHA", config.senha},              {"NOME_BASE", config.nomeBase}};
    for (const auto& [key, value] : keys)
        if (!value.isEmpty())
            text += configLine(QString::fromLatin1(key), value) + QStringLiteral("\r\n");
    const QString path = dir.filePath(QStringLiteral("Zelvarin.ocx"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text.toUtf8());
    return path;
}

// Scripted answers given the way a real box gives them: from inside an event
// loop of its own, in which what was closed and marked for deletion goes.
class ModalDialogs final : public Dialogs {
public:
    ModalDialogs() { installDialogs(this); }
    ~ModalDialogs() override { installDialogs(&m_scripted); }

    ScriptedDialogs& scripted() { return m_scripted; }
    // For every box: whether the splash was on screen, drawn, when it came.
    QList<bool> splashNaTela;

    DialogAnswer message(const QString& text, const QString& title, DialogIcon icon, DialogButtons buttons,
                         DialogAnswer defaultAnswer) override
    {
        const QWidgetList janelas = QApplication::topLevelWidgets();
        splashNaTela.append(std::any_of(janelas.cbegin(), janelas.cend(), [](QWidget* w) {
            return w->objectName() == u"frmSplash" && w->isVisible() && !w->visibleRegion().isEmpty();
        }));
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec();
        return m_scripted.message(text, title, icon, buttons, defaultAnswer);
    }
    QString openFileName(const QString& t, const QString& f, const QString& x) override
    {
        return m_scripted.openFileName(t, f, x);
    }
    QString saveFileName(const QString& t, const QString& f, const QString& x) override
    {
        return m_scripted.saveFileName(t, f, x);
    }
    QString folderName(const QString& t, const QString& f) override { return m_scripted.folderName(t, f); }
    void beep() override { m_scripted.beep(); }

private:
    ScriptedDialogs m_scripted;
};

int storedVersion(TestDatabase& test)
{
    std::unique_ptr<Database> db = test.openAnother();
    return db ? int(gfNuloInteiro(db->scalar(QStringLiteral("SELECT Versao FROM Configuracao")))) : -1;
}

} // namespace

class TestProgramRun : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetSessao();
        setWorkstationOverride(QStringLiteral("48151623"));
    }
    void cleanup()
    {
        setWorkstationOverride(QString());
        setConfigFilePath(QString());
    }

    void upgradeWindowToItsEnd_data()
    {
        QTest::addColumn<int>("versao");
        QTest::addColumn<DialogAnswer>("resposta");
        QTest::addColumn<int>("versaoDepois");
        QTest::addColumn<QString>("ultimaMensagem");
        QTest::newRow("upgrade cancelled") << 67 << DialogAnswer::Cancel << 67 << QString();
        QTest::newRow("upgrade done") << 67 << DialogAnswer::Ok << 68
                                      << mensagemAtualizacaoConcluida(68, QStringLiteral("Zedizer uv Izoz Iridoz"));
        QTest::newRow("newer database refused")
            << 69 << DialogAnswer::Ok << 69 << mensagemVersaoIncompativel(QStringLiteral("Zedizer uv Izoz Iridoz"));
    }
    void upgradeWindowToItsEnd()
    {
        QFETCH(int, versao);
        QFETCH(DialogAnswer, resposta);
        QFETCH(int, versaoDepois);
        QFETCH(QString, ultimaMensagem);

        TARVELUNE_OPEN_TEST_DATABASE(test);
        const QString falha = createVersion68Schema(test, qMin(versao, 68));
        QVERIFY2(falha.isEmpty(), qPrintable(falha));
        if (versao > 68)
            QVERIFY(test.db().exec({QStringLiteral("UPDATE Configuracao SET Versao = ?"), {versao}}).ok);
        QTemporaryDir dir;
        setConfigFilePath(writeConfig(dir, test.config()));
        ModalDialogs modal;
        ScriptedDialogs& dialogs = modal.scripted();
        dialogs.queueAnswer(resposta);

        auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
        QVERIFY(application);
        const int codigo = runProgram(*application);
        // Whatever the boxes left to be deleted is deleted now: a window
        // deleted twice would crash here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        Database::setCurrent(&test.db());

        QCOMPARE(codigo, 0);
        QCOMPARE(storedVersion(test), versaoDepois);
        QVERIFY(!dialogs.shown().isEmpty());
        if (!ultimaMensagem.isEmpty())
            QCOMPARE(dialogs.last()->text, ultimaMensagem);
        else
            QCOMPARE(dialogs.shown().size(), 1); // the question, cancelled
        QVERIFY(QApplication::topLevelWidgets().isEmpty()
                || std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                                [](QWidget* w) { return w->objectName() == u"frmSplash"; }));
    }

    // The splash is on screen before the configuration is read: a
    // configuration that cannot be read is told with the splash already
    // shown, and the splash is gone when the program ends.
    void theSplashShowsBeforeTheConfigurationIsRead()
    {
        QTemporaryDir dir;
        setConfigFilePath(dir.path()); // a folder: no configuration in it
        ModalDialogs modal;
        auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
        QVERIFY(application);
        QCOMPARE(runProgram(*application), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(modal.scripted().shown().size(), 1);
        QVERIFY2(modal.scripted().last()->text.contains("é uma pasta"), qPrintable(modal.scripted().last()->text));
        QCOMPARE(modal.splashNaTela, QList<bool>{true});
        const QWidgetList janelas = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(janelas.cbegin(), janelas.cend(), [](QWidget* w) { return w->objectName() == u"frmSplash"; }));
    }

    // A database whose version cannot be read is no old database: nothing is
    // upgraded and the message says what the database is; a number past the
    // program's is a newer database.
    void unreadableVersionIsNotAnOldDatabase_data()
    {
        QTest::addColumn<QString>("versao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no Configuracao row") << QString() << "não é uma base de dados da empresa";
        QTest::newRow("letters") << "abc" << "\"abc\", que não é um número de versão";
        QTest::newRow("past any version") << "99999999999" << mensagemVersaoIncompativel("Zedizer uv Izoz Iridoz");
    }
    void unreadableVersionIsNotAnOldDatabase()
    {
        QFETCH(QString, versao);
        QFETCH(QString, mensagem);
        if (!versao.isEmpty() && testEngine() != TestEngine::Sqlite)
            QSKIP("only SQLite keeps a text or a 64-bit number in an integer column");
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        if (versao.isEmpty())
            QVERIFY(test.db().exec(QStringLiteral("DELETE FROM Configuracao")).ok);
        else
            QVERIFY(test.db().exec(SqlStatement(QStringLiteral("UPDATE Configuracao SET Versao = ?"), {versao})).ok);
        ScriptedDialogs dialogs;
        frmSplash splash;
        QCOMPARE(splash.carregar(test.db()), frmSplash::Resultado::Encerrar);
        QCOMPARE(dialogs.shown().size(), 1);
        const QString texto = dialogs.last()->text;
        QVERIFY2(texto.contains(mensagem), qPrintable(texto));
        QVERIFY2(!texto.contains(QStringLiteral("1.000")), qPrintable(texto));
        QVERIFY(!texto.contains(tituloConfirmacaoAtualizacao()));
        std::unique_ptr<Database> db = test.openAnother();
        if (versao.isEmpty())
            QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Configuracao")).toInt(), 0);
        else
            QCOMPARE(db->scalar(QStringLiteral("SELECT Versao FROM Configuracao")).toString(), versao);
    }

    // The database read on a thread of its own while the splash is drawn: a
    // plain start hands its connection to the windows' thread, where it reads
    // and writes (and waits for other connections' locks); a start with
    // anything to tell or ask hands nothing over and leaves the database as
    // it found it, for the load to ask on that thread. A file another
    // connection holds locked stops it at once, without waiting for the lock.
    void earlyLoadTakesOnlyThePlainStart_data()
    {
        QTest::addColumn<int>("diasDesdeJornada");
        QTest::addColumn<int>("versao");
        QTest::addColumn<QString>("estacao");
        QTest::addColumn<bool>("travada");
        QTest::addColumn<bool>("entregue");
        QTest::newRow("plain start") << 0 << 68 << "48151623" << false << true;
        QTest::newRow("a new working day") << 1 << 68 << "48151623" << false << false;
        QTest::newRow("older database") << 0 << 67 << "48151623" << false << false;
        QTest::newRow("no workstation identifier") << 0 << 68 << "0" << false << false;
        QTest::newRow("locked by another connection") << 0 << 68 << "48151623" << true << false;
    }
    void earlyLoadTakesOnlyThePlainStart()
    {
        QFETCH(int, diasDesdeJornada);
        QFETCH(int, versao);
        QFETCH(QString, estacao);
        QFETCH(bool, travada);
        QFETCH(bool, entregue);
        if (testEngine() != TestEngine::Sqlite) {
            if (travada)
                QSKIP("a lock held elsewhere is an SQLite file's");
            entregue = false; // a server is always left to the load
        }

        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        const QDate hoje(2026, 12, 14);
        FixedClock relogio(QDateTime(hoje, QTime(8, 0)));
        QVERIFY(test.db()
                    .exec({QStringLiteral("UPDATE Configuracao SET Versao = ?, DataJornada = ?"),
                           {versao, hoje.addDays(-diasDesdeJornada)}})
                    .ok);
        QVERIFY(test.db().exec(QStringLiteral("DELETE FROM EstacaoTrabalho")).ok);
        setWorkstationOverride(estacao);
        QTemporaryDir dir;
        setConfigFilePath(writeConfig(dir, test.config()));
        ScriptedDialogs dialogs;
        std::unique_ptr<Database> outra = test.openAnother();
        if (travada)
            QVERIFY(outra->begin()); // BEGIN IMMEDIATE: the file's write lock

        int versaoBase = 0;
        QElapsedTimer cronometro;
        cronometro.start();
        std::unique_ptr<Database> conexao = CargaAntecipada().concluir(&versaoBase);
        QCOMPARE(conexao != nullptr, entregue);
        if (travada) {
            QVERIFY2(cronometro.elapsed() < 2000, qPrintable(QString::number(cronometro.elapsed())));
            QVERIFY(outra->rollback());
        }
        QVERIFY(dialogs.shown().isEmpty());
        if (entregue) {
            QCOMPARE(Database::current(), conexao.get());
            QCOMPARE(conexao->handle().driver()->thread(), QThread::currentThread());
            QCOMPARE(versaoBase, 68);
            QCOMPARE(sessao().dataJornada, hoje);
            QCOMPARE(sessao().numeroHD, estacao);
            QVERIFY(conexao->exec({QStringLiteral("UPDATE EstacaoTrabalho SET UltimoNomeAcesso = ?"),
                                   {QStringLiteral("ana")}})
                        .ok);
            QCOMPARE(conexao->scalar(QStringLiteral("SELECT UltimoNomeAcesso FROM EstacaoTrabalho")).toString(),
                     QStringLiteral("ana"));
            // It waits for another connection's lock as any connection does.
            QCOMPARE(conexao->scalar(QStringLiteral("PRAGMA busy_timeout")).toInt(), 15000);
            conexao->close();
        } else {
            QCOMPARE(gfNuloData(outra->scalar(QStringLiteral("SELECT DataJornada FROM Configuracao"))),
                     hoje.addDays(-diasDesdeJornada));
            QCOMPARE(outra->scalar(QStringLiteral("SELECT COUNT(*) FROM EstacaoTrabalho")).toInt(), 0);
        }
        QCOMPARE(outra->scalar(QStringLiteral("SELECT Versao FROM Configuracao")).toInt(), versao);
        Database::setCurrent(&test.db());
    }

    // A start the early load leaves to the splash's load runs it as before:
    // a new working day is asked on the windows' thread, recorded, and the
    // splash shows the company loaded.
    void earlyLoadLeavesTheQuestionToTheLoad()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        const QDate hoje(2026, 12, 14);
        FixedClock relogio(QDateTime(hoje, QTime(8, 0)));
        QVERIFY(test.db().exec({QStringLiteral("UPDATE Configuracao SET DataJornada = ?"), {hoje.addDays(-2)}}).ok);
        QTemporaryDir dir;
        setConfigFilePath(writeConfig(dir, test.config()));
        ModalDialogs modal;
        modal.scripted().queueAnswer(DialogAnswer::Yes);

        QString versaoMostrada;
        QTimer espera;
        QObject::connect(&espera, &QTimer::timeout, [&] {
            for (QWidget* janela : QApplication::topLevelWidgets()) {
                auto* splash = qobject_cast<frmSplash*>(janela);
                if (splash && janela->isVisible() && !splash->lblVersao->text().isEmpty()) {
                    versaoMostrada = splash->lblVersao->text();
                    QCoreApplication::exit(7);
                }
            }
        });
        espera.start(10);
        auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
        QVERIFY(application);
        const int codigo = runProgram(*application, {}, std::make_unique<CargaAntecipada>());
        espera.stop();
        for (QWidget* janela : QApplication::topLevelWidgets())
            janela->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Database::setCurrent(&test.db());

        QCOMPARE(codigo, 7);
        QCOMPARE(versaoMostrada, QStringLiteral("Versão: 1.068"));
        QCOMPARE(modal.scripted().shown().size(), 1);
        QCOMPARE(modal.scripted().last()->text, perguntaNovaJornada(hoje));
        std::unique_ptr<Database> outra = test.openAnother();
        QCOMPARE(gfNuloData(outra->scalar(QStringLiteral("SELECT DataJornada FROM Configuracao"))), hoje);
        QCOMPARE(outra->scalar(QStringLiteral("SELECT COUNT(*) FROM EstacaoTrabalho WHERE NumeroHD = '48151623'")).toInt(), 1);
    }
};

QTEST_MAIN(TestProgramRun)
#include "tst_programrun.moc"
