// Start-up: the version gate, the company data, the working day, the
// workstation row, the splash window's labels and how it hands over to the login.
#include "support/SchemaFixture.h"

#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "platform/system/Clock.h"
#include "platform/system/Workstation.h"
#include "platform/ui/ScriptedDialogs.h"
#include "schema/upgrade/SchemaCompletion.h"
#include "schema/upgrade/UpgradeMessages.h"
#include "shell/startup/Support.h"
#include "shell/startup/WorkingDay.h"
#include "shell/startup/frmSplash.h"

#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace tarvelune;
using namespace tarvelune::test;

// Tests the start-up sequence. frmSplash::carregar checks the schema version, settles the working
// day, loads the company data into the session, adds missing indexes and city codes, and registers
// the workstation, then hands over to a login by timer, key or click. Each test opens a fresh
// schema database, pins the clock with FixedClock, seeds Configuracao by SQL and scripts dialog
// answers with ScriptedDialogs. It then inspects the splash, the session and what lerGravado reads
// back on a second connection. The metatype declaration lets ResultadoJornada serve as a QTest
// data column.
Q_DECLARE_METATYPE(tarvelune::ResultadoJornada)

namespace {

// Part of the exact texts the expected dialogs are built from, so it must match what the program
// concatenates character for character.
const QString kTitulo = QStringLiteral("Zedizer uv Izoz Iridoz");
// The fixed "today" every FixedClock is built on; the dateInWords data shows this date is a
// Friday, which is why the working-day question ends with "sexta-feira, 5 de dezembro de 2008".
const QDate kHoje(2008, 12, 5);

// QVERIFY2 returns only from this helper, so a failed statement is reported with the database's
// description but the calling test carries on after it.
void exec(Database& db, const SqlStatement& statement)
{
    const DbResult result = db.exec(statement);
    QVERIFY2(result.ok, qPrintable(result.description));
}

// What the database holds, read on a connection of its own (start-up may
// have closed the session's).
struct Gravado {
    QDate dataJornada;
    int versao = 0;
    int estacoes = 0;
};

// Reads through a connection of its own, so the checks still work after carregar or
// gfVerificarJornada has closed test.db(); if that connection cannot be opened it returns the
// default-built Gravado and the caller's comparisons fail.
Gravado lerGravado(TestDatabase& test, const QString& numeroHD)
{
    Gravado gravado;
    std::unique_ptr<Database> db = test.openAnother();
    if (!db || !db->isOpen())
        return gravado;
    // Only the first Configuracao row is read; the rest of the file keeps a single one.
    Rows rows = db->query(QStringLiteral("SELECT DataJornada, Versao FROM Configuracao"));
    if (rows.next()) {
        gravado.dataJornada = gfNuloData(rows.value(QStringLiteral("DataJornada")));
        gravado.versao = int(gfNuloInteiro(rows.value(QStringLiteral("Versao"))));
    }
    // Counts the workstation rows stored under the given identifier, which is how the tests prove
    // a row was written once, never, or not duplicated.
    gravado.estacoes = int(gfNuloInteiro(
        db->scalar({QStringLiteral("SELECT COUNT(*) FROM EstacaoTrabalho WHERE NumeroHD = ?"), {numeroHD}})));
    db->close();
    return gravado;
}

// A splash whose login is a plain counted window.
struct SplashContado {
    frmSplash splash;
    int logins = 0;
    QList<QWidget*> janelas;

    SplashContado()
    {
        splash.setAberturaLogin([this] {
            ++logins;
            auto* janela = new QWidget;
            janelas.append(janela);
            return janela;
        });
    }
    ~SplashContado() { qDeleteAll(janelas); }
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from a fresh session, so fields one test sets (company name, working day)
    // cannot leak into the next, and from the same workstation identifier that lerGravado is asked
    // about.
    void init()
    {
        resetSessao();
        setWorkstationOverride(QStringLiteral("48151623"));
    }
    void cleanup() { setWorkstationOverride(QString()); }

