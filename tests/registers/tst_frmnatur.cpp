// Natures of operation: the account chosen in the chart-of-accounts tree
// (only of the direction the nature takes), the code as the duplicate rule,
// and the counter-sale flag kept on at most one nature.
#include "RegistersFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/checks/LabelColour.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/accounts/ArvorePlanoContas.h"
#include "registers/accounts/frmPPlan.h"
#include "registers/catalog/Catalogo.h"
#include "registers/natures/RegrasNatureza.h"
#include "registers/natures/frmNatur.h"

#include <QApplication>
#include <QPointer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::test;

namespace {

// Tests the nature-of-operation window frmNatur and the save rule gravarNatureza. inserirNatureza
// seeds Natureza rows directly under unit 7 and account 1; two helpers read the counter-sale flag
// back and count the natures that hold it. escolherConta drives the chart-of-accounts tree, a
// frmPPlan, through a callback that runs while the tree is open and double-clicks the requested
// node. The tests check that every field is saved and loaded, that only an account of the chosen
// direction is taken, that changing the direction empties the account, that the flag moves off
// other natures when one is saved with it, that a failed save leaves the flag where it was, that
// the code is what may not repeat, and how the list filters by code.
bool inserirNatureza(qint64 id, const QString& codigo, const QString& descricao, int frenteCaixa, int senso = 2)
{
    return executar("INSERT INTO Natureza (NaturezaID, Descricao, Abreviacao, Codigo, Classificacao, SensoID, "
                    "InfluenciaEstoque, PlanoContaID, FrenteCaixa, ControleEstoqueTerceiro, UnidadeOperacionalID, "
                    "TipoNatureza) VALUES (?, ?, 'Abrev', ?, 'Classe', ?, 1, 1, ?, 0, 7, 2)",
                    {id, descricao, codigo, senso, frenteCaixa});
}

// Returns one nature's counter-sale flag; an id with no row gives 0.
int frenteCaixa(qint64 id)
{
    return bancoAtual().scalar(SqlStatement("SELECT FrenteCaixa FROM Natureza WHERE NaturezaID = ?", {id})).toInt();
}

// Counts the natures whose flag is set. The rule under test keeps this count at 0 or 1.
int naturezasFrenteCaixa()
{
    return bancoAtual().scalar(SqlStatement("SELECT COUNT(*) FROM Natureza WHERE FrenteCaixa <> 0")).toInt();
}

// What the tree window showed before the choice: its title, its hint text and the texts of its
// top-level nodes.
struct VistoNaArvore {
    QString titulo;
    QString dica;
    QStringList raizes;
};

// Presses "list accounts" and, in the tree that opens, double-clicks the node
// with key `chave` (nothing when it is empty); what the tree showed comes back.
VistoNaArvore escolherConta(frmNatur* janela, const QString& chave)
{
    VistoNaArvore visto;
    // The callback fills visto through the reference it captured, so it must run before this
    // function returns. It depends on the click at the end running an event loop for as long as
    // the tree stays open.
    QTimer::singleShot(0, [&] {
        frmPPlan* arvore = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<frmPPlan*>(w); p && p->isVisible())
                arvore = p;
        // Without an open tree nothing is chosen, and visto comes back empty.
        if (!arvore)
            return;
        // The QPointer turns null if the double-click closes and deletes the tree, so the close at
        // the end never touches a deleted window.
        QPointer<frmPPlan> guarda(arvore);
        QVERIFY(QTest::qWaitForWindowExposed(arvore));
        visto.titulo = arvore->windowTitle();
        visto.dica = arvore->lblDica->text();
        for (int i = 0; i < arvore->trvPlano->topLevelItemCount(); ++i)
            visto.raizes.append(arvore->trvPlano->topLevelItem(i)->text(0));
        QTreeWidgetItemIterator it(arvore->trvPlano);
        for (; *it; ++it) {
            // Each node keeps its key in column 0 under UserRole: "C" with a number for an
            // account, "G" for a group. An empty key matches no node.
            if ((*it)->data(0, Qt::UserRole).toString() == chave) {
                // Emits the signal directly, as a real double-click on the node would.
                emit arvore->trvPlano->itemDoubleClicked(*it, 0);
                break;
            }
        }
        // Closed by the choice; otherwise closed here, taking nothing.
        if (guarda)
            guarda->close();
    });
    janela->findChild<QToolButton*>("btnListarPlano")->click();
    return visto;
}

} // namespace

class TestFrmNatur : public QObject {
    Q_OBJECT

private slots:
    void init() { prepararSessaoCadastros(); }

