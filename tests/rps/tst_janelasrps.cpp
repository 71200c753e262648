// The windows of the municipal service invoices: the batch file window
// (list of each mode, the export answered "not accepted" and then
// accepted), the receipt window (generating, then printing the receipts to
// the preview and to a PDF file) and their menu entries.
#include "RpsFixture.h"
#include "platform/tst_printsupport.h"
#include "support/SchemaFixture.h"

#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/printing/report/RecordingReportViewer.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/ui/ScriptedDialogs.h"
#include "rps/RegistrarRPS.h"
#include "rps/janelas/ListaTransacoesRPS.h"
#include "rps/janelas/frmGNFSE.h"
#include "rps/janelas/frmGRPS.h"
#include "shell/mainwindow/MenuCatalog.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "common/ui/MaskedFields.h"

using namespace tarvelune;
using namespace tarvelune::rps;
using namespace tarvelune::test;

namespace {

void prepararJanelas()
{
    prepararSessaoCadastros();
    // The working date is fixed so that the period each window proposes and the rows it lists do
    // not depend on the day the test runs.
    sessao().dataJornada = QDate(2024, 5, 31);
    sessao().tipoEmpresa = QStringLiteral("3");
    // The RPS windows are registered in the shared registry, so abrirJanelaComo can open them by
    // the names used below. Each window test calls this after prepararServicosRPS and before
    // opening a window.
    registrarJanelasRPS(WindowRegistry::instance());
}

// Sets the period to the month of the fixture data. The explicit editingFinished on the final
// field plays the user leaving it, and the checks that follow each call read the list as it stands
// after that.
void periodoDeMaio(CampoData* inicial, CampoData* final)
{
    inicial->definirData(QDate(2024, 5, 1));
    final->definirData(QDate(2024, 5, 31));
    emit final->editingFinished();
}

// Collects the text of column c from each top-level row in display order, so a whole column can be
// compared in one QCOMPARE. Child rows are not visited, and an empty list gives an empty
// QStringList.
QStringList coluna(const QTreeWidget* lista, int c)
{
    QStringList textos;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        textos << lista->topLevelItem(i)->text(c);
    return textos;
}

int contarLinhas(const QString& tabela)
{
    // The table name is pasted into the SQL, and only fixed names from this file are passed here.
    Rows r = Database::current()->query(SqlStatement("SELECT COUNT(*) FROM " + tabela));
    // Gives -1 when the query returns no row, so a failed count never matches an expected count.
    return r.next() ? r.value(0).toInt() : -1;
}

} // namespace

// Drives the two RPS windows through their widgets, with dialog answers queued in advance. Each
// step's effect is checked on the screen, in the database and in the printed report.
class tst_janelasrps : public QObject {
    Q_OBJECT

private slots:
    void entradasDeMenu()
    {
        for (const auto& [chave, janela] : {std::pair{"mnuFinEmissaoRPS", "frmGRPS"}, {"mnuFinArquivoNFSe", "frmGNFSE"}}) {
            const EntradaMenu* entrada = entradaMenu(QString::fromLatin1(chave));
            QVERIFY(entrada);
            QCOMPARE(entrada->janela, QString::fromLatin1(janela));
            // The registered window must not be among those the catalog reports as absent, so the
            // menu entry opens a real window.
            QVERIFY(!janelasAusentes().contains(entrada->janela));
        }
    }

    void janelaDoArquivo()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(banco);
        QVERIFY(prepararServicosRPS());
        prepararJanelas();
        // Created before the window, so every question the window asks is answered from the queue
        // and recorded in texts().
        ScriptedDialogs dialogos;
        auto* j = abrirJanelaComo<frmGNFSE>("frmGNFSE");
        QVERIFY(j);
        QCOMPARE(j->lblMunicipio->text(), QStringLiteral("Municipio do Prestador: SÃO PAULO/SP"));
        QCOMPARE(j->txtDataInicial->data(), std::optional<QDate>(QDate(2024, 5, 26)));
        QCOMPARE(j->panNota->text(), QStringLiteral("00001"));
        // Opening state: the first note type is selected and the second cannot be chosen.
        QVERIFY(j->optNFS[0]->isChecked() && !j->optNFS[1]->isEnabled());
        periodoDeMaio(j->txtDataInicial, j->txtDataFinal);
        // After the reload there are three services. Column 5 holds the note number already given:
        // empty for the two not yet exported, and 00007 for the third. Column 4 shows amounts with
        // a dot for thousands and a comma for decimals.
        QCOMPARE(coluna(j->lstItens, 3), (QStringList{"Acme Serviços Ltda", "José da Conceição Ávila", "Acme Serviços Ltda"}));
        QCOMPARE(coluna(j->lstItens, 5), (QStringList{"", "", "00007"}));
        QCOMPARE(coluna(j->lstItens, 4), (QStringList{"1.000,00", "500,00", "300,00"}));
        salvarImagemJanela(j, "frmGNFSE");