    // One row per weekday form, with the hyphenated "-feira" days and the accented "sábado",
    // "terça" and "março" among them.
    void dateInWords_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("words");
        QTest::newRow("friday") << QDate(2008, 12, 5) << QStringLiteral("sexta-feira, 5 de dezembro de 2008");
        QTest::newRow("saturday, march") << QDate(2008, 3, 1) << QStringLiteral("sábado, 1 de março de 2008");
        QTest::newRow("sunday") << QDate(2012, 1, 1) << QStringLiteral("domingo, 1 de janeiro de 2012");
        QTest::newRow("monday") << QDate(2024, 2, 26) << QStringLiteral("segunda-feira, 26 de fevereiro de 2024");
        QTest::newRow("tuesday") << QDate(2024, 2, 27) << QStringLiteral("terça-feira, 27 de fevereiro de 2024");
    }
    void dateInWords()
    {
        QFETCH(QDate, date);
        QFETCH(QString, words);
        QCOMPARE(dataPorExtenso(date), words);
    }

    // Only version 68 is accepted (the same value companyAndLabels finds in versaoBase and in the
    // "1.068" label); one below leads to the upgrade and one above is refused.
    void versionGate_data()
    {
        QTest::addColumn<int>("versao");
        QTest::addColumn<bool>("continua");
        QTest::newRow("68 goes on") << 68 << true;
        QTest::newRow("67 opens the upgrade") << 67 << false;
        QTest::newRow("69 refuses") << 69 << false;
    }
    void versionGate()
    {
        QFETCH(int, versao);
        QFETCH(bool, continua);
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        FixedClock clock(QDateTime(kHoje, QTime(9, 0)));
        // The working day is set to today so the working-day question cannot appear and only the
        // version decides the outcome.
        exec(test.db(), {QStringLiteral("UPDATE Configuracao SET Versao = ?, DataJornada = ?"), {versao, kHoje}});
        ScriptedDialogs dialogs;
        // Only the version-67 row consumes this answer; Cancel turns the upgrade down, so the
        // version stays 67 afterwards.
        dialogs.queueAnswer(DialogAnswer::Cancel); // the upgrade's first box, when it comes

        SplashContado contado;
        const frmSplash::Resultado resultado = contado.splash.carregar(test.db());

        // On Continuar the connection stays open and the splash stays shown; on any other result
        // both are gone, which is why the stored values are read through lerGravado.
        QCOMPARE(resultado == frmSplash::Resultado::Continuar, continua);
        QCOMPARE(test.db().isOpen(), continua);
        QCOMPARE(contado.splash.isVisible(), continua);
        const Gravado gravado = lerGravado(test, QStringLiteral("48151623"));
        // In every row the stored version is left as it was: the upgrade was cancelled, and the
        // refusal does not write.
        QCOMPARE(gravado.versao, versao);
        if (versao == 68) {
            QVERIFY(dialogs.shown().isEmpty());
            // The workstation row appears only when the start goes on, so the gate runs before the
            // workstation is registered.
            QCOMPARE(gravado.estacoes, 1);
        } else if (versao == 67) {
            QCOMPARE(dialogs.shown().size(), 1);
            QCOMPARE(dialogs.shown().first().title, tituloConfirmacaoAtualizacao());
            QCOMPARE(gravado.estacoes, 0);
        } else {
            QCOMPARE(dialogs.texts(),
                     QStringList{QStringLiteral("Versão incompatível do Zelvarin ") + kTitulo
                                 + QStringLiteral(". Entre em contato com a Zelvarin.")});
            QCOMPARE(dialogs.shown().first().title, QStringLiteral("Erro de Versão"));
            // The refusal comes with exactly one beep, and the unchanged DataJornada shows the
            // gate stops before the working-day step.
            QCOMPARE(dialogs.beeps(), 1);
            QCOMPARE(gravado.estacoes, 0);
            QCOMPARE(gravado.dataJornada, kHoje);
        }
        // carregar itself never opens the login; the handover comes later from the timer or a
        // gesture, and this test never waits for either.
        QCOMPARE(contado.logins, 0);
    }

