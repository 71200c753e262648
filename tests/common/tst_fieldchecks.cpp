// The field checks, for a beginner and an expert: label colour, status text,
// box or no box, focus and beeps.
#include "common/checks/CheckCourse.h"
#include "common/checks/FieldChecks.h"
#include "common/checks/LabelColour.h"
#include "common/format/Documents.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/ui/FieldValues.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/WindowRegistry.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QtTest>
#include <QtWidgets>

#include <memory>

using namespace tarvelune;

namespace {

// This selects the widget Form builds for the checked field. Date and Time give CampoData and
// CampoHora, which Form stores as QLineEdit.
enum class FieldKind { Text, Date, Time };

// A window with a field named by a label, a field before it that holds the
// focus at first, and a field after it (where "the next field" is).
struct Form {
    explicit Form(FieldKind kind)
    {
        txtAntes = new QLineEdit(&window);
        // The ampersand is a mnemonic marker. The expected messages quote "Data de Emissão"
        // without it, so the checks take the label text with the marker removed.
        lblCampo = new QLabel(QStringLiteral("Data de &Emissão"), &window);
        if (kind == FieldKind::Date)
            campo = new CampoData(&window);
        else if (kind == FieldKind::Time)
            campo = new CampoHora(&window);
        else
            campo = new QLineEdit(&window);
        txtDepois = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(txtAntes);
        layout->addWidget(lblCampo);
        layout->addWidget(campo);
        layout->addWidget(txtDepois);
        // The buddy link ties the label's mnemonic to the field.
        lblCampo->setBuddy(campo);
    }

    // Returning false when the window never becomes active lets the caller QVERIFY it before any
    // focus assertion. The focus starts in txtAntes, so the table's "before" means the check left
    // the focus alone.
    bool activate()
    {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        txtAntes->setFocus();
        return QApplication::focusWidget() == txtAntes;
    }

    // The window parents the four widgets and deletes them with itself; the pointers below do not
    // own them.
    QWidget window;
    QLineEdit* txtAntes = nullptr;
    QLabel* lblCampo = nullptr;
    QLineEdit* campo = nullptr;
    QLineEdit* txtDepois = nullptr;
};

// These are compared against corRotulo(...).rgb(). kRed is the colour redIsColourValue500 pins for
// kCorRotuloInvalido.
const QRgb kRed = qRgb(244, 1, 0);
const QRgb kBlack = qRgb(0, 0, 0);

} // namespace