        // Written, then not accepted: nothing kept.
        QTemporaryDir pasta;
        j->txtPasta->setText(pasta.path());
        j->chkTodas->click();
        // Two answers are queued: Yes confirms the export and No answers whether the notes were
        // imported. Three messages are expected, because the success message comes between the two
        // questions.
        for (DialogAnswer a : {DialogAnswer::Yes, DialogAnswer::No})
            dialogos.queueAnswer(a);
        j->btnExportar->click();
        QCOMPARE(dialogos.texts().mid(0, 3),
                 (QStringList{"Confirma a exportação das notas fiscas selecionadas ?",
                              "Arquivo NFE0105A3105.txt gerado com sucesso.",
                              "Todas as notas fiscais foram IMPORTADAS no site da Prefeitura corretamente ?"}));
        QVERIFY(QFile::exists(pasta.filePath("NFE0105A3105.txt")));
        // The count stays at the fixture's single row, so the file was written but nothing of this
        // export was kept.
        QCOMPARE(contarLinhas("NotaFiscal"), 1);
        QCOMPARE(j->panNota->text(), QStringLiteral("00001"));

        // Accepted: the notes are kept and the next number proposed.
        dialogos.clear();
        j->chkTodas->click();
        for (DialogAnswer a : {DialogAnswer::Yes, DialogAnswer::Yes})
            dialogos.queueAnswer(a);
        j->btnExportar->click();
        // Two kept notes plus the fixture row make 3. On failure, the message joins the dialog
        // texts and the status bar to show where the flow stopped.
        QVERIFY2(contarLinhas("NotaFiscal") == 3, qPrintable(dialogos.texts().join(" / ") + " | " + currentStatusText()));
        // The two exported rows took numbers 1 and 2, so 3 is proposed next, padded to five
        // digits.
        QCOMPARE(j->panNota->text(), QStringLiteral("00003"));
        QCOMPARE(coluna(j->lstItens, 5), (QStringList{"1", "2", "00007"}));
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Gravação efetuada com êxito."));