    // The stored date decides the case. Equal to today, nothing is asked (MesmoDia). Earlier, even
    // a month back or empty, the question comes: Yes stores today and No keeps the old date. Later
    // than today means the clock was set back: an error box, and the date stays.
    void workingDay_data()
    {
        QTest::addColumn<QVariant>("gravada");
        QTest::addColumn<DialogAnswer>("resposta");
        QTest::addColumn<ResultadoJornada>("resultado");
        QTest::addColumn<QDate>("depois");
        QTest::addColumn<QString>("mensagem");

        // The question uses "\r" as its line break and ends with dataPorExtenso of the clock's
        // date.
        const QString pergunta = QStringLiteral(
            "Atenção:\rO Sistema detectou que você está iniciando um novo turno de trabalho.\r"
            "É necessário confirmar a data de seu computador.\r"
            "Você confirma que hoje é sexta-feira, 5 de dezembro de 2008 ?");
        const QDate ontem = kHoje.addDays(-1);
        const QDate amanha = kHoje.addDays(1);
        QTest::newRow("same day asks nothing")
            << QVariant(kHoje) << DialogAnswer::Yes << ResultadoJornada::MesmoDia << kHoje << QString();
        QTest::newRow("new day, yes") << QVariant(ontem) << DialogAnswer::Yes << ResultadoJornada::NovaJornada << kHoje
                                      << pergunta;
        QTest::newRow("new day, no") << QVariant(ontem) << DialogAnswer::No << ResultadoJornada::NovaJornadaRecusada
                                     << ontem << pergunta;
        QTest::newRow("a month later") << QVariant(QDate(2008, 11, 28)) << DialogAnswer::Yes
                                       << ResultadoJornada::NovaJornada << kHoje << pergunta;
        // A null QVariant of date type is bound here, which is how the row gets its empty working
        // day.
        QTest::newRow("empty working day asks")
            << QVariant(QMetaType(QMetaType::QDate)) << DialogAnswer::Yes << ResultadoJornada::NovaJornada << kHoje
            << pergunta;
        QTest::newRow("clock set back") << QVariant(amanha) << DialogAnswer::Yes << ResultadoJornada::DataAnterior
                                        << amanha
                                        << QStringLiteral("A data de seu computador não está correta. Corriga-a e "
                                                          "reinicie o Zelvarin ")
                + kTitulo + QStringLiteral(".");
    }
    void workingDay()
    {
        QFETCH(QVariant, gravada);
        QFETCH(DialogAnswer, resposta);
        QFETCH(ResultadoJornada, resultado);
        QFETCH(QDate, depois);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        // Set because the set-back-clock box takes its title from the session's company name.
        sessao().nomeEmpresa = QStringLiteral("Empresa de Teste Ltda");
        FixedClock clock(QDateTime(kHoje, QTime(8, 30)));
        exec(test.db(), {QStringLiteral("UPDATE Configuracao SET DataJornada = ?"), {gravada}});
        ScriptedDialogs dialogs;
        dialogs.queueAnswer(resposta);

        // Calls the working-day step directly, without the splash, so only its own dialogs and
        // writes are seen.
        QCOMPARE(gfVerificarJornada(test.db()), resultado);

        QCOMPARE(dialogs.texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
        if (resultado == ResultadoJornada::NovaJornada || resultado == ResultadoJornada::NovaJornadaRecusada) {
            QCOMPARE(dialogs.shown().first().title, QStringLiteral("Zelvarin ") + kTitulo);
            QCOMPARE(dialogs.shown().first().buttons, DialogButtons::YesNo);
        }
        if (resultado == ResultadoJornada::DataAnterior)
            QCOMPARE(dialogs.shown().first().title, QStringLiteral("Empresa de Teste Ltda"));
        // One beep goes with each message shown, none on the same day.
        QCOMPARE(dialogs.beeps(), mensagem.isEmpty() ? 0 : 1);
        // jornadaContinua decides whether the connection stays open; whenever it continues, the
        // session holds today's date, the same-day case included.
        QCOMPARE(test.db().isOpen(), jornadaContinua(resultado));
        if (jornadaContinua(resultado))
            QCOMPARE(sessao().dataJornada, kHoje);
        // Only the stored date matters here, so the workstation count read with it is ignored.
        QCOMPARE(lerGravado(test, {}).dataJornada, depois);
    }

    // A new day asks once; the next start on the same day asks nothing.
    void newDayAsksOnce()
    {
        // Three days back makes the first start a new working day.
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        FixedClock clock(QDateTime(kHoje, QTime(8, 0)));
        exec(test.db(), {QStringLiteral("UPDATE Configuracao SET DataJornada = ?"), {kHoje.addDays(-3)}});
        ScriptedDialogs dialogs;
        {
            // Each splash lives in its own scope, so the second start is a fresh one that reads
            // the date the first stored.
            SplashContado primeiro;
            QCOMPARE(primeiro.splash.carregar(test.db()), frmSplash::Resultado::Continuar);
        }
        QCOMPARE(dialogs.shown().size(), 1);
        {
            SplashContado segundo;
            QCOMPARE(segundo.splash.carregar(test.db()), frmSplash::Resultado::Continuar);
        }
        // The dialog count stays at one: the second start finds today's date already stored.
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(lerGravado(test, {}).dataJornada, kHoje);
    }

    void companyAndLabels()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        FixedClock clock(QDateTime(kHoje, QTime(8, 0)));
        // A name with "&" and "<" shows whether the label treats it as markup or a mnemonic.
        exec(test.db(), {QStringLiteral("UPDATE Pessoa SET Nome = ? WHERE PessoaID = 7"), {QStringLiteral("A & B <Ltda>")}});
        // São Paulo (25) comes with the database.
        exec(test.db(), {QStringLiteral("UPDATE Configuracao SET DataJornada = ?, TipoEmpresaID = 123, "
                                        "PercentualICMS = 18, EstadoID = 25, ImprimirDescontoEspecial = 1"),
                         {kHoje}});
        ScriptedDialogs dialogs;
        SplashContado contado;
        QCOMPARE(contado.splash.carregar(test.db()), frmSplash::Resultado::Continuar);

        QCOMPARE(contado.splash.lblEmpresa->text(), QStringLiteral("A & B <Ltda>"));
        QCOMPARE(contado.splash.lblEmpresa->textFormat(), Qt::PlainText);
        QVERIFY(!contado.splash.lblEmpresa->buddy()); // "&" is no mnemonic without a buddy
        // The label shows versaoBase 68 as "1.068".
        QCOMPARE(contado.splash.lblVersao->text(), QStringLiteral("Versão: 1.068"));
        // isVisibleTo judges each picture relative to the splash itself; with this company type
        // only picVenda is expected to show.
        QVERIFY(contado.splash.picVenda->isVisibleTo(&contado.splash));
        QVERIFY(!contado.splash.PicBrevantor->isVisibleTo(&contado.splash));
        QVERIFY(!contado.splash.picNFe->isVisibleTo(&contado.splash));

        const Session& s = sessao();
        QCOMPARE(s.nomeEmpresa, QStringLiteral("A & B <Ltda>"));
        QCOMPARE(s.tipoEmpresa, QStringLiteral("123"));
        // The stored PercentualICMS of 18 has to reach the session as this Quantidade value.
        QCOMPARE(s.percentualIcmsEmpresa, Quantidade::de(1800, 2));
        QCOMPARE(s.estadoIdEmpresa, qint64(25));
        // ufEmpresa is not written by the test; it has to come from Estado row 25, which the
        // schema supplies.
        QCOMPARE(s.ufEmpresa, QStringLiteral("SP"));
        QVERIFY(s.imprimirDescontoEspecial);
        QCOMPARE(s.versaoBase, 68);
        QCOMPARE(s.dataJornada, kHoje);
        QCOMPARE(s.numeroHD, QStringLiteral("48151623"));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // A database an earlier program left at this version without an index it
    // declares gets it at the start, and starts as usual.
    void anOlderDatabaseIsCompletedAtTheStart()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        FixedClock clock(QDateTime(kHoje, QTime(8, 0)));
        exec(test.db(), {QStringLiteral("UPDATE Configuracao SET DataJornada = ?"), {kHoje}});
        // Dropping the index and checking that missingIndexes names exactly that one makes the
        // empty result after carregar proof that the start recreated it.
        exec(test.db(), QStringLiteral("DROP INDEX IDX_TransacaoProduto_ProdutoID"));
        QCOMPARE(schema::missingIndexes(test.db()), QStringList{QStringLiteral("IDX_TransacaoProduto_ProdutoID")});
        ScriptedDialogs dialogs;
        SplashContado contado;
        QCOMPARE(contado.splash.carregar(test.db()), frmSplash::Resultado::Continuar);
        QVERIFY(schema::missingIndexes(test.db()).isEmpty());
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The start gives the cities without an IBGE code the national list's
    // (the electronic note needs them) and leaves an unknown one without.
    void citiesGetTheirIbgeCodesAtTheStart()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        FixedClock clock(QDateTime(kHoje, QTime(8, 0)));
        exec(test.db(), {QStringLiteral("UPDATE Configuracao SET DataJornada = ?"), {kHoje}});
        exec(test.db(), QStringLiteral("INSERT INTO Estado (EstadoID, Nome, UF, PaisID, PercentualICMS, "
                                       "PercentualICMSRevenda, UnidadeOperacionalID) VALUES (900, 'Minas Gerais', 'MG', "
                                       "(SELECT MIN(PaisID) FROM Pais), 18, 18, 7)"));
        // City 901 has a name the national list knows, and 902 one it does not; the names are
        // narrow literals, hence fromUtf8.
        for (const auto& [id, nome] : {std::pair{901, "Belo Horizonte"}, std::pair{902, "Cidade Inventada"}})
            exec(test.db(), {QStringLiteral("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) "
                                            "VALUES (?, ?, 900, 7)"),
                             {id, QString::fromUtf8(nome)}});
        ScriptedDialogs dialogs;
        SplashContado contado;
        QCOMPARE(contado.splash.carregar(test.db()), frmSplash::Resultado::Continuar);
        // The code the start stored for the known city is compared with a fixed expected value.
        QCOMPARE(gfNuloInteiro(test.db().scalar(
                     {QStringLiteral("SELECT CodigoIBGE FROM NFeCidade WHERE CidadeID = 901"), {}})),
                 qint64(3106200));
        // The unknown city gets no NFeCidade row at all, rather than a row without a code.
        QCOMPARE(gfNuloInteiro(test.db().scalar({QStringLiteral("SELECT COUNT(*) FROM NFeCidade WHERE CidadeID = 902"), {}})),
                 qint64(0));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void workstationRow()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        FixedClock clock(QDateTime(kHoje, QTime(8, 0)));
        exec(test.db(), {QStringLiteral("UPDATE Configuracao SET DataJornada = ?"), {kHoje}});
        ScriptedDialogs dialogs;
        // Two starts on the same identifier must leave a single row; the registration does not add
        // one per start.
        for (int run = 0; run < 2; ++run) {
            SplashContado contado;
            QCOMPARE(contado.splash.carregar(test.db()), frmSplash::Resultado::Continuar);
        }
        QCOMPARE(lerGravado(test, QStringLiteral("48151623")).estacoes, 1);
        // No login has happened, so the row's last access name is still null.
        QVERIFY(test.db()
                    .scalar({QStringLiteral("SELECT UltimoNomeAcesso FROM EstacaoTrabalho WHERE NumeroHD = ?"),
                             {QStringLiteral("48151623")}})
                    .isNull());

        // An identifier that cannot be read ends the program with the support message.
        setWorkstationOverride(QStringLiteral("0"));
        SplashContado contado;
        // The unreadable identifier ends the start (Encerrar) and closes the connection, and no
        // row is stored under it.
        QCOMPARE(contado.splash.carregar(test.db()), frmSplash::Resultado::Encerrar);
        QVERIFY(!test.db().isOpen());
        QCOMPARE(dialogs.texts(),
                 QStringList{QStringLiteral("Erro na leitura do Número da Estação.\rPor favor, entre em contato "
                                            "conosco.\rSuporte On-Line: : ")
                             + suporteSite() + QStringLiteral("\rE-mail: ") + suporteEmail()
                             + QStringLiteral("\rTelefone: ") + suporteTelefone()});
        QCOMPARE(dialogs.beeps(), 1);
        QCOMPARE(lerGravado(test, QStringLiteral("0")).estacoes, 0);
    }

