// The emission window as the user drives it: the candidate list and the
// proposed number, the checks before printing, the test run and the answer
// "no" recording nothing, the answer "yes" recording the notes, the preview
// over the form, and a printer that fails recording nothing.
#include "EmissaoFixture.h"
#include "JanelaModal.h"
#include "platform/tst_printsupport.h"
#include "registers/RegistersFixture.h"
#include "support/SchemaFixture.h"

#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/ui/AvisoGravacoes.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/WindowRegistry.h"
#include "notes/RegistrarNotas.h"
#include "notes/windows/FormularioNota.h"
#include "notes/windows/frmENF.h"
#include "notes/windows/frmPreviaNota.h"
#include "platform/db/Database.h"
#include "platform/printing/RecordingPrinter.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <functional>

using namespace tarvelune;
using namespace tarvelune::notas;
using namespace tarvelune::test;
using Entry = RecordingPrinter::Entry;
using transacoes::TipoTransacao;

namespace {

// Counts every row in NotaFiscal through the current connection, so the notes a test registers
// during setup are part of the totals it later compares.
qint64 notasGravadas()
{
    return gfNuloInteiro(bancoAtual().scalar(SqlStatement("SELECT COUNT(*) FROM NotaFiscal")));
}

// Opens frmENF by its registered name and unchecks chkVisualizar, so a run goes straight to the
// printer with no preview; a test that wants the preview checks the box again. Returns null when
// the window did not open, which callers check with QVERIFY.
frmENF* abrir()
{
    auto* janela = abrirJanelaComo<frmENF>("frmENF");
    if (janela)
        janela->chkVisualizar->setChecked(false);
    return janela;
}

// Ticks chkTodas and then calls chkTodas_Click itself, so the select-all handler runs. Tests call
// this again before each run instead of relying on the earlier choice.
void escolherTodas(frmENF* janela)
{
    janela->chkTodas->setChecked(true);
    janela->chkTodas_Click();
}

} // namespace

// Each private slot is one QtTest case; init runs before each of them, and every case opens its
// own schema database, so no case depends on what another left behind.
class TestFrmENF : public QObject {
    Q_OBJECT

private slots:
    // Resets the session for every case and puts the journey date at 10 March 2024, which the date
    // check compares against. Registering the note windows lets abrirJanelaComo find frmENF and
    // quandoAberta catch frmPreviaNota.
    void init()
    {
        prepararSessaoCadastros();
        sessao().tipoEmpresa = QStringLiteral("12");
        sessao().dataJornada = QDate(2024, 3, 10);
        registrarJanelasNotas(WindowRegistry::instance());
    }