    void aNatureIsSavedWithEveryField()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmNatur>("frmNatur");
        QVERIFY(janela);
        auto* codigo = janela->findChild<QLineEdit*>("txtCodigo");
        QCOMPARE(codigo->text(), QString());
        // The code field starts empty and shows two example codes as its placeholder.
        QCOMPARE(codigo->placeholderText(), QStringLiteral("5.125 / 5.949"));

        digitar(janela->cmbDescricao, "Venda de mercadoria");
        codigo->setText("5.102");
        janela->findChild<QLineEdit*>("txtAbreviacao")->setText("Venda");
        janela->findChild<QLineEdit*>("txtClassificacao")->setText("Mercadorias");
        // The radio buttons are found by object names that end in their index.
        janela->findChild<QRadioButton*>("optNatureza(2)")->setChecked(true);
        janela->findChild<QRadioButton*>("optSenso(1)")->setChecked(true);
        const VistoNaArvore visto = escolherConta(janela, "C1");
        QCOMPARE(visto.titulo, QStringLiteral("Plano de Contas Financeiro - Natureza de Operação - Receitas"));
        QCOMPARE(visto.dica, QStringLiteral("Selecione apenas contas de RECEITAS. (clique 2 vezes sobre a conta)"));
        // All three roots are shown whatever the direction; only the choice is restricted.
        QCOMPARE(visto.raizes, QStringList({"1 - Receitas", "2 - Despesas", "3 - Fiscal - Não Financeiro"}));
        auto* plano = janela->findChild<QComboBox*>("cmbPlano");
        // After the choice, the account combo shows the chosen account's description.
        QCOMPARE(plano->currentText(), QStringLiteral("Vendas de Mercadorias/Produtos"));
        janela->findChild<QCheckBox*>("chkInfluenciaEstoque")->setChecked(true);
        janela->findChild<QCheckBox*>("chkControleEstoqueTerceiro")->setChecked(true);

        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
        Rows rows = db.db().query(SqlStatement("SELECT * FROM Natureza WHERE Codigo = '5.102'"));
        QVERIFY(rows.next());
        QCOMPARE(rows.value("Descricao").toString(), QStringLiteral("Venda de mercadoria"));
        QCOMPARE(rows.value("Abreviacao").toString(), QStringLiteral("Venda"));
        QCOMPARE(rows.value("Classificacao").toString(), QStringLiteral("Mercadorias"));
        QCOMPARE(rows.value("TipoNatureza").toInt(), 2);
        // The option optSenso(1) is stored as SensoID 2, so the option's index and the stored
        // value are different numbers.
        QCOMPARE(rows.value("SensoID").toInt(), 2);
        // Node "C1" gave PlanoContaID 1: the number after the letter in the key is the account id.
        QCOMPARE(rows.value("PlanoContaID").toInt(), 1);
        QCOMPARE(rows.value("FrenteCaixa").toInt(), 0);
        QCOMPARE(rows.value("InfluenciaEstoque").toInt(), 1);
        QCOMPARE(rows.value("ControleEstoqueTerceiro").toInt(), 1);
        QCOMPARE(rows.value("UnidadeOperacionalID").toInt(), 7);