    // The default handover delay is 5000 ms. It is cut to 50 ms before carregar so QTRY_COMPARE,
    // which keeps polling for up to five seconds by default, sees the timer fire.
    void timerOpensTheLogin()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        FixedClock clock(QDateTime(kHoje, QTime(8, 0)));
        exec(test.db(), {QStringLiteral("UPDATE Configuracao SET DataJornada = ?"), {kHoje}});
        ScriptedDialogs dialogs;
        SplashContado contado;
        QCOMPARE(contado.splash.Timer1->interval(), 5000);
        contado.splash.Timer1->setInterval(50);
        QCOMPARE(contado.splash.carregar(test.db()), frmSplash::Resultado::Continuar);
        // carregar starts the timer but does not open the login itself.
        QVERIFY(contado.splash.Timer1->isActive());
        QCOMPARE(contado.logins, 0);
        QTRY_COMPARE(contado.logins, 1);
        QVERIFY(contado.janelas.first()->isVisible());
        QVERIFY(!contado.splash.isVisible());
        // Four intervals later there is still one login, so the timer does not fire again after
        // the handover.
        QTest::qWait(200);
        QCOMPARE(contado.logins, 1);
    }

    // A double click hands over at once. The 400 ms wait, four of the shortened intervals, shows
    // the timer then opens nothing more.
    void doubleClickThenTimer()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        FixedClock clock(QDateTime(kHoje, QTime(8, 0)));
        exec(test.db(), {QStringLiteral("UPDATE Configuracao SET DataJornada = ?"), {kHoje}});
        ScriptedDialogs dialogs;
        SplashContado contado;
        contado.splash.Timer1->setInterval(100);
        QCOMPARE(contado.splash.carregar(test.db()), frmSplash::Resultado::Continuar);
        QTest::mouseDClick(contado.splash.picVenda, Qt::LeftButton);
        QCOMPARE(contado.logins, 1);
        // login() gives back the window the opener returned.
        QCOMPARE(contado.splash.login(), contado.janelas.first());
        QVERIFY(!contado.splash.isVisible());
        QTest::qWait(400); // well past the timer's interval
        QCOMPARE(contado.logins, 1);
    }

    // Once the start's work is done, any key or a click opens the login at
    // once (and only once); before the load ends neither does anything.
    void keyOrClickOpensTheLogin_data()
    {
        QTest::addColumn<QString>("gesto");
        // Each row's name is also the key fazer matches on.
        for (const char* gesto : {"Enter", "Escape", "space", "click on the picture", "click on the window"})
            QTest::newRow(gesto) << QString::fromLatin1(gesto);
    }
    void keyOrClickOpensTheLogin()
    {
        QFETCH(QString, gesto);
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        FixedClock clock(QDateTime(kHoje, QTime(8, 0)));
        exec(test.db(), {QStringLiteral("UPDATE Configuracao SET DataJornada = ?"), {kHoje}});
        ScriptedDialogs dialogs;
        SplashContado contado;
        // Sends the row's gesture; the last branch clicks the splash at (2, 2), near its top-left
        // corner.
        auto fazer = [&] {
            frmSplash& s = contado.splash;
            if (gesto == QLatin1String("Enter"))
                QTest::keyClick(&s, Qt::Key_Return);
            else if (gesto == QLatin1String("Escape"))
                QTest::keyClick(&s, Qt::Key_Escape);
            else if (gesto == QLatin1String("space"))
                QTest::keyClick(&s, Qt::Key_Space);
            else if (gesto == QLatin1String("click on the picture"))
                QTest::mouseClick(s.picVenda, Qt::LeftButton);
            else
                QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(2, 2));
        };
        // Before carregar the gesture must do nothing.
        fazer();
        QCOMPARE(contado.logins, 0);
        QCOMPARE(contado.splash.carregar(test.db()), frmSplash::Resultado::Continuar);
        QCOMPARE(contado.logins, 0);
        fazer();
        QCOMPARE(contado.logins, 1);
        QVERIFY(!contado.splash.isVisible());
        // After the handover a further gesture opens nothing more.
        fazer();
        QCOMPARE(contado.logins, 1);
    }

    // The timer is stopped while the working-day question is on screen, so no
    // login opens behind it.
    void noLoginBehindTheQuestion()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        FixedClock clock(QDateTime(kHoje, QTime(8, 0)));
        exec(test.db(), {QStringLiteral("UPDATE Configuracao SET DataJornada = ?"), {kHoje.addDays(-1)}});

        // Dialogs that keep the question open for a while, as a person would.
        class SlowDialogs final : public Dialogs {
        public:
            QStringList texts;
            bool timerActiveWhileAsked = true;
            QTimer* timer = nullptr;
            DialogAnswer message(const QString& text, const QString&, DialogIcon, DialogButtons buttons,
                                 DialogAnswer) override
            {
                texts.append(text);
                if (buttons == DialogButtons::YesNo) {
                    // Dereferences timer, so it has to be set before carregar can ask.
                    timerActiveWhileAsked = timer->isActive();
                    QTest::qWait(150);
                    return DialogAnswer::Yes;
                }
                return DialogAnswer::Ok;
            }
            QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
            QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
            QString folderName(const QString&, const QString&) override { return {}; }
            void beep() override {}
        } slow;
        SplashContado contado;
        slow.timer = contado.splash.Timer1;
        contado.splash.Timer1->setInterval(30);
        // The local SlowDialogs replaces the installed dialogs only during carregar. They are
        // uninstalled before slow goes out of scope, so no dialog call can reach a destroyed
        // object.
        installDialogs(&slow);
        const frmSplash::Resultado resultado = contado.splash.carregar(test.db());
        installDialogs(nullptr);
        QCOMPARE(resultado, frmSplash::Resultado::Continuar);
        // Only the working-day question was shown.
        QCOMPARE(slow.texts.size(), 1);
        QVERIFY(!slow.timerActiveWhileAsked);
        QCOMPARE(contado.logins, 0);
        // The timer runs again once the question is answered, so the login still comes.
        QTRY_COMPARE(contado.logins, 1);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