class TestFieldChecks : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls init before each test function and each data row, so the session and status
    // start fresh every time. The user name is checked as the box title. The journey date feeds
    // gfDataMinimaJornada. The earlier status message makes an unreplaced status show up as a
    // failure.
    void init()
    {
        resetSessao();
        sessao().nomeUsuario = QStringLiteral("MARIA");
        sessao().dataJornada = QDate(2024, 3, 10);
        gfExibirMensagemStatus(QStringLiteral("mensagem anterior"));
    }

    void redIsColourValue500()
    {
        // This pins the constant and its colour, then takes a label through the invalid mark and
        // back to black.
        QCOMPARE(kValorCorRotuloInvalido, 500);
        QCOMPARE(QColor(kCorRotuloInvalido), QColor(244, 1, 0));
        QLabel label(QStringLiteral("Nome"));
        marcarRotuloInvalido(&label);
        QCOMPARE(corRotulo(&label), QColor(244, 1, 0));
        marcarRotuloValido(&label);
        QCOMPARE(corRotulo(&label), QColor(Qt::black));
    }

    // A document typed into a masked field (the mask of a CNPJ with letters
    // allowed, or of a CPF) is checked by its characters, not by the marks.
    void aMaskedDocumentFieldIsCheckedByItsCharacters_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        // Rows with an empty stored value must be refused. The other rows must pass and normalise
        // to the stored text.
        QTest::newRow("CPF") << "999.999.999-99" << "11144477735" << "11144477735";
        QTest::newRow("CNPJ") << "NN.NNN.NNN/NNNN-99" << "11222333000181" << "11222333000181";
        // The text is typed in lower case but stored in upper case, so the field's text is
        // normalised before the check.
        QTest::newRow("alphanumeric CNPJ in lower case") << "NN.NNN.NNN/NNNN-99" << "12abc34501de35"
                                                         << "12ABC34501DE35";
        // Only six of the eleven mask slots are filled, so the text can never pass.
        QTest::newRow("CPF half typed") << "999.999.999-99" << "111444" << "";
        QTest::newRow("CNPJ wrong check digit") << "NN.NNN.NNN/NNNN-99" << "11222333000182" << "";
    }
    void aMaskedDocumentFieldIsCheckedByItsCharacters()
    {
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        ScriptedDialogs dialogs;
        Form form{FieldKind::Text};
        form.campo->setInputMask(mask);
        QVERIFY(form.activate());
        form.campo->setFocus();
        // With the cursor at 0, keyClicks fills the mask from its first slot.
        form.campo->setCursorPosition(0);
        QTest::keyClicks(form.campo, typed);
        // Moving the focus out before the check mimics a user leaving the field once typing ends.
        form.txtAntes->setFocus();

        const bool passes = gfConsistirCPFCNPJ(form.campo, form.lblCampo, NivelExperiencia::Experiente);
        QCOMPARE(passes, !stored.isEmpty());
        QCOMPARE(corRotulo(form.lblCampo).rgb(), passes ? kBlack : kRed);
        // Normalising the field's text must give the stored value, or nothing when refused. This
        // shows the mask's marks are not part of the stored form.
        const std::optional<QString> normalised = normalizarCPFCNPJ(textoCampo(form.campo));
        QCOMPARE(normalised.value_or(QString()), stored);
    }

    void singleFieldChecks_data()
    {
        QTest::addColumn<QString>("routine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<QString>("message");    // on failure
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("focus");      // field, next or before (unchanged)
        QTest::addColumn<bool>("labelBlack");    // after the check (it starts red)

        // The expected messages are copied exactly as the routines produce them. The quoting and
        // wording differ per routine, for example the jornada text and the unquoted tamanho text.
        const QString informado = QStringLiteral("O campo \"Data de Emissão\" precisa ser informado.");
        const QString numerico = QStringLiteral("O campo \"Data de Emissão\" precisa ser numérico.");
        const QString negativo = QStringLiteral("O campo \"Data de Emissão\" não pode ser negativo.");
        const QString percentual = QStringLiteral("O campo \"Data de Emissão\" deve estar entre 0 e 100.");
        const QString invalido = QStringLiteral("O campo \"Data de Emissão\" está inválido.");
        const QString limite = QStringLiteral("O campo \"Data de Emissão\" deve estar entre 0 e 999.999.999,99.");
        const QString jornada =
            QStringLiteral("A campo \"Data de Emissão\" deve ser maior ou igual a Data Atual do Sistema.");
        const QString tamanho = QStringLiteral("O campo Data de Emissão deve conter até 5 caracteres.");
        const int text = int(FieldKind::Text);
        const int date = int(FieldKind::Date);
        const int time = int(FieldKind::Time);

        // Every row is built twice, level 1 for a beginner and level 2 for an expert. The
        // expectations are the same at both levels except for the box, which the test body derives
        // from the level.
        for (int level : {1, 2}) {
            const char* who = level == 1 ? "beginner" : "expert";
            // Appending the level to each row name keeps the two sets of rows apart in the output.
            auto row = [who](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(who))));
            };
            row("informado filled") << "gfCampoInformado" << text << "Maria" << level << true << "" << 0 << "before" << true;
            row("informado blanks") << "gfCampoInformado" << text << "   " << level << false << informado << 1 << "field" << false;
            row("numerico empty") << "gfCampoNumerico" << text << "" << level << true << "" << 0 << "before" << true;
            // Numbers are read in Brazilian form, with dot thousands and a decimal comma, so
            // -1.234,50 counts as numeric.
            row("numerico number") << "gfCampoNumerico" << text << "-1.234,50" << level << true << "" << 0 << "before" << true;
            row("numerico letters") << "gfCampoNumerico" << text << "12a" << level << false << numerico << 1 << "field" << false;
            row("nao negativo zero") << "gfValorNaoNegativo" << text << "0,00" << level << true << "" << 0 << "before" << true;
            row("nao negativo -10,50") << "gfValorNaoNegativo" << text << "-10,50" << level << false << negativo << 1 << "field" << false;
            // Any value below zero is refused, however small.
            row("nao negativo -0,001") << "gfValorNaoNegativo" << text << "-0,001" << level << false << negativo << 1 << "field" << false;
            row("percentual 100") << "gfPercentualValido" << text << "100,00" << level << true << "" << 0 << "before" << true;
            row("percentual 150") << "gfPercentualValido" << text << "150" << level << false << percentual << 1 << "field" << false;
            // The percentage may reach exactly 100,00, and 100,01 is already outside 0 to 100.
            row("percentual 100,01") << "gfPercentualValido" << text << "100,01" << level << false << percentual << 1 << "field" << false;
            row("percentual -1") << "gfPercentualValido" << text << "-1" << level << false << percentual << 1 << "field" << false;
            row("limite maior") << "gfValorNoLimite" << text << "999.999.999,99" << level << true << "" << 0 << "before" << true;
            row("limite 20 caracteres") << "gfValorNoLimite" << text << "100000000000000,00" << level << false << limite << 1 << "field" << false;
            // Twenty nines exceed a signed 64-bit integer. The value must still be refused as over
            // the limit and must not wrap into range.
            row("limite além de 64 bits") << "gfValorNoLimite" << text << "99999999999999999999" << level << false << limite << 1 << "field" << false;
            row("limite negativo") << "gfValorNoLimite" << text << "-1" << level << false << limite << 1 << "field" << false;
            row("limite vazio") << "gfValorNoLimite" << text << "" << level << true << "" << 0 << "before" << true;
            // A date check that passes moves the focus to the next field (txtDepois), while text
            // checks that pass leave it in txtAntes.
            row("data informada leap day") << "gfDataInformada" << date << "29/02/2008" << level << true << "" << 0 << "next" << true;
            // gfDataInformada fails without a beep, unlike gfDataValida below.
            row("data informada 31/02") << "gfDataInformada" << date << "31/02/2008" << level << false << invalido << 0 << "field" << false;
            row("data informada empty mask") << "gfDataInformada" << date << "" << level << false << informado << 0 << "field" << false;
            row("data informada half typed") << "gfDataInformada" << date << "12/0" << level << false << invalido << 0 << "field" << false;
            // An empty date passes gfDataValida without touching anything: the label stays red and
            // the focus stays put.
            row("data valida empty mask") << "gfDataValida" << date << "" << level << true << "" << 0 << "before" << false;
            row("data valida 29/02/2024") << "gfDataValida" << date << "29/02/2024" << level << true << "" << 0 << "next" << true;
            row("data valida 29/02/2023") << "gfDataValida" << date << "29/02/2023" << level << false << invalido << 1 << "field" << false;
            row("hora informada") << "gfHoraInformada" << time << "14:30" << level << true << "" << 0 << "next" << true;
            row("hora informada 24:00") << "gfHoraInformada" << time << "24:00" << level << false << invalido << 0 << "field" << false;
            row("hora informada empty mask") << "gfHoraInformada" << time << "" << level << false << informado << 0 << "field" << false;
            // The journey date set in init is 10/03/2024, so the same day passes and 09/03/2024
            // fails.
            row("jornada same day") << "gfDataMinimaJornada" << date << "10/03/2024" << level << true << "" << 0 << "before" << true;
            row("jornada later") << "gfDataMinimaJornada" << date << "01/01/2025" << level << true << "" << 0 << "before" << true;
            row("jornada earlier") << "gfDataMinimaJornada" << date << "09/03/2024" << level << false << jornada << 0 << "field" << false;
            // " abcde " passes a limit of 5, so the blanks around it are not counted.
            row("tamanho at most") << "gfTamanhoMaximo" << text << " abcde " << level << true << "" << 0 << "before" << true;
            row("tamanho over") << "gfTamanhoMaximo" << text << "abcdef" << level << false << tamanho << 1 << "field" << false;
            row("cpf valid") << "gfConsistirCPFCNPJ" << text << "52998224725" << level << true << "" << 0 << "before" << true;
            row("cnpj valid") << "gfConsistirCPFCNPJ" << text << "11222333000181" << level << true << "" << 0 << "before" << true;
            row("cpf wrong digit") << "gfConsistirCPFCNPJ" << text << "52998224724" << level << false << invalido << 1 << "field" << false;
            row("cpf as masked") << "gfConsistirCPFCNPJ" << text << "111.444.777-35" << level << true << "" << 0 << "before" << true;
            row("cnpj as masked") << "gfConsistirCPFCNPJ" << text << "11.222.333/0001-81" << level << true << "" << 0 << "before" << true;
            row("alphanumeric cnpj") << "gfConsistirCPFCNPJ" << text << "12.ABC.345/01DE-35" << level << true << "" << 0 << "before" << true;
            row("letters, zero check digits") << "gfConsistirCPFCNPJ" << text << "ABCDEFGHI00" << level << false << invalido << 1 << "field" << false;
            row("blanks") << "gfConsistirCPFCNPJ" << text << "           " << level << false << invalido << 1 << "field" << false;
            // Blanks, and blanks ending in 00, are refused as invalid, matching the digit-check
            // rows of the documents test.
            row("blanks and 00") << "gfConsistirCPFCNPJ" << text << "         00" << level << false << invalido << 1 << "field" << false;
        }
    }
    void singleFieldChecks()
    {
        QFETCH(QString, routine);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(int, level);
        QFETCH(bool, passes);
        QFETCH(QString, message);
        QFETCH(int, beeps);
        QFETCH(QString, focus);
        QFETCH(bool, labelBlack);

        ScriptedDialogs dialogs;
        Form form{FieldKind(kind)};
        // The label is marked red after the text is set, so a true labelBlack shows that the check
        // itself turned it black.
        form.campo->setText(text);
        marcarRotuloInvalido(form.lblCampo);
        QVERIFY(form.activate());

        bool result = false;
        QWidget* const field = form.campo;
        QWidget* const label = form.lblCampo;
        // The routine is chosen by its name in the row. gfValorNoLimite takes an extra argument of
        // 2, and gfTamanhoMaximo takes the 5 that its message names.
        if (routine == u"gfCampoInformado")
            result = gfCampoInformado(field, label, nivelExperienciaDe(level));
        else if (routine == u"gfCampoNumerico")
            result = gfCampoNumerico(field, label, nivelExperienciaDe(level));
        else if (routine == u"gfValorNaoNegativo")
            result = gfValorNaoNegativo(field, label, nivelExperienciaDe(level));
        else if (routine == u"gfPercentualValido")
            result = gfPercentualValido(field, label, nivelExperienciaDe(level));
        else if (routine == u"gfValorNoLimite")
            result = gfValorNoLimite(field, label, 2, nivelExperienciaDe(level));
        else if (routine == u"gfDataInformada")
            result = gfDataInformada(field, label, nivelExperienciaDe(level));
        else if (routine == u"gfDataValida")
            result = gfDataValida(field, label, nivelExperienciaDe(level));
        else if (routine == u"gfHoraInformada")
            result = gfHoraInformada(field, label, nivelExperienciaDe(level));
        else if (routine == u"gfDataMinimaJornada")
            result = gfDataMinimaJornada(field, label, nivelExperienciaDe(level), sessao().dataJornada);
        else if (routine == u"gfTamanhoMaximo")
            result = gfTamanhoMaximo(field, label, 5, nivelExperienciaDe(level));
        else if (routine == u"gfConsistirCPFCNPJ")
            result = gfConsistirCPFCNPJ(field, label, nivelExperienciaDe(level));
        else
            QFAIL("unknown routine");

        QCOMPARE(result, passes);
        QCOMPARE(corRotulo(form.lblCampo).rgb(), labelBlack ? kBlack : kRed);
        // The status text always ends in a space: a pass leaves just " ", and a failure leaves the
        // message followed by a space.
        QCOMPARE(currentStatusText(), (passes ? QString() : message) + u' ');
        QCOMPARE(dialogs.beeps(), beeps);
        // Only a beginner who fails gets a box. An expert gets the status text and any beep, but
        // no box.
        const bool box = !passes && level == 1;
        QCOMPARE(dialogs.shown().size(), box ? 1 : 0);
        if (box) {
            QCOMPARE(dialogs.last()->text, message);
            QCOMPARE(dialogs.last()->icon, DialogIcon::Information);
            QCOMPARE(dialogs.last()->title, QStringLiteral("MARIA"));
        }
        // The focus column maps to a widget: "field" is campo, "next" is txtDepois, and anything
        // else is txtAntes, where activate left it.
        QWidget* const expectedFocus =
            focus == u"field" ? form.campo : focus == u"next" ? static_cast<QWidget*>(form.txtDepois) : form.txtAntes;
        QCOMPARE(QApplication::focusWidget(), expectedFocus);
    }

    // No activate is needed here, since this test checks only the colour and status.
    void labelTurnsBlackOnceTheFieldPasses()
    {
        ScriptedDialogs dialogs;
        Form form(FieldKind::Text);
        QVERIFY(!gfCampoInformado(form.campo, form.lblCampo, NivelExperiencia::Experiente));
        QCOMPARE(corRotulo(form.lblCampo).rgb(), kRed);
        form.campo->setText(QStringLiteral("ok"));
        QVERIFY(gfCampoInformado(form.campo, form.lblCampo, NivelExperiencia::Experiente));
        QCOMPARE(corRotulo(form.lblCampo).rgb(), kBlack);
        QCOMPARE(currentStatusText(), QStringLiteral(" "));
    }

    // A group box title and a radio button text also serve as the field's name, with the radio's
    // mnemonic marker dropped.
    void framesAndOptionsNameFieldsToo()
    {
        ScriptedDialogs dialogs;
        QGroupBox frame(QStringLiteral("CNPJ"));
        QRadioButton option(QStringLiteral("&Cliente"));
        QLineEdit field;
        QVERIFY(!gfCampoInformado(&field, &frame, NivelExperiencia::Iniciante));
        QCOMPARE(dialogs.last()->text, QStringLiteral("O campo \"CNPJ\" precisa ser informado."));
        QCOMPARE(corRotulo(&frame).rgb(), kRed);
        QVERIFY(!gfCampoInformado(&field, &option, NivelExperiencia::Iniciante));
        QCOMPARE(dialogs.last()->text, QStringLiteral("O campo \"Cliente\" precisa ser informado."));
        // The radio button's colour is read from its ButtonText palette role.
        QCOMPARE(option.palette().color(QPalette::ButtonText).rgb(), kRed);
    }

    void period_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("passes");
        // labelTouched is false for rows that pass only because a date is empty. In those rows the
        // check leaves the label red.
        QTest::addColumn<bool>("labelTouched");
        for (int level : {1, 2}) {
            const QString who = level == 1 ? QStringLiteral("beginner") : QStringLiteral("expert");
            QTest::newRow(qPrintable(who + QStringLiteral(", in order"))) << "01/03/2024" << "31/03/2024" << level << true << true;
            QTest::newRow(qPrintable(who + QStringLiteral(", same day"))) << "15/03/2024" << "15/03/2024" << level << true << true;
            // This pair compares as dates, not as text. As text, 31/12/2023 sorts after
            // 01/01/2024.
            QTest::newRow(qPrintable(who + QStringLiteral(", other year"))) << "31/12/2023" << "01/01/2024" << level << true << true;
            QTest::newRow(qPrintable(who + QStringLiteral(", reversed"))) << "02/03/2024" << "01/03/2024" << level << false << true;
            QTest::newRow(qPrintable(who + QStringLiteral(", first empty"))) << "" << "01/03/2024" << level << true << false;
            QTest::newRow(qPrintable(who + QStringLiteral(", last empty"))) << "02/03/2024" << "" << level << true << false;
        }
    }
    void period()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, level);
        QFETCH(bool, passes);
        QFETCH(bool, labelTouched);
        ScriptedDialogs dialogs;
        Form form(FieldKind::Date);
        // The second label and field join the window so they are parented and laid out with the
        // rest.
        auto* lblFinal = new QLabel(QStringLiteral("Final"), &form.window);
        auto* txtFinal = new CampoData(&form.window);
        form.window.layout()->addWidget(lblFinal);
        form.window.layout()->addWidget(txtFinal);
        form.lblCampo->setText(QStringLiteral("Inicial"));
        form.campo->setText(first);
        txtFinal->setText(last);
        marcarRotuloInvalido(form.lblCampo);
        marcarRotuloInvalido(lblFinal);
        QVERIFY(form.activate());

        QCOMPARE(gfPeriodoValido(form.campo, txtFinal, form.lblCampo, lblFinal, nivelExperienciaDe(level)), passes);
        const QString message = QStringLiteral("O campo \"Inicial\" deve ser menor ou igual ao campo \"Final\".");
        QCOMPARE(corRotulo(form.lblCampo).rgb(), (passes && labelTouched) ? kBlack : kRed);
        QCOMPARE(corRotulo(lblFinal).rgb(), kRed); // the last label is not this check's
        QCOMPARE(currentStatusText(), (passes ? QString() : message) + u' ');
        QCOMPARE(dialogs.beeps(), passes ? 0 : 1);
        QCOMPARE(dialogs.shown().size(), (!passes && level == 1) ? 1 : 0);
        // On failure the focus goes to the first field of the pair.
        QCOMPARE(QApplication::focusWidget(), passes ? static_cast<QWidget*>(form.txtAntes) : form.campo);
    }

    void range_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("passes");
        for (int level : {1, 2}) {
            const QString who = level == 1 ? QStringLiteral("beginner") : QStringLiteral("expert");
            // As text, "2" sorts after "10". The pass shows the values are compared as numbers.
            QTest::newRow(qPrintable(who + QStringLiteral(", numbers not texts"))) << "2" << "10" << level << true;
            // 7,5 and 7,50 are the same number, and equal values pass.
            QTest::newRow(qPrintable(who + QStringLiteral(", equal"))) << "7,5" << "7,50" << level << true;
            QTest::newRow(qPrintable(who + QStringLiteral(", greater"))) << "10" << "2" << level << false;
            // 1.000 is one thousand in the dot-thousands form, so it is greater than 999.
            QTest::newRow(qPrintable(who + QStringLiteral(", thousands"))) << "1.000" << "999" << level << false;
            QTest::newRow(qPrintable(who + QStringLiteral(", negative"))) << "-5" << "-10" << level << false;
            // Beyond what a double tells apart, every digit still counts.
            QTest::newRow(qPrintable(who + QStringLiteral(", beyond a double")))
                << "9007199254740993" << "9007199254740992" << level << false;
            // An empty last field passes here and is left to the other checks.
            QTest::newRow(qPrintable(who + QStringLiteral(", empty left to the other checks"))) << "5" << "" << level << true;
        }
    }
    void range()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, level);
        QFETCH(bool, passes);
        ScriptedDialogs dialogs;
        Form form(FieldKind::Text);
        auto* lblFinal = new QLabel(QStringLiteral("Código Final"), &form.window);
        auto* txtFinal = new QLineEdit(&form.window);
        form.window.layout()->addWidget(lblFinal);
        form.window.layout()->addWidget(txtFinal);
        form.lblCampo->setText(QStringLiteral("Código Inicial"));
        form.campo->setText(first);
        txtFinal->setText(last);
        // Only the first label is marked red. It must turn black on a pass.
        marcarRotuloInvalido(form.lblCampo);
        QVERIFY(form.activate());

        QCOMPARE(gfFaixaValida(form.campo, txtFinal, form.lblCampo, lblFinal, nivelExperienciaDe(level)), passes);
        const QString message = QStringLiteral("O campo Código Inicial deve ser menor ou igual ao campo Código Final.");
        QCOMPARE(corRotulo(form.lblCampo).rgb(), passes ? kBlack : kRed);
        QCOMPARE(currentStatusText(), (passes ? QString() : message) + u' ');
        QCOMPARE(dialogs.beeps(), passes ? 0 : 1);
        QCOMPARE(dialogs.shown().size(), (!passes && level == 1) ? 1 : 0);
        QCOMPARE(QApplication::focusWidget(), passes ? static_cast<QWidget*>(form.txtAntes) : form.campo);
    }

    void choiceByTag_data()
    {
        QTest::addColumn<QVariant>("tag");
        QTest::addColumn<bool>("passes");
        QTest::newRow("no tag") << QVariant() << false;
        // A null tag, a zero or empty text fails, while any other whole number passes, negatives
        // included.
        QTest::newRow("zero") << QVariant(0) << false;
        QTest::newRow("empty text") << QVariant(QString()) << false;
        QTest::newRow("identifier") << QVariant(12) << true;
        QTest::newRow("identifier as text") << QVariant(QStringLiteral("12")) << true;
        QTest::newRow("negative identifier (a unit)") << QVariant(-2) << true;
    }
    void choiceByTag()
    {
        QFETCH(QVariant, tag);
        QFETCH(bool, passes);
        ScriptedDialogs dialogs;
        Form form(FieldKind::Text);
        form.lblCampo->setText(QStringLiteral("Marca"));
        // The tag stands for the chosen record, and gfCampoEscolhido reads it here instead of the
        // field's text.
        definirTagCampo(form.campo, tag);
        QVERIFY(form.activate());
        QCOMPARE(gfCampoEscolhido(form.campo, form.lblCampo, NivelExperiencia::Experiente), passes);
        QCOMPARE(currentStatusText(),
                 passes ? QStringLiteral(" ") : QStringLiteral("O campo \"Marca\" precisa ser escolhido na lista. "));
        QCOMPARE(dialogs.beeps(), passes ? 0 : 1);
        QVERIFY(dialogs.shown().isEmpty()); // an expert gets no box and no offer
        QCOMPARE(corRotulo(form.lblCampo).rgb(), passes ? kBlack : kRed);
    }

    // A tag holds the key of the chosen record: read as a whole number,
    // never through a double.
    void tagIsAnIdentifier_data()
    {
        QTest::addColumn<QVariant>("tag");
        QTest::addColumn<qint64>("id");
        QTest::newRow("no tag") << QVariant() << qint64(0);
        QTest::newRow("empty text") << QVariant(QString()) << qint64(0);
        // The blanks around the key are ignored.
        QTest::newRow("key as text") << QVariant(QStringLiteral(" 12 ")) << qint64(12);
        QTest::newRow("key beyond a double, as text") << QVariant(QStringLiteral("9007199254740993"))
                                                       << qint64(9007199254740993);
        QTest::newRow("key beyond a double") << QVariant(qint64(9007199254740993)) << qint64(9007199254740993);
        QTest::newRow("negative key (a unit)") << QVariant(-2) << qint64(-2);
        QTest::newRow("whole double") << QVariant(12.0) << qint64(12);
        // A fraction gives 0 rather than a truncated 12, whether it is a double or text with a
        // decimal comma.
        QTest::newRow("fraction") << QVariant(12.5) << qint64(0);
        QTest::newRow("fraction as text") << QVariant(QStringLiteral("12,5")) << qint64(0);
        // Text that is not a number also gives 0.
        QTest::newRow("not a number") << QVariant(QStringLiteral("doze")) << qint64(0);
    }
    void tagIsAnIdentifier()
    {
        QFETCH(QVariant, tag);
        QFETCH(qint64, id);
        QLineEdit campo;
        definirTagCampo(&campo, tag);
        QCOMPARE(tagCampoId(&campo), id);
    }

    // A beginner first gets the information box, then a yes/no offer titled with the user name. A
    // beep sounds once, and the label stays red either way.
    void beginnerIsOfferedTheRegistrationWindow_data()
    {
        QTest::addColumn<bool>("answerYes");
        QTest::newRow("yes presses the button") << true;
        QTest::newRow("no puts the focus in the field") << false;
    }
    void beginnerIsOfferedTheRegistrationWindow()
    {
        QFETCH(bool, answerYes);
        ScriptedDialogs dialogs;
        // The queued answer is what the scripted offer box returns.
        dialogs.queueAnswer(answerYes ? DialogAnswer::Yes : DialogAnswer::No);
        Form form(FieldKind::Text);
        form.lblCampo->setText(QStringLiteral("Marca"));
        auto* btnMarca = new QPushButton(QStringLiteral("..."), &form.window);
        form.window.layout()->addWidget(btnMarca);
        int pressed = 0;
        // The counter shows whether the check pressed the button after a yes.
        connect(btnMarca, &QPushButton::clicked, this, [&pressed] { ++pressed; });
        QVERIFY(form.activate());

        QVERIFY(!gfCampoEscolhido(form.campo, form.lblCampo, NivelExperiencia::Iniciante, btnMarca));
        QCOMPARE(dialogs.shown().size(), 2);
        QCOMPARE(dialogs.shown().at(0).text, QStringLiteral("O campo \"Marca\" precisa ser escolhido na lista."));
        QCOMPARE(dialogs.shown().at(0).icon, DialogIcon::Information);
        QCOMPARE(dialogs.shown().at(1).text, QStringLiteral("Deseja acessar a Tela de Marca agora?"));
        QCOMPARE(dialogs.shown().at(1).buttons, DialogButtons::YesNo);
        QCOMPARE(dialogs.shown().at(1).title, QStringLiteral("MARIA"));
        QCOMPARE(dialogs.beeps(), 1);
        QCOMPARE(pressed, answerYes ? 1 : 0);
        QCOMPARE(corRotulo(form.lblCampo).rgb(), kRed);
        // After a yes the focus is left where it was. After a no it goes to the field.
        QCOMPARE(QApplication::focusWidget(), answerYes ? static_cast<QWidget*>(form.txtAntes) : form.campo);
    }

    void offerOpensTheWindowByName()
    {
        ScriptedDialogs dialogs;
        int opened = 0;
        // The registry maps a window name to a factory, and a yes to the offer calls the factory
        // once. The window deletes itself on close, so the cleanup below frees it.
        WindowRegistry::instance().add(QStringLiteral("frmtstmarca"), [&opened]() -> QWidget* {
            ++opened;
            auto* window = new QWidget;
            window->setAttribute(Qt::WA_DeleteOnClose);
            return window;
        });
        Form form(FieldKind::Text);
        form.lblCampo->setText(QStringLiteral("Marca"));
        dialogs.queueAnswer(DialogAnswer::Yes);
        // The name is passed once as a plain character string and once as a QString; both forms
        // must reach the registry.
        QVERIFY(!gfCampoEscolhido(form.campo, form.lblCampo, NivelExperiencia::Iniciante, "frmtstmarca"));
        QCOMPARE(opened, 1);
        dialogs.queueAnswer(DialogAnswer::No);
        // A no to the offer must not open the window again.
        QVERIFY(!gfCampoEscolhido(form.campo, form.lblCampo, NivelExperiencia::Iniciante, QStringLiteral("frmtstmarca")));
        QCOMPARE(opened, 1);
        // Without an offer a beginner gets the box alone.
        dialogs.clear();
        QVERIFY(!gfCampoEscolhido(form.campo, form.lblCampo, NivelExperiencia::Iniciante));
        QCOMPARE(dialogs.shown().size(), 1);
        // Closing every visible top-level window except the form and menus keeps the opened window
        // from staying up for later tests.
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (window != &form.window && window->isVisible() && !qobject_cast<QMenu*>(window))
                window->close();
        }
    }

    void choiceFromList_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("passes");
        QTest::newRow("nothing selected") << false << -1 << "" << false;
        QTest::newRow("entry selected") << false << 1 << "" << true;
        QTest::newRow("editable, entry selected") << true << 0 << "" << true;
        // The edit text differs from the selected entry, and the test expects a refusal. A
        // selected index alone is not enough when the typed text differs.
        QTest::newRow("editable, text typed over the entry") << true << 0 << "Fiat Novo" << false;
    }
    void choiceFromList()
    {
        QFETCH(bool, editable);
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(bool, passes);
        // Both levels run inside each row. A fresh ScriptedDialogs and window per pass keeps the
        // beep and box counts at zero to start.
        for (int level : {1, 2}) {
            ScriptedDialogs dialogs;
            QWidget window;
            auto* lblMarca = new QLabel(QStringLiteral("Marca"), &window);
            auto* cmbMarca = new QComboBox(&window);
            cmbMarca->setEditable(editable);
            cmbMarca->addItems({QStringLiteral("Fiat"), QStringLiteral("Ford")});
            cmbMarca->setCurrentIndex(index);
            if (!typed.isEmpty())
                cmbMarca->lineEdit()->setText(typed);
            auto* layout = new QVBoxLayout(&window);
            layout->addWidget(lblMarca);
            layout->addWidget(cmbMarca);
            QCOMPARE(gfComboEscolhido(cmbMarca, lblMarca, nivelExperienciaDe(level)), passes);
            QCOMPARE(corRotulo(lblMarca).rgb(), passes ? kBlack : kRed);
            QCOMPARE(dialogs.beeps(), passes ? 0 : 1);
            QCOMPARE(dialogs.shown().size(), (!passes && level == 1) ? 1 : 0);
        }
    }

    void comboOfferPressesTheButton()
    {
        ScriptedDialogs dialogs;
        dialogs.queueAnswer(DialogAnswer::Yes);
        // The empty combo has nothing selected, so the check fails and the beginner is offered the
        // window.
        QComboBox cmbUnidade;
        QLabel lblUnidade(QStringLiteral("Unidade"));
        QPushButton btnUnidade;
        int pressed = 0;
        connect(&btnUnidade, &QPushButton::clicked, this, [&pressed] { ++pressed; });
        QVERIFY(!gfComboEscolhido(&cmbUnidade, &lblUnidade, NivelExperiencia::Iniciante, &btnUnidade));
        QCOMPARE(pressed, 1);
        // The offer text takes its window name from the label text.
        QCOMPARE(dialogs.shown().at(1).text, QStringLiteral("Deseja acessar a Tela de Unidade agora?"));
    }

    void ownChecksShareTheCourse()
    {
        ScriptedDialogs dialogs;
        Form form(FieldKind::Text);
        QVERIFY(form.activate());
        // With false as the last argument, the test expects a box for the beginner but no beep.
        // The custom message lands in the status text like the built-in ones.
        QVERIFY(!reprovarCampo(form.campo, form.lblCampo, QStringLiteral("Registro já existe no banco de dados central."),
                               NivelExperiencia::Iniciante, false));
        QCOMPARE(corRotulo(form.lblCampo).rgb(), kRed);
        QCOMPARE(currentStatusText(), QStringLiteral("Registro já existe no banco de dados central. "));
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.beeps(), 0);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form.campo));
        // aprovarCampo returns true and turns the label black.
        QVERIFY(aprovarCampo(form.lblCampo));
        QCOMPARE(corRotulo(form.lblCampo).rgb(), kBlack);
    }
};

// A full application object is built here because the tests create widgets and move the focus.
QTEST_MAIN(TestFieldChecks)
#include "tst_fieldchecks.moc"