    // Two sales listed with the next number of their series; a test run
    // prints both and records nothing; a real run answered "no" records
    // nothing; answered "yes" records 000045 and 000046 in list order.
    void testeNaoEOSimGravam()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararEmissao());
        const ContextoOperacao contexto = contextoDeTeste(&db.db());
        const qint64 a = gravarVendaParaNota(contexto);
        const qint64 b = gravarVendaParaNota(contexto);
        // A third sale, of the OutraSaida kind, is registered as printed note 44. This makes one
        // row in NotaFiscal, keeps that sale out of the list, and makes the proposed number 44 +
        // 1, shown as 000045.
        QVERIFY(registrarNotas(contexto, {impressa(contexto.conexao(), gravarVendaParaNota(contexto, TipoTransacao::OutraSaida), 44)}, {}).ok());
        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        frmENF* janela = abrir();
        QVERIFY(janela);
        QCOMPARE(janela->windowTitle(), QStringLiteral("Emissão de Notas Fiscais"));
        QCOMPARE(janela->lstTransacao->count(), 2);
        QCOMPARE(janela->panNota->text(), QStringLiteral("000045"));
        QVERIFY(janela->btnImprimir->isEnabled());
        escolherTodas(janela);

        // The test run asks one question, prints a single document with one page break between the
        // two notes, and records nothing, so the count stays at 1.
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnTestar->click();
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a impressão de Testes das Notas Fiscais ?"});
        QCOMPARE(impressora.count(Entry::Kind::EndDoc), 1);
        QCOMPARE(impressora.count(Entry::Kind::NewPage), 1);
        QCOMPARE(notasGravadas(), qint64(1));
        QCOMPARE(janela->lstTransacao->count(), 2);

        // The spy is created only after the test run, so it counts signals from the real runs
        // alone.
        QSignalSpy avisos(&AvisoGravacoes::instancia(), &AvisoGravacoes::transacoesGravadas);
        dialogs.clear();
        escolherTodas(janela);
        dialogs.queueAnswer(DialogAnswer::Yes);
        // The first Yes confirms printing; the No answers "were all printed correctly", so nothing
        // is recorded and the list and proposed number stay as they were.
        dialogs.queueAnswer(DialogAnswer::No);
        janela->btnImprimir->click();
        QCOMPARE(dialogs.texts(), (QStringList{"Confirma a impressão das Notas Fiscais ?",
                                               "Todas as Notas Fiscais foram impressas corretamente ?"}));
        QCOMPARE(notasGravadas(), qint64(1));
        QCOMPARE(janela->lstTransacao->count(), 2);
        QCOMPARE(janela->panNota->text(), QStringLiteral("000045"));

        escolherTodas(janela);
        dialogs.queueAnswer(DialogAnswer::Yes);
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnImprimir->click();
        // Two more notes on top of the earlier one give 3.
        QCOMPARE(notasGravadas(), qint64(3));
        // Looks up the note number recorded for one transaction id.
        const auto numero = [](qint64 t) {
            return gfNuloTexto(bancoAtual().scalar(SqlStatement("SELECT NumeroNota FROM NotaFiscal WHERE TransacaoID = ?", {t})));
        };
        QCOMPARE(numero(a), QStringLiteral("000045"));
        QCOMPARE(numero(b), QStringLiteral("000046"));
        // Only the recorded run tells the windows showing those sales.
        QCOMPARE(avisos.count(), 1);
        // The signal's only argument is the list of recorded transaction ids, here a then b, in
        // list order.
        QCOMPARE(avisos.first().first().value<QList<qint64>>(), (QList<qint64>{a, b}));
        // With every sale recorded the list is empty, and both print buttons are switched off.
        QCOMPARE(janela->lstTransacao->count(), 0);
        QVERIFY(!janela->btnImprimir->isEnabled());
        QVERIFY(!janela->btnTestar->isEnabled());
        fecharJanela(janela);
    }

    // Each row holds the number typed into panNota, the date and time keystrokes (ddMMyyyy and
    // HHmm), and the status message expected. 44 is below the next number 45; 31022024 is a day
    // that does not exist; 09032024 is one day before the journey date set in init; 2561 has hour
    // 25.
    void verificacoesAntesDeImprimir_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("hora");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("abaixo do próximo") << "44" << "" << ""
                                           << "O número da Nota Fiscal deve ser maior ou igual a 000045";
        QTest::newRow("data inexistente") << "45" << "31022024" << ""
                                          << "O campo \"Data e Hora de Saída/Entrada\" está inválido.";
        QTest::newRow("data anterior à jornada")
            << "45" << "09032024" << ""
            << "A campo \"Data e Hora de Saída/Entrada\" deve ser maior ou igual a Data Atual do Sistema.";
        QTest::newRow("hora inexistente") << "45" << "" << "2561"
                                          << "O campo \"Data e Hora de Saída/Entrada\" está inválido.";
    }
    // Each check stops before anything is printed; a number that passes is
    // written in the unit's picture.
    void verificacoesAntesDeImprimir()
    {
        QFETCH(QString, numero);
        QFETCH(QString, data);
        QFETCH(QString, hora);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararEmissao());
        const ContextoOperacao contexto = contextoDeTeste(&db.db());
        // Note 44 is registered on one sale, so the next number is 45, and a second sale is left
        // unrecorded for the list.
        QVERIFY(registrarNotas(contexto, {impressa(contexto.conexao(), gravarVendaParaNota(contexto), 44)}, {}).ok());
        QVERIFY(gravarVendaParaNota(contexto));
        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        frmENF* janela = abrir();
        QVERIFY(janela);
        escolherTodas(janela);
        janela->panNota->setText(numero);
        if (!data.isEmpty())
            QTest::keyClicks(janela->txtDataSaida, data);
        if (!hora.isEmpty())
            QTest::keyClicks(janela->txtHoraSaida, hora);
        janela->btnImprimir->click();
        // The check's result shows up in the status bar, not in a dialog, so it is compared after
        // trimming.
        QCOMPARE(currentStatusText().trimmed(), mensagem);
        QCOMPARE(impressora.count(Entry::Kind::EndDoc), 0);
        // The print confirmation must never have been asked, which shows the check ran before it.
        QVERIFY(!dialogs.texts().contains(QStringLiteral("Confirma a impressão das Notas Fiscais ?")));

        // The next number itself, typed short, passes and is reformatted.
        janela->panNota->setText(QStringLiteral("45"));
        janela->txtDataSaida->clear();
        janela->txtHoraSaida->clear();
        // The No refuses the first confirmation, so nothing prints. Even so, "45" comes back as
        // 000045, so the number is reformatted before that question is asked.
        dialogs.queueAnswer(DialogAnswer::No);
        janela->btnImprimir->click();
        QCOMPARE(janela->panNota->text(), QStringLiteral("000045"));
        fecharJanela(janela);
    }

    // A printer that fails: nothing is asked after it and nothing is recorded.
    void impressoraComFalhaNaoGrava()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararEmissao());
        QVERIFY(gravarVendaParaNota(contextoDeTeste(&db.db())));
        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        // The next document fails, and the printer gives "sem papel" as the reason. The window
        // adds the reason to its error text after " - ".
        impressora.failNextDocument(QStringLiteral("sem papel"));
        frmENF* janela = abrir();
        escolherTodas(janela);
        // Only one answer is queued, because the question about whether the notes printed
        // correctly never comes after a failure.
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnImprimir->click();
        QCOMPARE(dialogs.texts(), (QStringList{"Confirma a impressão das Notas Fiscais ?",
                                               "Erro ao imprimir as Notas Fiscais - sem papel"}));
        QCOMPARE(notasGravadas(), qint64(0));
        // The sale stays in the list, so it can be printed again.
        QCOMPARE(janela->lstTransacao->count(), 1);
        fecharJanela(janela);
    }

    // The preview shows each note over the form, with the texts as they
    // print, and saves the run as a PDF; cancelling it prints and records
    // nothing.
    void previaSobreOFormulario()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararEmissao());
        QVERIFY(gravarVendaParaNota(contextoDeTeste(&db.db())));
        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        frmENF* janela = abrir();
        // Turns the preview back on, since abrir switched it off.
        janela->chkVisualizar->setChecked(true);
        escolherTodas(janela);
        QStringList sobrepostos;
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("notas.pdf"));
        // The callback runs when the preview opens, while btnImprimir's click is still under way.
        // That is why sobrepostos is filled before the checks that follow the click. With no
        // earlier notes the preview shows number 000001.
        quandoAberta<frmPreviaNota>([&](frmPreviaNota* previa) {
            QCOMPARE(previa->lblFolha->text(), QStringLiteral("Nota 000001 - folha 1 de 1"));
            QVERIFY(previa->gfxFormulario->temCaixa(7));
            sobrepostos = previa->textosSobrepostos();
            // Supplies the path that the save dialog behind btnPdf will return.
            dialogs.queueFileName(pdf);
            previa->btnPdf->click();
            previa->btnCancelar->click();
        });
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnImprimir->click();
        QVERIFY(sobrepostos.contains(QStringLiteral("Cliente Teste")));
        QVERIFY(sobrepostos.contains(QStringLiteral("Parafuso")));
        // The run saved as a PDF from the preview, read back.
        const QStringList paginas = pdfPages(pdf);
        QCOMPARE(paginas.size(), 1);
        QVERIFY(paginas[0].contains(QStringLiteral("Cliente Teste")));
        QVERIFY(paginas[0].contains(QStringLiteral("Parafuso")));
        QCOMPARE(impressora.count(Entry::Kind::EndDoc), 0);
        QCOMPARE(notasGravadas(), qint64(0));
        fecharJanela(janela);
    }

    // Another workstation records the number while this one's run is on the
    // screen: the confirmation writes nothing, says so, and proposes the next
    // free number for a new print.
    void numeroTomadoPorOutraEstacao()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararEmissao());
        const ContextoOperacao contexto = contextoDeTeste(&db.db());
        const qint64 a = gravarVendaParaNota(contexto);
        const qint64 b = gravarVendaParaNota(contexto);
        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        frmENF* janela = abrir();
        // The preview is on so that the other connection can record a note while this run is
        // showing. Typing 45 is allowed because it is not below the next free number.
        janela->chkVisualizar->setChecked(true);
        janela->panNota->setText(QStringLiteral("45"));
        janela->lstTransacao->item(0)->setSelected(true);
        // A second connection to the same database plays the other workstation.
        std::unique_ptr<Database> outra = db.openAnother();
        quandoAberta<frmPreviaNota>([&](frmPreviaNota* previa) {
            // Records sale b as note 45 from the other connection while this preview is open, so
            // the number this run is about to use is already taken.
            QVERIFY(registrarNotas(contextoDeTeste(outra.get()), {impressa(*outra, b, 45)}, {}).ok());
            previa->btnImprimir->click();
        });
        dialogs.queueAnswer(DialogAnswer::Yes);
        // The two Yes answers are the print confirmation and "all printed correctly". The sheet
        // still prints, once, but recording it then fails because number 45 is taken.
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnImprimir->click();
        QCOMPARE(impressora.count(Entry::Kind::EndDoc), 1);
        QCOMPARE(currentStatusText().trimmed(),
                 QStringLiteral("Outra estação de trabalho gravou a Nota Fiscal número 000045 desta série. "
                                "Imprima as notas novamente a partir do número 000046."));
        QCOMPARE(janela->panNota->text(), QStringLiteral("000046"));
        QCOMPARE(gfNuloInteiro(bancoAtual().scalar(SqlStatement("SELECT COUNT(*) FROM NotaFiscal WHERE TransacaoID = ?", {a}))),
                 qint64(0));
        // Sale b was recorded by the other connection and drops out of the list; sale a stays,
        // with no note.
        QCOMPARE(janela->lstTransacao->count(), 1);
        fecharJanela(janela);
    }

    // For the documentation: TARVELUNE_SCREENSHOTS=folder, under Xvfb.
    void screenshots()
    {
        const QString destino = qEnvironmentVariable("TARVELUNE_SCREENSHOTS");
        // The case also skips unless the engine is SQLite, though the skip message only mentions
        // the folder.
        if (destino.isEmpty() || testEngine() != TestEngine::Sqlite)
            QSKIP("TARVELUNE_SCREENSHOTS names no folder");
        QVERIFY(QDir().mkpath(destino));
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararEmissao() && posicionarLayout(kNotaProdutos));
        // Gives one person a full company name so that the pictures look real.
        QVERIFY(executar("UPDATE Pessoa SET Nome = 'Ferragens Albuquerque Ltda' WHERE PessoaID = 50"));
        const ContextoOperacao contexto = contextoDeTeste(&db.db());
        for (int i = 0; i < 3; ++i)
            QVERIFY(gravarVendaParaNota(contexto, TipoTransacao::Venda, QStringLiteral("Pedido do cliente 4521\rEntregar pela manhã")));
        // A printed note numbered 1203 makes the proposed number 001204 in the picture.
        QVERIFY(registrarNotas(contexto, {impressa(contexto.conexao(), gravarVendaParaNota(contexto, TipoTransacao::OutraSaida), 1203)}, {}).ok());
        ScriptedDialogs dialogs;
        RecordingPrinter impressora;
        frmENF* janela = abrir();
        QVERIFY(janela);
        janela->chkVisualizar->setChecked(true);
        janela->resize(1000, 560);
        janela->show();
        janela->lstTransacao->item(0)->setSelected(true);
        janela->lstTransacao->item(1)->setSelected(true);
        QTest::keyClicks(janela->txtDataSaida, QStringLiteral("11032024"));
        QTest::keyClicks(janela->txtHoraSaida, QStringLiteral("0930"));
        // The short wait lets the resized window lay itself out and paint before grab captures it.
        QTest::qWait(50);
        QVERIFY(janela->grab().save(QDir(destino).filePath("frmENF.png")));
        quandoAberta<frmPreviaNota>([&](frmPreviaNota* previa) {
            previa->resize(1180, 900);
            // Shrinks the form to 0.62 so that the whole sheet fits in the captured preview.
            previa->gfxFormulario->definirEscala(0.62);
            QTest::qWait(50);
            QVERIFY(previa->grab().save(QDir(destino).filePath("frmENF-previa.png")));
            // Cancelling the preview means the run for the pictures prints and records nothing.
            previa->btnCancelar->click();
        });
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnImprimir->click();
        fecharJanela(janela);
    }
};

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestFrmENF)
#include "tst_frmenf.moc"
