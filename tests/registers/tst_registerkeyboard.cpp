// The registers by the keyboard and after a failed check: Enter from field to
// field and Gravar from the last, an entry reached with the arrows loaded by
// Enter as F5 does, a click that loads a nature of operation, and labels that
// Limpar turns black again.
#include "RegistersFixture.h"
#include "support/SchemaFixture.h"

#include "common/checks/LabelColour.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/ui/MaskedFields.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/currencies/frmtmoed.h"
#include "registers/natures/frmNatur.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QPointer>
#include <QtTest>

#include <array>

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::test;

namespace {

QWidget* focado()
{
    return QApplication::focusWidget();
}

bool inserirMarca(qint64 id, const QString& descricao)
{
    return executar("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (?, ?, 7)", {id, descricao});
}

} // namespace

class TestRegisterKeyboard : public QObject {
    Q_OBJECT

private slots:
    void init() { prepararSessaoCadastros(); }

    // A long name the program puts in a search list shows from its start;
    // what the user types keeps the cursor where the typing is.
    void aNameTheProgramShowsReadsFromItsStart()
    {
        QWidget janela;
        auto* outro = new QLineEdit(&janela);
        auto* lista = new ListaPesquisa(&janela, true);
        lista->setFixedWidth(120);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        const QString nome = QStringLiteral("Supermercado Bom Preço Ltda - Filial Centro");
        outro->setFocus();
        lista->setEditText(nome);
        QCOMPARE(lista->lineEdit()->cursorPosition(), 0);
        // The same name put in again (a client found by its CNPJ after the list chose it).
        lista->setEditText(nome);
        QCOMPARE(lista->lineEdit()->cursorPosition(), 0);
        lista->addItem(nome, 18);
        lista->setCurrentIndex(lista->count() - 1);
        QCOMPARE(lista->lineEdit()->cursorPosition(), 0);
        // A selection the program makes stays whole.
        lista->lineEdit()->selectAll();
        QCOMPARE(lista->lineEdit()->selectedText(), nome);
        // A name put in while the list has the focus reads from its start
        // once the focus moves on (the client found by its CNPJ, the focus
        // passing through the list to the salesman).
        lista->lineEdit()->setFocus();
        QTRY_VERIFY(lista->lineEdit()->hasFocus());
        lista->setEditText(nome);
        QCOMPARE(lista->lineEdit()->cursorPosition(), nome.size());
        outro->setFocus();
        QTRY_COMPARE(lista->lineEdit()->cursorPosition(), 0);

        lista->lineEdit()->setFocus();
        QTRY_VERIFY(lista->lineEdit()->hasFocus());
        lista->setEditText(QString());
        QTest::keyClicks(lista->lineEdit(), QStringLiteral("Super"));
        QCOMPARE(lista->lineEdit()->cursorPosition(), 5);
    }

    void enterMovesFromFieldToFieldAndSavesFromTheLast()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(executar("INSERT INTO Pais (PaisID, Descricao, Codigo, UnidadeOperacionalID) "
                         "VALUES (900, 'Argentina', '0639', 7)"));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmCadastro>("frmestad");
        QVERIFY(janela);
        auto* pais = janela->findChild<QComboBox*>("cmbPais");
        auto* uf = janela->findChild<QLineEdit*>("txtUF");
        auto* venda = janela->findChild<QLineEdit*>("txtICMSVenda");
        auto* revenda = janela->findChild<QLineEdit*>("txtICMSRevenda");

        digitar(janela->cmbDescricao, "Córdoba");
        QVERIFY(escolherNaLista(pais, "Argentina"));
        pais->setFocus();
        QTest::keyClick(pais, Qt::Key_Return);
        QCOMPARE(focado(), static_cast<QWidget*>(uf));
        QTest::keyClicks(uf, "CB");
        QTest::keyClick(uf, Qt::Key_Return);
        QCOMPARE(focado(), static_cast<QWidget*>(venda));
        QTest::keyClicks(venda, "18");
        QTest::keyClick(venda, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(focado(), static_cast<QWidget*>(revenda));
        QVERIFY(dialogs.texts().isEmpty());
        QTest::keyClicks(revenda, "12");

        // The last field presses Gravar.
        dialogs.queueAnswer(DialogAnswer::Yes);
        QTest::keyClick(revenda, Qt::Key_Return);
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
        QVERIFY(idPor("Estado", "EstadoID", "UF", "CB") != 0);
        fecharJanela(janela);
    }