        // A number already given is refused before anything is asked.
        dialogos.clear();
        // 2 is below the next free number, 3, so the export is refused with a status message and
        // one beep. No question is asked, which is why no answer is queued.
        j->panNota->setText("2");
        j->chkTodas->click();
        j->btnExportar->click();
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("O número da Nota Fiscal deve ser maior ou igual a 3"));
        QCOMPARE(dialogos.beeps(), 1);

        // Mode "RPS - Lote" lists the issued receipts.
        QVERIFY(criarRPS(1, 101, 1, 41));
        // Changing mode relabels the period frame and disables the note types. The period is set
        // again so the list is read for the new mode.
        j->optLote->click();
        QCOMPARE(j->fraPeriodo->title(), QStringLiteral("Data da Emissão"));
        QVERIFY(!j->optNFS[0]->isEnabled() && !j->optNFS[0]->isChecked());
        periodoDeMaio(j->txtDataInicial, j->txtDataFinal);
        QCOMPARE(coluna(j->lstItens, 1), QStringList{"00041"});
        fecharJanela(j);
    }

    // Generates receipts for the three unissued services, then prints them. RecordingReportViewer
    // keeps the report for checking instead of showing it.
    void janelaDosRecibos()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(banco);
        QVERIFY(prepararServicosRPS());
        prepararJanelas();
        ScriptedDialogs dialogos;
        RecordingReportViewer previa;
        auto* j = abrirJanelaComo<frmGRPS>("frmGRPS");
        QVERIFY(j);
        QVERIFY(j->optEmitidos->isChecked());
        // The window opens on issued receipts, where generating is disabled and printing is
        // enabled.
        QVERIFY(!j->btnGerarRPS->isEnabled() && j->btnImprimir->isEnabled());
        QVERIFY(!j->optTipoRPS[0]->isEnabled());

        j->optNaoEmitidos->click();
        QVERIFY(j->optTipoRPS[0]->isChecked() && !j->optTipoRPS[1]->isEnabled() && !j->optTipoRPS[2]->isEnabled());
        QCOMPARE(j->panNota->text(), QStringLiteral("00001"));
        periodoDeMaio(j->txtDataInicial, j->txtDataFinal);
        QCOMPARE(j->lstItens->topLevelItemCount(), 3);
        salvarImagemJanela(j, "frmGRPS");

        // With 41 as the first number, the three selected services become 41, 42 and 43. The
        // window then returns to the issued list, which shows them newest first.
        j->panNota->setText("41");
        j->chkTodas->click();
        dialogos.queueAnswer(DialogAnswer::Yes);
        j->btnGerarRPS->click();
        QCOMPARE(dialogos.texts().value(0), QStringLiteral("Confirma a Geração do(s) RPS(s) do(s) Serviço(s) selecionado(s)?"));
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Gravação efetuada com êxito."));
        QVERIFY(j->optEmitidos->isChecked());
        periodoDeMaio(j->txtDataInicial, j->txtDataFinal);
        QCOMPARE(coluna(j->lstItens, 1), (QStringList{"00043", "00042", "00041"}));

        // Printed: one receipt per page, in the preview and in a PDF file.
        j->chkTodas->click();
        dialogos.queueAnswer(DialogAnswer::Yes);
        j->btnImprimir->click();
        QVERIFY2(previa.shown().size() == 1, qPrintable(dialogos.texts().join(" / ") + " | " + currentStatusText()));
        const RecordingReportViewer::Shown& documento = previa.shown()[0];
        QCOMPARE(documento.name, QStringLiteral("rptRPS"));
        QCOMPARE(documento.tag, QStringLiteral("Emissão de RPS - São Paulo"));
        // The header labels carry the fixture company's name, municipal registration and formatted
        // CNPJ.
        QCOMPARE(documento.caption(2, "lblRazao"), QString::fromLatin1(kTestCompanyName));
        QCOMPARE(documento.caption(2, "lblIe"), QStringLiteral("Insc.Municipal: 1234567-8"));
        QCOMPARE(documento.caption(2, "lblCnpj"), QStringLiteral("CNPJ: 11.222.333/0001-81"));
        // One page per receipt: three receipts give three pages.
        QCOMPARE(int(documento.pages.pages.size()), 3);
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath("rptRPS.pdf");
        QVERIFY(writeReportPdf(documento.pages, pdf));
        // When this variable names a folder, the first PDF page is also saved there as an 80 dpi
        // PNG. Otherwise no image is made.
        const QString telas = qEnvironmentVariable("TARVELUNE_SCREENSHOTS");
        if (!telas.isEmpty())
            runTool("pdftoppm", {"-png", "-r", "80", "-f", "1", "-l", "1", "-singlefile", pdf,
                                 QDir(telas).filePath("rptRPS")});
        const QStringList paginas = pdfPages(pdf);
        QCOMPARE(paginas.size(), 3);
        QVERIFY2(paginas[0].contains("RPS - RECIBO PROVISÓRIO DE SERVIÇOS"), qPrintable(paginas[0]));
        QVERIFY(paginas[0].contains("00041"));
        QVERIFY(paginas[0].contains("00101 - Instalação de rede Rack 42U"));
        QVERIFY(paginas[0].contains("Acme Serviços Ltda"));
        // pageLines checks that the label and the amount sit on the same text line of the first
        // page.
        QVERIFY2(pageLines(paginas[0]).contains(QStringLiteral("VALOR TOTAL DA PRESTAÇÃO DE SERVIÇOS R$ 1.000,00")), qPrintable(paginas[0]));
        QVERIFY(paginas[1].contains("José da Conceição Ávila"));
        fecharJanela(j);
    }
};

QTEST_MAIN(tst_janelasrps)
#include "tst_janelasrps.moc"
