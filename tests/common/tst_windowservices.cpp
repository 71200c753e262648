// Window placement, text selection, the Enter key, masked fields, list
// services and the shape every record window shares.
#include "common/ui/ComboServices.h"
#include "common/ui/FieldServices.h"
#include "common/ui/FieldValues.h"
#include "common/ui/JanelaRegistro.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/WindowPlacement.h"
#include "platform/printing/Printer.h"
#include "platform/printing/RecordingPrinter.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QtTest>
#include <QtWidgets>

using namespace tarvelune;

// Lets the option flags be a data-driven column in recordWindowShape.
Q_DECLARE_METATYPE(tarvelune::JanelaRegistro::Opcoes)

namespace {

// A record window of one field.
class JanelaDeTeste : public JanelaRegistro {
public:
    // A minimal record window: one name field above the standard buttons built by montarBotoes.
    // Its overrides only log which button reached them.
    explicit JanelaDeTeste(Opcoes opcoes)
        : JanelaRegistro(QStringLiteral("frmTeste"), QStringLiteral("Teste"), opcoes, nullptr)
    {
        auto* corpo = new QVBoxLayout(this);
        txtNome = new QLineEdit(this);
        corpo->addWidget(txtNome);
        corpo->addLayout(montarBotoes(this));
        // Stores the freshly built, empty field contents as the saved state, so only what is typed
        // afterwards counts as an unsaved change.
        alteracoes().guardar();
    }
    QLineEdit* txtNome = nullptr;
    QStringList feitos;

    void btnGravar_Click() override
    {
        feitos.append(QStringLiteral("gravar"));
        // Saving also moves the saved state forward, which lets the last part of recordWindowShape
        // close the window without a question.
        alteracoes().guardar();
    }
    void btnExcluir_Click() override { feitos.append(QStringLiteral("excluir")); }
    void btnLimpar_Click() override { feitos.append(QStringLiteral("limpar")); }
};

} // namespace

class TestWindowServices : public QObject {
    Q_OBJECT

private slots:
    void placement_data()
    {
        // x centres the window in the area's width, (1024 - 600) / 2 = 212. y is the reference
        // height's centring offset scaled by the factor and truncated, so 147.2 becomes 147.
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("reference");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QPoint>("expected");
        // 0.8 * (768/2 - 400/2) = 147.2
        QTest::newRow("loose window") << QSize(600, 400) << QRect(0, 0, 1024, 768) << 768 << 0.8 << QPoint(212, 147);
        // 0.7 * (700/2 - 300/2) = 140
        QTest::newRow("child window") << QSize(500, 300) << QRect(0, 0, 900, 600) << 700 << 0.7 << QPoint(200, 140);
        // The area's offset is added to both coordinates: 100 + 212 = 312 and 30 + 147 = 177.
        QTest::newRow("area not at the origin") << QSize(600, 400) << QRect(100, 30, 1024, 768) << 768 << 0.8
                                                << QPoint(312, 177);
        // 0.8 * (384 - 450) is negative, so y is clamped to the top, 0, while x is still centred
        // at 212.
        QTest::newRow("taller than the space goes to the top") << QSize(600, 900) << QRect(0, 0, 1024, 768) << 768
                                                               << 0.8 << QPoint(212, 0);
    }
    void placement()
    {
        QFETCH(QSize, window);
        QFETCH(QRect, area);
        QFETCH(int, reference);
        QFETCH(double, factor);
        QFETCH(QPoint, expected);
        // posicaoCentralizada takes the window size, the available area, the reference height and
        // the factor, and returns the top-left point.
        QCOMPARE(posicaoCentralizada(window, area, reference, factor), expected);
    }

    void looseWindowIsPlacedOnItsScreen()
    {
        QWidget window;
        window.resize(300, 200);
        // For a loose window the expected point is computed from its frame size, its screen's
        // available geometry, that geometry's height as the reference and the loose-window factor.
        gfCentralizarTela(&window);
        const QRect available = window.screen()->availableGeometry();
        QCOMPARE(window.pos(), posicaoCentralizada(window.frameGeometry().size(), available, available.height(),
                                                   kFatorJanelaSolta));
    }

    void childWindowIsPlacedInTheMainWindow()
    {
        QMainWindow main;
        auto* area = new QMdiArea;
        main.setCentralWidget(area);
        main.resize(1000, 700);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        auto* child = new QWidget;
        QMdiSubWindow* sub = area->addSubWindow(child);
        sub->resize(400, 300);
        sub->show();
        // Inside an MDI area it is the sub-window that moves. x centres it in the viewport's
        // width, and y is 0.7 * (700 / 2 - 300 / 2) = 140, using the main window's height of 700.
        gfCentralizarTela(child);
        const QRect client = area->viewport()->rect();
        QCOMPARE(sub->pos(), QPoint((client.width() - 400) / 2, int(0.7 * (700 / 2.0 - 300 / 2.0))));

        // Too tall to fit, so the negative offset is clamped to 0.
        sub->resize(400, 1200); // taller than the main window
        gfCentralizarTela(child);
        QCOMPARE(sub->pos().y(), 0);
    }

