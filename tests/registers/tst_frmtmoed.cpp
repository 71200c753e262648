// Currencies and their exchange rates: one rate per date and currency, the
// grid of rates, and the item value-update window opened after a save only
// when it exists and the user may write.
#include "RegistersFixture.h"
#include "support/SchemaFixture.h"

#include "common/checks/LabelColour.h"
#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/currencies/frmtmoed.h"
#include "registers/pricing/frmAtVal.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::test;

namespace {

// Counts the rates of one currency in every unit.
int cotacoes(qint64 moeda)
{
    return bancoAtual().scalar(SqlStatement("SELECT COUNT(*) FROM IndiceMonetario WHERE MoedaID = ?", {moeda})).toInt();
}

// Types a rate and presses Gravar, answering the confirmation with `resposta`.
void gravarCotacao(frmtmoed* janela, const QString& data, const QString& valor,
                   DialogAnswer resposta = DialogAnswer::Yes)
{
    // The static_cast needs dialogs() to return the ScriptedDialogs each test creates before
    // calling this helper.
    auto* dialogos = static_cast<ScriptedDialogs*>(&dialogs());
    dialogos->queueAnswer(resposta);
    janela->txtData->setText(data);
    janela->txtValorReais->setText(valor);
    janela->btnGravarIndice->click();
    // An answer the save did not ask for (a check stopped it) is not left for the next box.
    dialogos->clearAnswers();
}

// Gives the grid row as shown: date in column 0 and value, with two decimals, in column 1.
QStringList linhaDaGrade(const GradeLinhas* grade, int linha)
{
    return {grade->modelo()->texto(linha, 0), grade->modelo()->texto(linha, 1)};
}

} // namespace