    void enterInOptionsAndCheckBoxesMovesOn()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmNatur>("frmNatur");
        QVERIFY(janela);
        auto* saidas = janela->findChild<QRadioButton*>("optNatureza(2)");
        saidas->setChecked(true);
        saidas->setFocus();
        QTest::keyClick(saidas, Qt::Key_Return);
        // Of the next group only its chosen option takes the focus.
        QCOMPARE(focado(), static_cast<QWidget*>(janela->findChild<QRadioButton*>("optSenso(0)")));
        auto* frente = janela->findChild<QCheckBox*>("chkFrenteCaixa");
        frente->setFocus();
        QTest::keyClick(frente, Qt::Key_Return);
        QCOMPARE(focado(), static_cast<QWidget*>(janela->findChild<QCheckBox*>("chkInfluenciaEstoque")));
        QVERIFY(!frente->isChecked());
        QVERIFY(dialogs.texts().isEmpty());
        fecharJanela(janela);
    }

    // Enter in a date field moves on when the field is empty or holds a real
    // date; a date that does not exist is marked and keeps the cursor, in a
    // window that wires its fields (the rates) and in one that leaves the
    // field as it is (the parties).
    void enterInADateFieldMovesOnOrMarksADateThatDoesNotExist_data()
    {
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("seguinte");
        QTest::addColumn<QString>("data");
        QTest::addColumn<bool>("avanca");
        for (const auto& [janela, campo, rotulo, seguinte] :
             {std::array<const char*, 4>{"frmtmoed", "txtData", "lblData", "txtValorReais"},
              std::array<const char*, 4>{"frmcli", "txtDataNascimento", "lblDataNascimento", "cmbAtividade"}}) {
            QTest::addRow("%s, real date", janela) << janela << campo << rotulo << seguinte << "29/02/2024" << true;
            QTest::addRow("%s, empty", janela) << janela << campo << rotulo << seguinte << "" << true;
            QTest::addRow("%s, 31/02", janela) << janela << campo << rotulo << seguinte << "31/02/2024" << false;
        }
    }
    void enterInADateFieldMovesOnOrMarksADateThatDoesNotExist()
    {
        QFETCH(QString, janela);
        QFETCH(QString, campo);
        QFETCH(QString, rotulo);
        QFETCH(QString, seguinte);
        QFETCH(QString, data);
        QFETCH(bool, avanca);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        QWidget* tela = abrirJanela(janela);
        QVERIFY(tela);
        if (auto* moedas = qobject_cast<frmtmoed*>(tela)) {
            QVERIFY(escolherNaLista(moedas->cmbDescricao, "Dólar Americano"));
            moedas->tabMoeda->setCurrentIndex(1);
        }
        auto* campoData = tela->findChild<CampoData*>(campo);
        QVERIFY(campoData);
        campoData->setFocus();
        campoData->setText(data);
        QTest::keyClick(campoData, Qt::Key_Return);
        auto* label = tela->findChild<QLabel*>(rotulo);
        if (avanca) {
            QCOMPARE(focado()->objectName(), seguinte);
            QCOMPARE(corRotulo(label).rgb(), kCorRotuloValido);
            QCOMPARE(currentStatusText().trimmed(), QString());
        } else {
            QCOMPARE(focado(), static_cast<QWidget*>(campoData));
            QCOMPARE(corRotulo(label).rgb(), kCorRotuloInvalido);
            QCOMPARE(currentStatusText().trimmed(),
                     QStringLiteral("O campo \"%1\" está inválido.").arg(label->text()));
        }
        QVERIFY(dialogs.texts().isEmpty()); // an expert: the status bar only
        fecharJanela(tela);
    }

    // A closed fixed list has no use for Enter: it moves on, as from any field.
    void enterInAFixedListMovesOn()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        QWidget* tela = abrirJanela("frmcli");
        QVERIFY(tela);
        auto* custo = tela->findChild<QComboBox*>("cmbCusto");
        QVERIFY(custo && !custo->isEditable());
        custo->setFocus();
        QTest::keyClick(custo, Qt::Key_Return);
        QCOMPARE(focado()->objectName(), QStringLiteral("txtEmail"));
        QVERIFY(dialogs.texts().isEmpty());
        fecharJanela(tela);
    }

    // Opened over another window (modally, outside the work area), a register
    // still closes with Escape.
    void escapeClosesTheGroupsOfPriceTablesOpenedOnTheirOwn()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        QPointer<QWidget> tela = abrirJanela("frmGTpre");
        QVERIFY(tela);
        QVERIFY(tela->isWindow());
        QCOMPARE(tela->windowTitle(), QStringLiteral("Grupo de Tabelas de Preço"));
        auto* descricao = tela->findChild<QComboBox*>("cmbDescricao");
        descricao->setFocus();
        QTest::keyClick(descricao->lineEdit(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!tela || !tela->isVisible());
        QVERIFY(dialogs.texts().isEmpty());
        fecharJanela(tela);
    }

    void anEntryChosenWithTheArrowsIsLoadedByEnter()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(inserirMarca(1, "Nacional"));
        QVERIFY(inserirMarca(2, "Tramontina"));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmCadastro>("frmmarca");
        QVERIFY(janela);
        ListaPesquisa* lista = janela->cmbDescricao;

        // In the open list: Down, Down, Enter.
        lista->setFocus();
        lista->showPopup();
        QTest::keyClick(lista->view(), Qt::Key_Down);
        QTest::keyClick(lista->view(), Qt::Key_Down);
        QCOMPARE(janela->registroAtual(), qint64(0));
        QTest::keyClick(lista->view(), Qt::Key_Return);
        QCOMPARE(janela->registroAtual(), qint64(2));
        QCOMPARE(lista->currentText(), QStringLiteral("Tramontina"));
        QVERIFY(janela->btnExcluir->isEnabled());

        // In the closed list: Up shows the entry before, Enter loads it instead of saving.
        QTest::keyClick(lista, Qt::Key_Up);
        QCOMPARE(lista->currentText(), QStringLiteral("Nacional"));
        QCOMPARE(janela->registroAtual(), qint64(2));
        QTest::keyClick(lista, Qt::Key_Return);
        QCOMPARE(janela->registroAtual(), qint64(1));
        QVERIFY(dialogs.texts().isEmpty());

        // Typed text and Enter still saves (the question comes).
        digitar(lista, "Nova");
        QTest::keyClick(lista, Qt::Key_Return);
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
        fecharJanela(janela);
    }

    void aClickOnANatureLoadsIt()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(executar("INSERT INTO Natureza (NaturezaID, Descricao, Abreviacao, Codigo, Classificacao, SensoID, "
                         "InfluenciaEstoque, PlanoContaID, FrenteCaixa, ControleEstoqueTerceiro, UnidadeOperacionalID, "
                         "TipoNatureza) VALUES (1, 'Venda de mercadoria', 'Venda', '5.102', 'Mercadorias', 2, 1, 1, 0, "
                         "0, 7, 2)"));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmNatur>("frmNatur");
        QVERIFY(janela);
        QVERIFY(executar("INSERT INTO Natureza (NaturezaID, Descricao, Abreviacao, Codigo, Classificacao, SensoID, "
                         "InfluenciaEstoque, PlanoContaID, FrenteCaixa, ControleEstoqueTerceiro, UnidadeOperacionalID, "
                         "TipoNatureza) VALUES (2, 'Outras saídas', 'Outras', '5.949', 'Outras', 3, 0, 1, 0, 0, 7, 2)"));
        QVERIFY(escolherNaLista(janela->cmbDescricao, "5.102 - Venda de mercadoria"));
        QCOMPARE(janela->registroAtual(), qint64(1));
        QCOMPARE(janela->cmbDescricao->currentText(), QStringLiteral("Venda de mercadoria"));
        QCOMPARE(janela->findChild<QLineEdit*>("txtCodigo")->text(), QStringLiteral("5.102"));
        QCOMPARE(janela->findChild<QLineEdit*>("txtAbreviacao")->text(), QStringLiteral("Venda"));
        QVERIFY(janela->btnExcluir->isEnabled());

        // With a nature shown (its description in the field), the list still offers it.
        janela->findChild<QLineEdit*>("txtAbreviacao")->setText("Alterada");
        QVERIFY(escolherNaLista(janela->cmbDescricao, "5.102 - Venda de mercadoria"));
        QCOMPARE(janela->findChild<QLineEdit*>("txtAbreviacao")->text(), QStringLiteral("Venda"));

        // A code typed: its natures, and a click loads one.
        digitar(janela->cmbDescricao, "5.9");
        QVERIFY(escolherNaLista(janela->cmbDescricao, "5.949 - Outras saídas"));
        QCOMPARE(janela->registroAtual(), qint64(2));
        QCOMPARE(janela->findChild<QLineEdit*>("txtCodigo")->text(), QStringLiteral("5.949"));

        // The beginning of a code or of a description finds the natures.
        digitar(janela->cmbDescricao, "5.1");
        janela->cmbDescricao->showPopup();
        QCOMPARE(janela->cmbDescricao->count(), 1);
        janela->cmbDescricao->hidePopup();
        digitar(janela->cmbDescricao, "outras");
        QVERIFY(escolherNaLista(janela->cmbDescricao, "5.949 - Outras saídas"));
        QCOMPARE(janela->registroAtual(), qint64(2));
        QVERIFY(dialogs.texts().isEmpty());
        fecharJanela(janela);
    }

    void limparTurnsEveryRedLabelBlack()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmCadastro>("frmunime");
        QVERIFY(janela);
        QWidget* rotuloSimbolo = janela->rotulo("Simbologia");

        // A further field fails, then the description (as a duplicate).
        digitar(janela->cmbDescricao, "Pacote");
        janela->btnGravar->click();
        QCOMPARE(corRotulo(rotuloSimbolo).rgb(), kCorRotuloInvalido);
        janela->btnLimpar->click();
        QCOMPARE(corRotulo(rotuloSimbolo).rgb(), kCorRotuloValido);

        QVERIFY(executar("INSERT INTO UnidadeMedida (UnidadeMedidaID, Descricao, Simbologia, UnidadeOperacionalID) "
                         "VALUES (900, 'Unidade', 'UN', 7)"));
        digitar(janela->cmbDescricao, "Unidade");
        janela->findChild<QLineEdit*>("txtSimbolo")->setText("UN");
        janela->btnGravar->click();
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
        QCOMPARE(corRotulo(janela->lblDescricao).rgb(), kCorRotuloInvalido);
        janela->btnLimpar->click();
        QCOMPARE(corRotulo(janela->lblDescricao).rgb(), kCorRotuloValido);
        QCOMPARE(currentStatusText().trimmed(), QString());
        fecharJanela(janela);
    }

    void limparOfTheRatesTurnsTheirLabelsBlack()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmtmoed>("frmtmoed");
        QVERIFY(janela);
        QVERIFY(escolherNaLista(janela->cmbDescricao, "Dólar Americano"));
        janela->tabMoeda->setCurrentIndex(1);
        janela->txtData->setText("01/03/2024");
        janela->btnGravarIndice->click();
        QCOMPARE(corRotulo(janela->lblValorReais).rgb(), kCorRotuloInvalido);
        janela->btnLimparIndice->click();
        QCOMPARE(corRotulo(janela->lblValorReais).rgb(), kCorRotuloValido);
        fecharJanela(janela);
    }
};

QTEST_MAIN(TestRegisterKeyboard)
#include "tst_registerkeyboard.moc"