    void selectsTheWholeText()
    {
        QLineEdit edit(QStringLiteral("Maria da Silva"));
        edit.setCursorPosition(3);
        // The selection starts at 0 and covers everything, wherever the cursor was.
        gfSelecionarTexto(&edit);
        QCOMPARE(edit.selectedText(), QStringLiteral("Maria da Silva"));
        QCOMPARE(edit.selectionStart(), 0);

        // A masked date field is selected from its first character too, with its separators
        // included.
        CampoData date;
        date.setText(QStringLiteral("05/12/2008"));
        gfSelecionarTexto(&date);
        QCOMPARE(date.selectionStart(), 0);
        QCOMPARE(date.selectedText(), QStringLiteral("05/12/2008"));

        QComboBox combo;
        combo.setEditable(true);
        combo.setEditText(QStringLiteral("Ford"));
        // For an editable combo the selection is made in its line edit.
        gfSelecionarTexto(&combo);
        QCOMPARE(combo.lineEdit()->selectedText(), QStringLiteral("Ford"));
    }

    void selectsOnFocusEvenByClick()
    {
        QWidget window;
        auto* first = new QLineEdit(QStringLiteral("primeiro"), &window);
        auto* second = new QLineEdit(QStringLiteral("segundo campo"), &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        // Only the second field is wired. Its whole text must be selected whether focus arrives by
        // a mouse click or by Tab, and QTRY_COMPARE polls until the selection appears.
        selecionarTextoAoFocar(second);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, second->height() / 2));
        QTRY_COMPARE(second->selectedText(), QStringLiteral("segundo campo"));
        first->setFocus();
        // The selection is cleared so that the Tab case has to produce a fresh one, not reuse the
        // one left by the click.
        second->deselect();
        QTest::keyClick(first, Qt::Key_Tab);
        QTRY_COMPARE(second->selectedText(), QStringLiteral("segundo campo"));
    }

    void enterPressesTheButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("pressed");
        // Key code 13 is accepted as well as Qt's Return and Enter keys. Code 9 is Tab and is not.
        QTest::newRow("13") << 13 << true << true;
        QTest::newRow("Return") << int(Qt::Key_Return) << true << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true << true;
        QTest::newRow("other key") << int(Qt::Key_A) << true << false;
        QTest::newRow("Tab (9)") << 9 << true << false;
        // A disabled button is not pressed, whatever the key.
        QTest::newRow("disabled button") << 13 << false << false;
    }
    void enterPressesTheButton()
    {
        QFETCH(int, key);
        QFETCH(bool, enabled);
        QFETCH(bool, pressed);
        QWidget window;
        auto* field = new QLineEdit(&window);
        auto* btnGravar = new QPushButton(QStringLiteral("&Gravar"), &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(btnGravar);
        btnGravar->setEnabled(enabled);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        int clicks = 0;
        connect(btnGravar, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        // Returns whether it pressed the button. If it did, the button was clicked once and took
        // the focus; otherwise the focus stays in the field.
        QCOMPARE(gfEnterAcionaBotao(btnGravar, key), pressed);
        QCOMPARE(clicks, pressed ? 1 : 0);
        QCOMPARE(QApplication::focusWidget(), pressed ? static_cast<QWidget*>(btnGravar) : field);
    }

    void enterInAWiredField()
    {
        QWidget window;
        auto* field = new QLineEdit(&window);
        auto* list = new QComboBox(&window);
        list->setEditable(true);
        auto* btnGravar = new QPushButton(QStringLiteral("&Gravar"), &window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(list);
        layout->addWidget(btnGravar);
        // Wires Enter in each widget to the button. For the editable combo the key is sent to its
        // line edit.
        enterAcionaBotao(field, btnGravar);
        enterAcionaBotao(list, btnGravar);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        int clicks = 0;
        connect(btnGravar, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        field->setFocus();
        // An ordinary key is not Enter and must not click the button.
        QTest::keyClick(field, Qt::Key_X);
        QCOMPARE(clicks, 0);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(clicks, 1);
        list->setFocus();
        QTest::keyClick(list->lineEdit(), Qt::Key_Enter);
        QCOMPARE(clicks, 2);
    }

    void focusMovesToTheNextField()
    {
        QWidget window;
        auto* first = new QLineEdit(&window);
        auto* list = new QComboBox(&window);
        list->setEditable(true);
        auto* skipped = new QLineEdit(&window);
        // A disabled field and a label take no focus, so the field after the combo is the last
        // one.
        skipped->setEnabled(false);
        auto* label = new QLabel(QStringLiteral("rótulo"), &window);
        auto* last = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* widget : {static_cast<QWidget*>(first), static_cast<QWidget*>(list), static_cast<QWidget*>(skipped),
                                static_cast<QWidget*>(label), static_cast<QWidget*>(last)})
            layout->addWidget(widget);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        // Moves the focus to the next focusable widget in Tab order after the one given.
        focarProximoCampo(first);
        QVERIFY(list->hasFocus());
        focarProximoCampo(list);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(last));
    }

    void maskedDateField()
    {
        CampoData field;
        // An empty date field shows its full mask, and textoCampo returns that mask too, not an
        // empty string.
        QCOMPARE(field.texto(), QStringLiteral("__/__/____"));
        QCOMPARE(textoCampo(&field), QStringLiteral("__/__/____"));
        QVERIFY(field.vazio());
        // Only digits are typed; the mask puts in the separators.
        QTest::keyClicks(&field, QStringLiteral("29022024"));
        QCOMPARE(field.texto(), QStringLiteral("29/02/2024"));
        QCOMPARE(field.data(), std::optional<QDate>(QDate(2024, 2, 29)));
        field.clear();
        QTest::keyClicks(&field, QStringLiteral("29a02b2023"));
        QCOMPARE(field.texto(), QStringLiteral("29/02/2023")); // letters are not taken
        QVERIFY(!field.data().has_value());                    // and 2023 had no 29 February
        field.setText(QStringLiteral("__/__/____"));
        QVERIFY(field.vazio());
        field.definirData(QDate(2008, 12, 5));
        QCOMPARE(field.texto(), QStringLiteral("05/12/2008"));
        field.definirData(QDate());
        QVERIFY(field.vazio());
        // A partly filled field keeps underscores in its open slots and is not empty, since it
        // holds some digits.
        field.setText(QStringLiteral("12/0"));
        QCOMPARE(field.texto(), QStringLiteral("12/0_/____"));
        QVERIFY(!field.vazio());
    }

    void maskedTimeField()
    {
        CampoHora field;
        QCOMPARE(field.texto(), QStringLiteral("__:__"));
        QVERIFY(field.vazio());
        QTest::keyClicks(&field, QStringLiteral("1430"));
        QCOMPARE(field.texto(), QStringLiteral("14:30"));
        QCOMPARE(field.hora(), std::optional<QTime>(QTime(14, 30)));
        // The text is accepted, but hora() gives no value for an impossible time.
        field.setText(QStringLiteral("25:00"));
        QVERIFY(!field.hora().has_value());
        // definirHora pads each part to two digits.
        field.definirHora(QTime(8, 5));
        QCOMPARE(field.texto(), QStringLiteral("08:05"));
    }

    void positionListOnText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("found");
        // Matching trims blanks on both sides, so "Ford" finds the item "Ford " and "  Fiat "
        // finds "Fiat". Of two equal items the first wins. A failed search returns false and
        // selects the last item, index 4.
        QTest::newRow("found") << "Ford" << 1 << true;
        QTest::newRow("blanks ignored") << "  Fiat " << 0 << true;
        QTest::newRow("first of two equal") << "VW" << 2 << true;
        QTest::newRow("not found leaves the last entry") << "Honda" << 4 << false;
    }
    void positionListOnText()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(bool, found);
        QComboBox list;
        list.addItems({QStringLiteral("Fiat"), QStringLiteral("Ford "), QStringLiteral("VW"), QStringLiteral("VW"),
                       QStringLiteral("Volvo")});
        list.setCurrentIndex(-1);
        QSignalSpy changes(&list, &QComboBox::currentIndexChanged);
        QCOMPARE(gfPosicionarComboTexto(&list, name), found);
        QCOMPARE(list.currentIndex(), index);
        // The list starts at -1, so in every row, found or not, the index changes exactly once.
        QCOMPARE(changes.size(), 1);
    }

    void positionEmptyList()
    {
        QComboBox list;
        // With no items there is nothing to select, and the index stays -1.
        QVERIFY(!gfPosicionarComboTexto(&list, QStringLiteral("x")));
        QCOMPARE(list.currentIndex(), -1);
    }

    void printerFontsAreAdded()
    {
        RecordingPrinter recording;
        installPrinter(&recording);
        QComboBox list;
        list.addItem(QStringLiteral("já estava"));
        // The fonts come from the installed printer and are appended, in the printer's order,
        // after the item already in the list.
        gfMontarComboFontes(&list);
        const QStringList fonts = printer().fonts();
        QCOMPARE(list.count(), fonts.size() + 1);
        QCOMPARE(list.itemText(0), QStringLiteral("já estava"));
        for (int i = 0; i < fonts.size(); ++i)
            QCOMPARE(list.itemText(i + 1), fonts.at(i));
        // The recording printer is a local, so it is uninstalled before it goes away.
        installPrinter(nullptr);
    }

    // Every record window: its frame, its four buttons in Tab's order and
    // wired to the window, Sair closing it; and as its options say, the
    // question before typing is lost and Escape.
    void recordWindowShape_data()
    {
        QTest::addColumn<JanelaRegistro::Opcoes>("opcoes");
        QTest::addColumn<bool>("pergunta");
        QTest::addColumn<bool>("escapeSai");
        using O = JanelaRegistro::Opcao;
        QTest::newRow("asks, Escape closes") << JanelaRegistro::Opcoes(O::PerguntarAoFechar | O::EscapeSai) << true
                                             << true;
        QTest::newRow("asks, Escape left to the frame") << JanelaRegistro::Opcoes(O::PerguntarAoFechar) << true
                                                        << false;
        // Without PerguntarAoFechar no question is ever shown, so Escape and Sair close the window
        // at once.
        QTest::newRow("never asks") << JanelaRegistro::Opcoes(O::Centralizar | O::EscapeSai) << false << true;
    }

    void recordWindowShape()
    {
        QFETCH(JanelaRegistro::Opcoes, opcoes);
        QFETCH(bool, pergunta);
        QFETCH(bool, escapeSai);
        // Records each dialog that is shown and answers it from the queued answers.
        ScriptedDialogs dialogs;
        JanelaDeTeste janela(opcoes);
        QCOMPARE(janela.objectName(), QStringLiteral("frmTeste"));
        // Only the close button is shown; the minimise and maximise hints are off.
        QVERIFY(janela.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!janela.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!janela.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        const QList<QPushButton*> botoes{janela.btnGravar, janela.btnExcluir, janela.btnLimpar, janela.btnSair};
        QStringList nomes;
        for (QPushButton* b : botoes)
            nomes << b->objectName() + QLatin1Char('=') + b->text();
        QCOMPARE(nomes, QStringList({"btnGravar=&Gravar", "btnExcluir=&Excluir", "btnLimpar=&Limpar", "btnSair=&Sair"}));
        // Each button's next widget in the focus chain is the one after it, so Tab goes Gravar,
        // Excluir, Limpar, Sair.
        for (int i = 0; i + 1 < botoes.size(); ++i)
            QCOMPARE(botoes.at(i)->nextInFocusChain(), botoes.at(i + 1));
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));

        // Clicking the first three buttons reaches the window's overrides in order. Sair is left
        // for the closing checks.
        for (QPushButton* b : botoes.mid(0, 3))
            b->click();
        QCOMPARE(janela.feitos, QStringList({"gravar", "excluir", "limpar"}));

        // Typed and not saved: Escape in the field.
        janela.txtNome->setFocus();
        QTest::keyClicks(janela.txtNome, QStringLiteral("Ana"));
        dialogs.queueAnswer(DialogAnswer::No);
        // With both options, the question is shown and the queued No keeps the window open. With
        // only the question, Escape does nothing and nothing is asked. With only EscapeSai, the
        // window closes without asking.
        QTest::keyClick(janela.txtNome, Qt::Key_Escape);
        QCOMPARE(dialogs.shown().size(), pergunta && escapeSai ? 1 : 0);
        QCOMPARE(janela.isVisible(), !escapeSai || pergunta);
        if (pergunta && escapeSai)
            QVERIFY(dialogs.last()->text.startsWith(QStringLiteral("A tela Teste tem alterações não gravadas.")));
        // Shown again for the rows in which Escape closed it.
        janela.show();

        // Sair: asked (Yes closes), or closed at once.
        dialogs.clear();
        // Earlier dialogs and any unused answer are cleared, so the count below sees only Sair's
        // question, answered by this Yes.
        dialogs.clearAnswers();
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela.btnSair->click();
        QCOMPARE(dialogs.shown().size(), pergunta ? 1 : 0);
        QVERIFY(!janela.isVisible());

        // Nothing typed since the last save: Sair closes without a word.
        janela.show();
        // Saving makes the typed "Ana" the saved state, so Sair finds no change to ask about.
        janela.btnGravar->click();
        dialogs.clear();
        janela.btnSair->click();
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(!janela.isVisible());
    }

    void programEndGoesThroughTheInstalledWay()
    {
        int code = -1;
        // Ending the program goes through the function installed here, which receives the exit
        // code. It is cleared afterwards so later code does not call into this test's local.
        definirEncerramento([&code](int value) { code = value; });
        encerrarPrograma(3);
        QCOMPARE(code, 3);
        definirEncerramento({});
    }
};

QTEST_MAIN(TestWindowServices)
#include "tst_windowservices.moc"