class TestFrmTMoed : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        prepararSessaoCadastros();
        // The value update opened after a rate is tested on its own; here it
        // would wait for an answer.
        WindowRegistry::instance().remove("frmAtVal");
    }

    // Currency 1 is Dólar Americano, which the new database already holds. Euro is added as
    // currency 2 so a second currency can take the same date.
    void aRatesDateIsUniquePerCurrency()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(executar("INSERT INTO Moeda (MoedaID, Descricao, UnidadeOperacionalID) VALUES (2, 'Euro', 7)"));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmtmoed>("frmtmoed");
        QVERIFY(janela);
        // The rates tab, index 1, stays disabled until a currency is chosen.
        QVERIFY(!janela->tabMoeda->widget(1)->isEnabled());

        QVERIFY(escolherNaLista(janela->cmbDescricao, "Dólar Americano"));
        QVERIFY(janela->tabMoeda->widget(1)->isEnabled());
        gravarCotacao(janela, "01/03/2024", "4,956");
        gravarCotacao(janela, "04/03/2024", "5");
        QCOMPARE(cotacoes(1), 2);
        QCOMPARE(janela->grdIndice->modelo()->rowCount(), 2);
        // The grid lists the newest date first and rounds to two decimals, so "4,956" shows as
        // "4,96" in row 1.
        QCOMPARE(linhaDaGrade(janela->grdIndice, 0), QStringList({"04/03/2024", "5,00"}));
        QCOMPARE(linhaDaGrade(janela->grdIndice, 1), QStringList({"01/03/2024", "4,96"}));
        // The rate takes the session's unit, 7.
        QCOMPARE(db.db().scalar("SELECT UnidadeOperacionalID FROM IndiceMonetario WHERE MoedaID = 1").toInt(), 7);

        // The same date again for this currency is refused.
        gravarCotacao(janela, "01/03/2024", "5,10");
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
        // Besides the status message, the date label is painted in the invalid colour.
        QCOMPARE(corRotulo(janela->lblData).rgb(), kCorRotuloInvalido);
        QCOMPARE(cotacoes(1), 2);

        // A rate edited keeps its own date.
        janela->grdIndice_Click(1);
        QCOMPARE(janela->txtData->text(), QStringLiteral("01/03/2024"));
        QCOMPARE(janela->txtValorReais->text(), QStringLiteral("4,96"));
        QVERIFY(janela->btnExcluirIndice->isEnabled());
        janela->txtValorReais->setText("4,97");
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravarIndice->click();
        // Saving the loaded rate updates it on its own date instead of hitting the duplicate
        // check, so the count stays 2 and the stored value becomes 4.97.
        QCOMPARE(cotacoes(1), 2);
        QCOMPARE(db.db().scalar(SqlStatement("SELECT ValorEmMoedaCorrente FROM IndiceMonetario WHERE MoedaID = 1 "
                                             "AND Data = ?", {QDate(2024, 3, 1)})).toDouble(), 4.97);

        // Another currency may have a rate on that date.
        janela->btnLimpar->click();
        QVERIFY(!janela->tabMoeda->widget(1)->isEnabled());
        QVERIFY(escolherNaLista(janela->cmbDescricao, "Euro"));
        QCOMPARE(janela->grdIndice->modelo()->rowCount(), 0);
        // The date is unique per currency only, so currency 2 takes 01/03/2024.
        gravarCotacao(janela, "01/03/2024", "5,40");
        QCOMPARE(cotacoes(2), 1);
        fecharJanela(janela);
    }

    void aRateIsSavedOnlyAfterConfirmationAndEnterThenMovesOn()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmtmoed>("frmtmoed");
        QVERIFY(janela);
        QVERIFY(escolherNaLista(janela->cmbDescricao, "Dólar Americano"));
        janela->tabMoeda->setCurrentIndex(1);

        // No: nothing is written and what was typed stays.
        gravarCotacao(janela, "01/03/2024", "5,10", DialogAnswer::No);
        // The save asks this question before writing, and No leaves the typed fields as they were.
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
        QCOMPARE(dialogs.last()->icon, DialogIcon::Question);
        QCOMPARE(cotacoes(1), 0);
        QCOMPARE(janela->txtValorReais->text(), QStringLiteral("5,10"));

        // Yes, by the keyboard: Enter in the value saves after the question.
        dialogs.clear();
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->txtValorReais->setFocus();
        // Enter in the value field runs the same save as the button, with the same question.
        QTest::keyClick(janela->txtValorReais, Qt::Key_Return);
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
        QCOMPARE(cotacoes(1), 1);

        // The focus waits in the empty date; an Enter out of habit moves on without a message.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(janela->txtData));
        dialogs.clear();
        const QString mensagem = currentStatusText();
        // Enter in an empty date only moves the focus to the value: no dialog, beep or status
        // change, and no save.
        QTest::keyClick(janela->txtData, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(janela->txtValorReais));
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(dialogs.beeps(), 0);
        QCOMPARE(currentStatusText(), mensagem);
        QCOMPARE(cotacoes(1), 1);
        fecharJanela(janela);
    }

    void aRateNeedsADateAndANumber_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no date") << "" << "5" << "O campo \"Data\" precisa ser informado.";
        QTest::newRow("impossible date") << "30/02/2024" << "5" << "O campo \"Data\" está inválido.";
        QTest::newRow("no value") << "01/03/2024" << "" << "O campo \"Valor em Reais\" precisa ser informado.";
        QTest::newRow("value not a number") << "01/03/2024" << "cinco"
                                            << "O campo \"Valor em Reais\" precisa ser numérico.";
    }
    void aRateNeedsADateAndANumber()
    {
        QFETCH(QString, data);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmtmoed>("frmtmoed");
        QVERIFY(janela);
        QVERIFY(escolherNaLista(janela->cmbDescricao, "Dólar Americano"));
        gravarCotacao(janela, data, valor);
        QCOMPARE(currentStatusText().trimmed(), mensagem);
        QCOMPARE(cotacoes(1), 0);
        fecharJanela(janela);
    }

    // "registrada" says whether frmAtVal has a factory, "gravacao" whether frmtmoed may write,
    // "aberta" whether the factory should be called, and "gravadas" how many rates should be
    // stored.
    void theValueUpdateWindowOpensWhenItExistsAndWritesAreAllowed_data()
    {
        QTest::addColumn<bool>("registrada");
        QTest::addColumn<bool>("gravacao");
        QTest::addColumn<bool>("aberta");
        QTest::addColumn<int>("gravadas");
        QTest::newRow("registered, may write") << true << true << true << 1;
        QTest::newRow("not registered") << false << true << false << 1;
        QTest::newRow("registered, read only") << true << false << false << 0;
    }
    void theValueUpdateWindowOpensWhenItExistsAndWritesAreAllowed()
    {
        QFETCH(bool, registrada);
        QFETCH(bool, gravacao);
        QFETCH(bool, aberta);
        QFETCH(int, gravadas);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        prepararSessaoCadastros(2, 2);
        // Sets whether the session's group may write in frmtmoed, as the row asks.
        QVERIFY(permitirJanela(2, "frmtmoed", gravacao));
        qint64 moedaRecebida = -1;
        WindowRegistry::instance().remove("frmAtVal");
        if (registrada) {
            // The factory records the currency it is given and returns a dialog that accepts
            // itself on the first pass of the event loop. A modal run of it then ends without
            // input.
            WindowRegistry::instance().addComParametros<ParametrosAtualizacaoValores>(
                "frmAtVal",
                [&moedaRecebida](const ParametrosAtualizacaoValores& parametros) {
                    moedaRecebida = parametros.moeda;
                    auto* janela = new QDialog;
                    // The dialog is the timer's context, so if it is destroyed before the event
                    // loop runs, the call is dropped.
                    QTimer::singleShot(0, janela, &QDialog::accept);
                    return janela;
                },
                Acesso::Livre);
        }
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmtmoed>("frmtmoed");
        QVERIFY(janela);
        QVERIFY(escolherNaLista(janela->cmbDescricao, "Dólar Americano"));
        gravarCotacao(janela, "01/03/2024", "5");
        QCOMPARE(cotacoes(1), gravadas);
        // -1 remains only when the factory was never called.
        QCOMPARE(moedaRecebida, aberta ? qint64(1) : qint64(-1));
        // A read-only group cannot press the panel's Gravar: nothing is asked.
        QCOMPARE(janela->btnGravarIndice->isEnabled(), gravacao);
        if (!gravacao)
            QCOMPARE(dialogs.texts(), QStringList());
        // Removes the registration so it does not reach later tests; init removes it too.
        WindowRegistry::instance().remove("frmAtVal");
        fecharJanela(janela);
    }

    void aRateIsDeletedAndACurrencyWithRatesIsKept()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(executar("INSERT INTO IndiceMonetario (IndiceMonetarioID, MoedaID, Data, ValorEmMoedaCorrente, "
                         "UnidadeOperacionalID) VALUES (1, 1, ?, 5.0, 7)", {QDate(2024, 3, 1)}));
        QVERIFY(executar("INSERT INTO IndiceMonetario (IndiceMonetarioID, MoedaID, Data, ValorEmMoedaCorrente, "
                         "UnidadeOperacionalID) VALUES (2, 1, ?, 5.1, 7)", {QDate(2024, 3, 2)}));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmtmoed>("frmtmoed");
        QVERIFY(janela);
        QVERIFY(escolherNaLista(janela->cmbDescricao, "Dólar Americano"));

        // The currency already has two rates, so deleting it is refused with the name of the table
        // that uses it.
        janela->btnExcluir->click();
        QCOMPARE(dialogs.texts(), QStringList{"Exclusão não permitida: este registro está sendo utilizado em "
                                              "Cotações da Moeda."});
        QCOMPARE(contar("Moeda"), 1);

        dialogs.clear();
        // Row 0 is the newest rate, 02/03, so deleting it leaves the 01/03 rate at 5,00.
        janela->grdIndice_Click(0);
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnExcluirIndice->click();
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a exclusão ?"});
        QCOMPARE(cotacoes(1), 1);
        QCOMPARE(janela->grdIndice->modelo()->rowCount(), 1);
        QCOMPARE(linhaDaGrade(janela->grdIndice, 0), QStringList({"01/03/2024", "5,00"}));
        fecharJanela(janela);
    }
};

QTEST_MAIN(TestFrmTMoed)
#include "tst_frmtmoed.moc"