        // Loaded back, every field shows what was stored.
        QVERIFY(escolherNaLista(janela->cmbDescricao, "5.102 - Venda de mercadoria"));
        QCOMPARE(janela->cmbDescricao->currentText(), QStringLiteral("Venda de mercadoria"));
        QCOMPARE(codigo->text(), QStringLiteral("5.102"));
        QVERIFY(janela->findChild<QRadioButton*>("optNatureza(2)")->isChecked());
        QVERIFY(janela->findChild<QRadioButton*>("optSenso(1)")->isChecked());
        QCOMPARE(plano->currentText(), QStringLiteral("Vendas de Mercadorias/Produtos"));
        QVERIFY(janela->findChild<QCheckBox*>("chkInfluenciaEstoque")->isChecked());
        fecharJanela(janela);
    }

    // Each row pairs a direction option with a node key. An empty tomada means the node is refused
    // and the combo is left without a current item.
    void onlyAnAccountOfTheNaturesDirectionIsTaken_data()
    {
        QTest::addColumn<QString>("opcao");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("tomada");
        QTest::newRow("sale takes revenue") << "optSenso(1)" << "C1" << "Vendas de Mercadorias/Produtos";
        QTest::newRow("sale refuses expense") << "optSenso(1)" << "C2" << "";
        QTest::newRow("purchase takes expense") << "optSenso(0)" << "C2" << "Compras de Mercadorias/Matérias Primas";
        QTest::newRow("purchase refuses revenue") << "optSenso(0)" << "C4" << "";
        QTest::newRow("fiscal takes fiscal") << "optSenso(2)" << "C500" << "Remessas";
        QTest::newRow("fiscal refuses revenue") << "optSenso(2)" << "C1" << "";
        // A group node is not an account and is never taken, even under a direction that takes its
        // accounts.
        QTest::newRow("a group is no account") << "optSenso(1)" << "G1" << "";
    }
    void onlyAnAccountOfTheNaturesDirectionIsTaken()
    {
        QFETCH(QString, opcao);
        QFETCH(QString, chave);
        QFETCH(QString, tomada);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // Adds a fiscal subgroup and account 500, so node "C500" exists for the fiscal rows.
        QVERIFY(executar("INSERT INTO SubGrupoConta (SubGrupoContaID, SensoID, GrupoContaID, Descricao, Numero, "
                         "UnidadeOperacionalID) VALUES (50, 3, 3, 'Fiscais', '3.01', 7)"));
        QVERIFY(executar("INSERT INTO PlanoConta (PlanoContaID, SubGrupoContaID, SensoPlanoID, Descricao, Numero, "
                         "UnidadeOperacionalID) VALUES (500, 50, 3, 'Remessas', '3.01.0001', 7)"));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmNatur>("frmNatur");
        QVERIFY(janela);
        janela->findChild<QRadioButton*>(opcao)->setChecked(true);
        escolherConta(janela, chave);
        auto* plano = janela->findChild<QComboBox*>("cmbPlano");
        QCOMPARE(plano->currentText(), tomada);
        // The combo has a current item exactly when an account was taken.
        QCOMPARE(plano->currentIndex() >= 0, !tomada.isEmpty());
        fecharJanela(janela);
    }

    void changingTheFinancialOptionEmptiesTheAccount()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmNatur>("frmNatur");
        QVERIFY(janela);
        janela->findChild<QRadioButton*>("optSenso(1)")->setChecked(true);
        escolherConta(janela, "C1");
        auto* plano = janela->findChild<QComboBox*>("cmbPlano");
        QCOMPARE(plano->count(), 1);
        // Switching the direction after a choice drops the account: the combo is left with no
        // items and no current index.
        janela->findChild<QRadioButton*>("optSenso(0)")->setChecked(true);
        QCOMPARE(plano->count(), 0);
        QCOMPARE(plano->currentIndex(), -1);
        fecharJanela(janela);
    }

    void theCounterSaleFlagStaysOnAtMostOneNature()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // Nature 1 starts as the only one holding the flag.
        QVERIFY(inserirNatureza(1, "5.101", "Venda balcão", 1));
        QVERIFY(inserirNatureza(2, "5.102", "Venda", 0));
        QVERIFY(inserirNatureza(3, "5.949", "Outras", 0));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmNatur>("frmNatur");
        QVERIFY(janela);

        // Ticked on another nature: it becomes the only one.
        QVERIFY(escolherNaLista(janela->cmbDescricao, "5.102 - Venda"));
        janela->findChild<QCheckBox*>("chkFrenteCaixa")->setChecked(true);
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        // Saving nature 2 with the flag cleared it from nature 1.
        QCOMPARE(frenteCaixa(1), 0);
        QCOMPARE(frenteCaixa(2), 1);
        QCOMPARE(naturezasFrenteCaixa(), 1);

        // Saving a nature without the flag leaves the counter-sale nature as it is.
        QVERIFY(escolherNaLista(janela->cmbDescricao, "5.949 - Outras"));
        janela->findChild<QLineEdit*>("txtAbreviacao")->setText("Outras saídas");
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        QCOMPARE(bancoAtual().scalar("SELECT Abreviacao FROM Natureza WHERE NaturezaID = 3").toString(),
                 QStringLiteral("Outras saídas"));
        QCOMPARE(frenteCaixa(2), 1);
        QCOMPARE(naturezasFrenteCaixa(), 1);

        // A new nature with the flag takes it over.
        digitar(janela->cmbDescricao, "Cupom");
        janela->findChild<QLineEdit*>("txtCodigo")->setText("5.929");
        janela->findChild<QLineEdit*>("txtAbreviacao")->setText("Cupom");
        janela->findChild<QLineEdit*>("txtClassificacao")->setText("Cupom");
        janela->findChild<QRadioButton*>("optSenso(1)")->setChecked(true);
        escolherConta(janela, "C1");
        janela->findChild<QCheckBox*>("chkFrenteCaixa")->setChecked(true);
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        QCOMPARE(frenteCaixa(idPor("Natureza", "NaturezaID", "Codigo", "5.929")), 1);
        QCOMPARE(naturezasFrenteCaixa(), 1);
        fecharJanela(janela);
    }

    void aFailedSaveKeepsTheCounterSaleFlagWhereItWas()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(inserirNatureza(1, "5.101", "Venda balcão", 1));
        ScriptedDialogs dialogs;
        // The rule is built from the catalog entry for frmNatur and used without any window.
        const RegrasCadastro regras(*descricaoCadastro("frmNatur"));
        // The account does not exist: the database refuses the new nature.
        const QVariantMap valores{{"Descricao", "Nova"}, {"Codigo", "5.405"}, {"Abreviacao", "Nova"},
                                  {"Classificacao", "Nova"}, {"TipoNatureza", 2}, {"SensoID", 2},
                                  {"PlanoContaID", 999}, {"FrenteCaixa", 1}, {"InfluenciaEstoque", 0},
                                  {"ControleEstoqueTerceiro", 0}};
        // Id 0 makes this an insert, with the flag set and an account id that has no row.
        const Resultado gravado = gravarNatureza(regras, 0, valores, contextoDeTeste());
        QCOMPARE(gravado.situacao, Situacao::Falhou);
        QVERIFY(!gravado.mensagem.isEmpty());
        // The failed insert did not leave the flag cleared on nature 1: nature 1 still holds it
        // and no new row exists.
        QCOMPARE(frenteCaixa(1), 1);
        QCOMPARE(contar("Natureza"), 1);
        // The rule shows nothing: the window does.
        QVERIFY(dialogs.texts().isEmpty());
    }

    // A repeated code is refused, while a repeated description with another code is accepted.
    void theCodeIsWhatMayNotRepeat_data()
    {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("aceita");
        QTest::newRow("same code") << "Outra venda" << "5.102" << false;
        QTest::newRow("same description, other code") << "Venda" << "6.102" << true;
    }
    void theCodeIsWhatMayNotRepeat()
    {
        QFETCH(QString, descricao);
        QFETCH(QString, codigo);
        QFETCH(bool, aceita);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(inserirNatureza(1, "5.102", "Venda", 0));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmNatur>("frmNatur");
        QVERIFY(janela);
        digitar(janela->cmbDescricao, descricao);
        janela->findChild<QLineEdit*>("txtCodigo")->setText(codigo);
        janela->findChild<QLineEdit*>("txtAbreviacao")->setText("Abrev");
        janela->findChild<QLineEdit*>("txtClassificacao")->setText("Classe");
        janela->findChild<QRadioButton*>("optSenso(1)")->setChecked(true);
        escolherConta(janela, "C1");
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        QCOMPARE(contar("Natureza"), aceita ? 2 : 1);
        if (!aceita) {
            QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
            // The code's label is the one marked invalid, since the code is what the duplicate
            // check compares.
            QCOMPARE(corRotulo(janela->findChild<QLabel*>("lblCodigo")).rgb(), kCorRotuloInvalido);
        }
        fecharJanela(janela);
    }

    void theListShowsCodeAndDescriptionFilteredByTheTypedCode()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(inserirNatureza(1, "5.102", "Venda", 0));
        // The fifth argument makes this one a purchase, SensoID 1.
        QVERIFY(inserirNatureza(2, "1.102", "Compra", 0, 1));
        QVERIFY(inserirNatureza(3, "5.101", "Venda de produção", 0));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmNatur>("frmNatur");
        QVERIFY(janela);
        // Typing "5." keeps only the codes that start with it, so "1.102" is left out.
        digitar(janela->cmbDescricao, "5.");
        janela->cmbDescricao->showPopup();
        QStringList textos;
        for (int i = 0; i < janela->cmbDescricao->count(); ++i)
            textos.append(janela->cmbDescricao->itemText(i));
        janela->cmbDescricao->hidePopup();
        // Entries come ordered by code: 5.101 comes before 5.102 although it was inserted later.
        QCOMPARE(textos, QStringList({"5.101 - Venda de produção", "5.102 - Venda"}));
        fecharJanela(janela);
    }

    void accountNodesKeepTheirWholeIdentifier()
    {
        // contaDoNo reads every digit after "C" as the account id. Keys with any other letter give
        // no value.
        QCOMPARE(contaDoNo("C12345"), std::optional<qint64>(12345));
        QCOMPARE(contaDoNo("C7"), std::optional<qint64>(7));
        QVERIFY(!contaDoNo("S7"));
        QVERIFY(!contaDoNo("G1"));
    }
};

// Creates the application object and runs the slots. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestFrmNatur)
#include "tst_frmnatur.moc"
