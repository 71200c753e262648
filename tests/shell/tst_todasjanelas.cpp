// Every window of the program as a clerk first meets it: it fits the work area
// of the main window on a 1024x768 screen (no button or field out of reach),
// and its captions are written in proper Portuguese.
#include "ProgramaDeTeste.h"
#include "common/AccessFixture.h"
#include "common/messages/frmExper.h"
#include "common/session/Session.h"
#include "common/ui/WindowRegistry.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shell/mainwindow/frmMDI.h"
#include "support/SchemaFixture.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// The main window as it opens on a 1024x768 screen, its frame and the
// desktop's panel taking the rest.
constexpr QSize kJanelaPrincipal(1024, 720);

// Windows that never open inside the main window.
const QStringList kForaDaPrincipal = {QStringLiteral("frmmdi"), QStringLiteral("frmfire"),
                                      QStringLiteral("frmsplash")};

} // namespace

// Runs over every registered window inside a main window shown at 1024x720, and checks some
// placements and texts. The program set-up wraps all test functions once.
class TestTodasJanelas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepararProgramaDeTeste(); }
    void cleanupTestCase() { encerrarProgramaDeTeste(); }

    void everyWindowFitsTheWorkAreaAt1024x768()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(semJanelasIniciais(db.db()));
        sessaoDoAdministrador();
        ScriptedDialogs dialogs;
        // Any question a window asks while opening is answered No; 200 sets a limit on how many
        // questions the whole loop may meet.
        for (int i = 0; i < 200; ++i)
            dialogs.queueAnswer(DialogAnswer::No);
        frmMDI principal;
        QVERIFY(principal.msCarregar());
        principal.resize(kJanelaPrincipal);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        // The work area is the MDI viewport after the window is exposed. The height check catches
        // a run in which the main window never reached a realistic size.
        const QSize area = principal.mdiArea->viewport()->size();
        QVERIFY2(area.height() > 500, qPrintable(QString::number(area.height())));

        // Sorted so the windows open, and too-large ones are reported, in a stable order.
        QStringList nomes = WindowRegistry::instance().names();
        nomes.sort();
        QStringList grandes;
        int medidas = 0;
        for (const QString& nome : std::as_const(nomes)) {
            if (kForaDaPrincipal.contains(nome))
                continue;
            // A window that would open modally shows here as a child window like the others.
            QPointer<QWidget> janela = WindowRegistry::instance().open(nome);
            QCoreApplication::processEvents();
            if (!janela)
                continue; // it needs values only another window gives it
            auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
            // Inside the work area the size is the QMdiSubWindow's, frame included; a window
            // outside it is measured by its own frame geometry.
            const QSize tamanho = sub ? sub->size() : janela->frameGeometry().size();
            ++medidas;
            if (tamanho.width() > area.width() || tamanho.height() > area.height())
                grandes << QStringLiteral("%1 %2x%3").arg(nome).arg(tamanho.width()).arg(tamanho.height());
            const QString pasta = qEnvironmentVariable("TARVELUNE_SCREENSHOTS");
            if (!pasta.isEmpty() && nome == QLatin1String("frmprod")) {
                QDir().mkpath(pasta);
                principal.grab().save(QDir(pasta).filePath(QStringLiteral("frmprod_1024x768.png")));
            }
            // Sub-windows go with closeAllSubWindows; a top-level window is closed on its own, and
            // the QPointer guards against one already deleted.
            principal.mdiArea->closeAllSubWindows();
            if (janela && !sub)
                janela->close();
            QCoreApplication::processEvents();
        }
        // A floor on the number measured, so the test cannot pass just because most windows failed
        // to open.
        QVERIFY2(medidas > 40, qPrintable(QString::number(medidas)));
        QVERIFY2(grandes.isEmpty(), qPrintable(QStringLiteral("area %1x%2: ").arg(area.width()).arg(area.height())
                                               + grandes.join(QStringLiteral(", "))));
    }

    // The party windows place themselves as every window does: centred
    // across the work area, opened from the menu or from another window's
    // "..." button (then on their own over the program).
    void thePartyWindowsOpenCentred_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("modal");
        QTest::newRow("clientes, do menu") << "frmcli" << false;
        QTest::newRow("funcionários, do menu") << "frmFunci" << false;
        QTest::newRow("funcionários, do botão da venda") << "frmFunci" << true;
    }
    void thePartyWindowsOpenCentred()
    {
        QFETCH(QString, nome);
        QFETCH(bool, modal);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(semJanelasIniciais(db.db()));
        sessaoDoAdministrador();
        ScriptedDialogs dialogs;
        frmMDI principal;
        QVERIFY(principal.msCarregar());
        principal.resize(kJanelaPrincipal);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        QPoint centro;
        QPoint esperado;
        bool visto = false;
        // Runs from a zero-delay timer while open() is blocked in the modal window's event loop.
        // It measures the frame centre against the screen's available centre, then closes the
        // window so open() returns; without a modal window visto stays false and the test fails.
        const auto medir = [&] {
            QWidget* janela = QApplication::activeModalWidget();
            if (!janela)
                return;
            const QRect tela = janela->screen()->availableGeometry();
            centro = janela->frameGeometry().center();
            esperado = tela.center();
            visto = true;
            janela->close();
        };
        if (modal) {
            QTimer::singleShot(0, medir);
            AberturaJanela abertura;
            abertura.modal = true;
            WindowRegistry::instance().open(nome, abertura);
            QVERIFY(visto);
        } else {
            QPointer<QWidget> janela = WindowRegistry::instance().open(nome);
            QCoreApplication::processEvents();
            QVERIFY(janela);
            auto* sub = qobject_cast<QMdiSubWindow*>(janela->parentWidget());
            QVERIFY(sub);
            // The sub-window's geometry is in viewport coordinates, so its centre compares
            // directly with the viewport rect's centre.
            centro = sub->geometry().center();
            esperado = principal.mdiArea->viewport()->rect().center();
            principal.mdiArea->closeAllSubWindows();
        }
        // Only the horizontal centre is checked, within two pixels.
        QVERIFY2(qAbs(centro.x() - esperado.x()) <= 2,
                 qPrintable(QStringLiteral("%1 <> %2").arg(centro.x()).arg(esperado.x())));
    }

    void captionsAreWrittenInProperPortuguese_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("controle"); // empty: the window's caption
        QTest::addColumn<QString>("texto");
        QTest::newRow("company parameters") << "frmConfi" << "" << "Parâmetros da Empresa (Matriz)";
        QTest::newRow("special discount") << "frmConfi" << "chkImprimirDescontoEspecial"
                                          << "Imprimir o campo \"Desconto Especial\" na Nota Fiscal de Saída";
        QTest::newRow("rate of the item") << "frmConfi" << "chkAliquotaICMSProduto"
                                          << "Calcular ICMS pela alíquota do produto.";
        QTest::newRow("species") << "frmEspecie" << "" << "Espécie";
        QTest::newRow("activities") << "frmAtiEx" << "" << "Atividades";
        QTest::newRow("net weight") << "frmprod" << "lblPesoLiquido" << "Peso Líquido";
        QTest::newRow("column") << "frmCNF" << "lblColuna" << "Coordenada de Coluna";
    }
    void captionsAreWrittenInProperPortuguese()
    {
        QFETCH(QString, janela);
        QFETCH(QString, controle);
        QFETCH(QString, texto);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        sessaoDoAdministrador();
        ScriptedDialogs dialogs;
        QPointer<QWidget> tela = WindowRegistry::instance().open(janela);
        QVERIFY(tela);
        // The caption by default; for a named control, its "text" property, which labels and check
        // boxes alike carry.
        QString mostrado = tela->windowTitle();
        if (!controle.isEmpty()) {
            QWidget* parte = tela->findChild<QWidget*>(controle);
            QVERIFY2(parte, qPrintable(controle));
            mostrado = parte->property("text").toString();
        }
        QCOMPARE(mostrado, texto);
        tela->close();
        // Deleted after close, since closing may only hide it; if it is already gone the QPointer
        // is null and the delete does nothing.
        delete tela;
    }

    // Built without a database, only with a reset session; the "\n" in the expected text means the
    // label breaks its line at that point.
    void theExperienceWindowSaysAFim()
    {
        resetSessao();
        frmExper experiencia;
        const auto* explicacao = experiencia.findChild<QLabel*>(QStringLiteral("lblExplicacao"));
        QVERIFY(explicacao);
        QVERIFY(explicacao->text().contains(QStringLiteral("omitir estas mensagens a fim\nde agilizar")));
    }
};

QTEST_MAIN(TestTodasJanelas)
#include "tst_todasjanelas.moc"
