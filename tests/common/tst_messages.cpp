// The unexpected-error box, the status-bar routines and the message conventions.
#include "common/messages/ErrorReport.h"
#include "common/messages/StatusLabel.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QtTest>
#include <QtWidgets>

#include <stdexcept>

using namespace tarvelune;

namespace {

// Keeps every text shown, in order, so the tests can check what reached the status line and how
// often.
class RecordingLine final : public StatusLine {
public:
    void showText(const QString& text) override { texts << text; }
    QStringList texts;
};

class BrokenLine final : public StatusLine {
public:
    // Throws only after broken is set, so installing it does not fail.
    void showText(const QString&) override
    {
        if (broken)
            throw std::runtime_error("painel indisponível");
    }
    bool broken = false;
};

} // namespace

class TestMessages : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetSessao();
        sessao().nomeUsuario = QStringLiteral("MARIA");
        sessao().nomeEmpresa = QStringLiteral("Padaria Boa Massa Ltda");
        // The status text is kept across tests even with no line installed, so both the line and
        // the text are cleared here.
        installStatusLine(nullptr);
        gfExibirMensagemStatus(QString());
    }
    // The lines are locals of each test, so none may stay installed after the test ends.
    void cleanup() { installStatusLine(nullptr); }

    void unexpectedErrorBox()
    {
        ScriptedDialogs dialogs;
        // The error routine returns false. Its text uses \r as separator, the box title is the
        // user name, and it beeps once.
        QVERIFY(!gfTratarErro(QStringLiteral("Tabela Tela_GrupoUsuario não encontrada"), nullptr,
                              QStringLiteral("gfVerificarAcesso"), QString::fromLatin1(kModuloPadrao)));
        QCOMPARE(dialogs.shown().size(), 1);
        const ScriptedDialogs::Shown box = *dialogs.last();
        QCOMPARE(box.text, QStringLiteral("Informe esta mensagem de erro para a Zelvarin: \r\r"
                                          "Função: gfVerificarAcesso\rMódulo: Padrao\r\r"
                                          "Tabela Tela_GrupoUsuario não encontrada"));
        QCOMPARE(box.icon, DialogIcon::Error);
        QCOMPARE(box.title, QStringLiteral("MARIA"));
        QCOMPARE(box.buttons, DialogButtons::Ok);
        QCOMPARE(dialogs.beeps(), 1);
    }

    void unexpectedErrorResetsBusyPointers()
    {
        ScriptedDialogs dialogs;
        QWidget window;
        window.setCursor(Qt::WaitCursor);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The override cursor is pushed twice; after the error, none is left and the window's own
        // cursor is back to the arrow.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        gfTratarErro(QStringLiteral("falha"), &window, QStringLiteral("msGravar"), QStringLiteral("frmVenda"));
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
        QVERIFY(!QApplication::overrideCursor());
    }

    void guardedProcedure()
    {
        ScriptedDialogs dialogs;
        // The guarded call returns what the lambda returns. A thrown exception becomes the error
        // box with the given function and module, and the call gives false.
        QVERIFY(executarProtegido(QStringLiteral("msExportar"), QStringLiteral("frmExportar"), nullptr,
                                  [] { return true; }));
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(!executarProtegido(QStringLiteral("msExportar"), QStringLiteral("frmExportar"), nullptr, []() -> bool {
            throw std::runtime_error("disco cheio");
        }));
        QVERIFY(dialogs.last()->text.contains(QStringLiteral("Função: msExportar\rMódulo: frmExportar")));
        QVERIFY(dialogs.last()->text.endsWith(QStringLiteral("disco cheio")));
    }

    void statusTextGetsOneBlank()
    {
        RecordingLine line;
        installStatusLine(&line);
        // Installing a line shows the kept text at once; after the empty message from init, that
        // text is a single blank.
        QCOMPARE(line.texts, QStringList{QStringLiteral(" ")}); // shows what was kept so far
        gfExibirMensagemStatus(QStringLiteral("Gravação efetuada com êxito."));
        // Every text gets one trailing blank, and an empty one becomes " ". That makes three texts
        // in all: the install, this message and the empty one.
        QCOMPARE(currentStatusText(), QStringLiteral("Gravação efetuada com êxito. "));
        gfExibirMensagemStatus(QString());
        QCOMPARE(currentStatusText(), QStringLiteral(" "));
        QCOMPARE(line.texts.size(), 3);
        QCOMPARE(line.texts.at(1), QStringLiteral("Gravação efetuada com êxito. "));
    }

    void statusTextKeptBeforeTheMainWindow()
    {
        // Sent before any line exists; it is kept and appears on the panel once a line is
        // installed.
        gfExibirMensagemStatus(QStringLiteral("Aguarde..."));
        QLabel panel;
        StatusLabel line(&panel);
        installStatusLine(&line);
        QCOMPARE(panel.text(), QStringLiteral("Aguarde... "));
        gfExibirMensagemStatus(QStringLiteral("Pronto"));
        QCOMPARE(panel.text(), QStringLiteral("Pronto "));
    }

    void statusLabelOutlivedByItsPanel()
    {
        auto* panel = new QLabel;
        StatusLabel line(panel);
        installStatusLine(&line);
        // The panel is deleted while its StatusLabel is still installed; the next message must
        // still be kept as the current text.
        delete panel;
        gfExibirMensagemStatus(QStringLiteral("depois"));
        QCOMPARE(currentStatusText(), QStringLiteral("depois "));
    }

    void footerRoutineTrapsItsFailure()
    {
        ScriptedDialogs dialogs;
        RecordingLine good;
        installStatusLine(&good);
        QVERIFY(gfExibirMensagemRodape(QStringLiteral("Selecione o cliente.")));
        QCOMPARE(good.texts.last(), QStringLiteral("Selecione o cliente. "));
        QVERIFY(dialogs.shown().isEmpty());

        BrokenLine broken;
        installStatusLine(&broken);
        broken.broken = true;
        // The footer routine catches the throw from the line, shows the error box under its own
        // function name and module Padrao, and returns false.
        QVERIFY(!gfExibirMensagemRodape(QStringLiteral("Selecione o cliente.")));
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last()->text, QStringLiteral("Informe esta mensagem de erro para a Zelvarin: \r\r"
                                                      "Função: gfExibirMensagemRodape\rMódulo: Padrao\r\r"
                                                      "painel indisponível"));
    }

    void guidanceByExperienceLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("box");
        // Only level 1 also gets an information box; levels 2 and 0 get just the status text. None
        // of the three beeps.
        QTest::newRow("beginner") << 1 << true;
        QTest::newRow("expert") << 2 << false;
        QTest::newRow("no level") << 0 << false;
    }
    void guidanceByExperienceLevel()
    {
        QFETCH(int, level);
        QFETCH(bool, box);
        ScriptedDialogs dialogs;
        exibirOrientacao(QStringLiteral("Selecione uma transação."), nivelExperienciaDe(level));
        QCOMPARE(currentStatusText(), QStringLiteral("Selecione uma transação. "));
        QCOMPARE(dialogs.shown().size(), box ? 1 : 0);
        if (box) {
            QCOMPARE(dialogs.last()->icon, DialogIcon::Information);
            QCOMPARE(dialogs.last()->title, QStringLiteral("MARIA"));
        }
        QCOMPARE(dialogs.beeps(), 0);
    }

    void confirmationAsksTheUser()
    {
        ScriptedDialogs dialogs;
        // Queued answers are used in order: No makes confirmar give false, Yes gives true.
        dialogs.queueAnswer(DialogAnswer::No);
        QVERIFY(!confirmar(QStringLiteral("Confirma a gravação ?")));
        QCOMPARE(dialogs.last()->icon, DialogIcon::Question);
        QCOMPARE(dialogs.last()->buttons, DialogButtons::YesNo);
        QCOMPARE(dialogs.last()->title, QStringLiteral("MARIA"));
        dialogs.queueAnswer(DialogAnswer::Yes);
        QVERIFY(confirmar(QStringLiteral("Confirma a gravação ?")));
        // The company title is the company name set in init.
        QCOMPARE(tituloEmpresa(), QStringLiteral("Padaria Boa Massa Ltda"));
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
