// The item value update after a new exchange rate: opened by the currencies
// window with the currency, it updates the items whose default currency it
// is, or leaves them, as the user chooses.
#include "ItensFixture.h"
#include "support/SchemaFixture.h"

#include "common/sql/Statements.h"
#include "common/ui/MaskedFields.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/currencies/frmtmoed.h"
#include "registers/pricing/frmAtVal.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::test;

namespace {

// Reads the stored sale value in reais of one item straight from the current database, so the test
// checks what was written and not what a window shows.
double valorReais(qint64 produto)
{
    return bancoAtual().scalar(SqlStatement("SELECT ValorReais FROM Produto WHERE ProdutoID = ?", {produto})).toDouble();
}

} // namespace

class TestFrmAtVal : public QObject {
    Q_OBJECT

private slots:
    // Runs before each data row, so every row starts from a fresh register session and no earlier
    // choice carries over.
    void init() { prepararSessaoCadastros(); }

    void theChosenOptionDecides_data()
    {
        QTest::addColumn<int>("opcao"); // -1 none, 0 update, 1 rate only
        // The expected ValorReais of item 1 after the rate is saved: updating gives 10.3 units ×
        // the new rate of 5 = 51.5, while the other two rows keep its original 40.
        QTest::addColumn<double>("dolar");
        QTest::newRow("update the items") << 0 << 51.5;
        QTest::newRow("only the rate") << 1 << 40.0;
        QTest::newRow("nothing chosen") << -1 << 40.0;
    }
    void theChosenOptionDecides()
    {
        QFETCH(int, opcao);
        QFETCH(double, dolar);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(1, "P1", "Motor importado", 1, 0, 0, 40));
        QVERIFY(criarItem(2, "P2", "Motor nacional", 1, 0, 0, 30));
        // Item 1 has the dollar as its default currency (Padrao = 1); item 2 holds the dollar too
        // but not as default, so its value of 30 must stay put in every row.
        QVERIFY(executar("INSERT INTO ProdutoMoeda (ProdutoMoedaID, ProdutoID, MoedaID, QuantidadeMoeda, Padrao, "
                         "UnidadeOperacionalID) VALUES (1, 1, 1, 10.3, 1, 7)"));
        QVERIFY(executar("INSERT INTO ProdutoMoeda (ProdutoMoedaID, ProdutoID, MoedaID, QuantidadeMoeda, Padrao, "
                         "UnidadeOperacionalID) VALUES (2, 2, 1, 10, 0, 7)"));
        ScriptedDialogs dialogs;
        auto* moedas = abrirJanelaComo<frmtmoed>("frmtmoed");
        QVERIFY(moedas);
        QVERIFY(escolherNaLista(moedas->cmbDescricao, "Dólar Americano"));
        bool aberta = false;
        // Saving the rate blocks in the modal update window; this zero-delay timer fires inside
        // that modal loop and answers it. If no frmAtVal is the active modal, aberta stays false
        // and the check after the click fails.
        QTimer::singleShot(0, [&] {
            auto* janela = qobject_cast<frmAtVal*>(QApplication::activeModalWidget());
            if (!janela)
                return;
            aberta = true;
            // Neither option starts checked, so the row with no choice presses Continuar with both
            // still unchecked.
            QVERIFY(!janela->optAtualizar->isChecked());
            QVERIFY(!janela->optSomenteIndice->isChecked());
            const QString pasta = qEnvironmentVariable("TARVELUNE_SCREENSHOTS");
            if (!pasta.isEmpty() && opcao == 0 && testEngine() == TestEngine::Sqlite) {
                QDir().mkpath(pasta);
                janela->grab().save(QDir(pasta).filePath(QStringLiteral("frmAtVal.png")));
            }
            if (opcao == 0)
                janela->optAtualizar->setChecked(true);
            else if (opcao == 1)
                janela->optSomenteIndice->setChecked(true);
            janela->btnContinuar->click();
        });
        moedas->txtData->setText("01/03/2024");
        moedas->txtValorReais->setText("5");
        // Returns only after the modal update window has been answered and closed by the timer
        // above.
        moedas->btnGravarIndice->click();
        QVERIFY(aberta);
        QCOMPARE(valorReais(1), dolar);
        QCOMPARE(valorReais(2), 30.0);
        fecharJanela(moedas);
    }
};

QTEST_MAIN(TestFrmAtVal)
#include "tst_frmatval.moc"
