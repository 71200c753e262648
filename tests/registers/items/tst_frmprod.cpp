// The items window: saving an item through its checks, finding it again,
// the stock display, the pages of currencies, ICMS rates, composition,
// options and replacement items, and the price worksheet that can replace
// the sale value. With TARVELUNE_SCREENSHOTS set, each page is saved as a
// picture.
#include "ItensFixture.h"
#include "support/SchemaFixture.h"

#include "common/access/AccessControl.h"
#include "common/checks/LabelColour.h"
#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/ui/WindowRegistry.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/items/PaginasProduto.h"
#include "registers/items/frmprod.h"
#include "registers/prices/ParametrosListaPrecos.h"
#include "registers/prices/frmLisPro.h"
#include "registers/pattern/ListaPesquisa.h"
#include "registers/pricing/PaginaFormacaoPreco.h"

#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::test;

namespace {

// Called before every test; the default company type is the commerce case where the composition
// page stays hidden, while other tests pass "1" for packaging or "12" to show that page.
void sessaoItens(const QString& tipoEmpresa = QStringLiteral("2"))
{
    prepararSessaoCadastros();
    sessao().tipoEmpresa = tipoEmpresa;
    sessao().percentualIcmsEmpresa = Quantidade::inteiro(-1);
}

bool prepararBase()
{
    // Switches off required transport data, automatic references and the reseller/consumer option,
    // so each test turns on only the rule it checks.
    return prepararCadastrosItens() && executar("UPDATE Configuracao SET ObrigatoriedadeTransporte = 0, "
                                                "GerarCodigoProduto = 0, UtilizarRevendedorConsumidor = 0");
}

// A new item with every required field filled in.
void preencherItem(frmprod* j, const QString& codigo, const QString& descricao)
{
    j->txtCodigo->setText(codigo);
    digitar(j->cmbDescricao, descricao);
    QVERIFY(escolherNaLista(j->cmbGrupo, "Peças"));
    QVERIFY(escolherNaLista(j->cmbMarca, "Geral"));
    QVERIFY(escolherNaLista(j->cmbUnidade, "Unidade"));
    // Typed with a decimal comma, as the window reads Brazilian format; stored as 12.5.
    j->txtValorReal->setText("12,50");
    j->chkNacional->setChecked(true);
    j->chkMateriaPrima->setChecked(true);
    j->txtAliquotaIPI->setText("5");
    j->txtPercentualComissao->setText("0");
    // A minimum of 2 under a maximum of 10 passes the limits check; the refusal case raises the
    // minimum to 11.
    j->txtMinimo->setText("2");
    j->txtMaximo->setText("10");
}

// The items window, with the item of description `carregado` chosen in its
// list when one is named; null when the window did not open or the item is
// not in the list.
frmprod* abrirItens(const QString& carregado = QString())
{
    auto* j = abrirJanelaComo<frmprod>(QStringLiteral("frmprod"));
    // Returns null when the named item is missing from the list, so the caller's QVERIFY on the
    // window fails instead of testing an empty form.
    if (j && !carregado.isEmpty() && !escolherNaLista(j->cmbDescricao, carregado))
        return nullptr;
    return j;
}

QString status()
{
    // Trimmed so comparisons with the expected messages ignore surrounding whitespace.
    return currentStatusText().trimmed();
}

void fotografar(QWidget* janela, const QString& nome)
{
    const QString pasta = qEnvironmentVariable("TARVELUNE_SCREENSHOTS");
    // Pictures are taken only when the variable is set and the engine is SQLite, so a single
    // engine's run writes each file.
    if (pasta.isEmpty() || testEngine() != TestEngine::Sqlite)
        return;
    QDir().mkpath(pasta);
    // Lets pending layout and paint events run so the grab shows the window as the test left it.
    QCoreApplication::processEvents();
    janela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

} // namespace

class TestFrmProd : public QObject {
    Q_OBJECT

private slots:
    void init() { sessaoItens(); }

    void aNewItemIsSavedAndFoundAgain()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararBase());
        ScriptedDialogs dialogs;
        auto* j = abrirItens();
        QVERIFY(j);
        // The pages after the first stay disabled until an item is saved or loaded; they enable
        // once the save gives it a key.
        QVERIFY(!j->tabProduto->isTabEnabled(1));
        QVERIFY(!j->btnExcluir->isEnabled());
        // A new item starts with tax situation "000"; the "10" typed below comes back zero-padded
        // to three digits as "010" once saved.
        QCOMPARE(j->txtSituacaoTributaria->text(), QStringLiteral("000"));
        QVERIFY(j->chkExibir->isChecked());
        // Commerce only: no bill of materials and no fiscal class.
        QVERIFY(!j->tabProduto->isTabVisible(3));
        QVERIFY(!j->cmbClassificacao->isEnabled());

        preencherItem(j, "P100", "Parafuso sextavado");
        j->txtSituacaoTributaria->setText("10");
        j->txtNumeroSerie->setText("15");
        // Read back after reloading as "1,23457": five decimals, rounded.
        j->txtPesoBruto->setText("1,234567"); // weights keep five decimals, rounded once
        // One queued Yes answers the single confirmation; texts() shows it was the only dialog
        // raised.
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravar->click();
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
        const qint64 id = idPor("Produto", "ProdutoID", "Codigo", "P100");
        QVERIFY(id > 0);
        // After the save the window keeps the new key as its current item, so a second Gravar
        // updates rather than inserts.
        QCOMPARE(j->produtoAtual(), id);
        QVERIFY(j->tabProduto->isTabEnabled(1));
        QVERIFY(j->btnExcluir->isEnabled());
        QCOMPARE(j->txtSituacaoTributaria->text(), QStringLiteral("010"));
        Rows r = bancoAtual().query(SqlStatement("SELECT Descricao, ValorReais, AliquotaIPI, UnidadeOperacionalID, "
                                                 "DescricaoLonga, UltimoNumeroSerie, EmpacotamentoMinimo, "
                                                 "ClassificacaoFiscalID FROM Produto WHERE ProdutoID = ?",
                                                 {id}));
        QVERIFY(r.next());
        QCOMPARE(r.value(0).toString(), QStringLiteral("Parafuso sextavado"));
        QCOMPARE(r.value(1).toDouble(), 12.5);
        QCOMPARE(r.value(2).toDouble(), 5.0);
        // The operational unit comes from the session, the same 7 the fixture rows use.
        QCOMPARE(r.value(3).toInt(), 7);
        // With no long description typed, a single period is stored; packaging and fiscal class
        // stay null, as both are unavailable for this company type.
        QCOMPARE(r.value(4).toString(), QStringLiteral("."));
        QCOMPARE(r.value(5).toInt(), 15);
        QVERIFY(r.value(6).isNull());
        QVERIFY(r.value(7).isNull());

        // A second Gravar updates the same item.
        j->txtValorReal->setText("13");
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravar->click();
        // Still one row: the second save changed the loaded item instead of adding another.
        QCOMPARE(contar("Produto"), 1);
        QCOMPARE(bancoAtual().scalar(SqlStatement("SELECT ValorReais FROM Produto")).toDouble(), 13.0);

        // Found again by reference and by bar code; an unknown one clears.
        j->btnLimpar->click();
        QCOMPARE(j->produtoAtual(), qint64(0));
        j->txtCodigo->setText("P100");
        // F5 in the reference field looks the item up by reference and fills every field from it.
        QTest::keyClick(j->txtCodigo, Qt::Key_F5);
        QCOMPARE(j->produtoAtual(), id);
        QCOMPARE(j->cmbDescricao->currentText(), QStringLiteral("Parafuso sextavado"));
        QCOMPARE(j->cmbGrupo->currentText(), QStringLiteral("Peças"));
        QCOMPARE(j->txtValorReal->text(), QStringLiteral("13,00"));
        QCOMPARE(j->txtPesoBruto->text(), QStringLiteral("1,23457"));
        QCOMPARE(j->txtValorReal->text(), QStringLiteral("13,00"));
        j->txtCodigo->setText("NAOEXISTE");
        // An unknown reference clears the loaded item, reports it in the status bar and paints the
        // reference label in the invalid colour.
        j->btnBuscarCodigo->click();
        QCOMPARE(j->produtoAtual(), qint64(0));
        QCOMPARE(status(), QStringLiteral("Produto não encontrado na base de dados"));
        QCOMPARE(corRotulo(j->lblCodigo).rgb(), kCorRotuloInvalido);
        // Choosing the description in the list loads the item again by its key.
        QVERIFY(escolherNaLista(j->cmbDescricao, "Parafuso sextavado"));
        QCOMPARE(j->produtoAtual(), id);
        fecharJanela(j);
    }

    // A save of a blank item marks every required field at once; the
    // message names the first, and the filled ones stay black.
    void aBlankSaveMarksEveryRequiredField()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararBase());
        ScriptedDialogs dialogs;
        auto* j = abrirItens();
        QVERIFY(j);
        j->txtValorReal->setText("10,00");
        j->btnGravar->click();
        // Several fields are empty at once, but the message names only the first in order, the
        // reference.
        QCOMPARE(status(), QStringLiteral("O campo \"Referência\" precisa ser informado."));
        for (QWidget* rotulo : {static_cast<QWidget*>(j->lblCodigo), static_cast<QWidget*>(j->lblDescricao),
                                static_cast<QWidget*>(j->lblUnidade), static_cast<QWidget*>(j->lblGrupo),
                                static_cast<QWidget*>(j->lblMarca)})
            QVERIFY2(corRotulo(rotulo).rgb() == kCorRotuloInvalido, qPrintable(rotulo->objectName()));
        // The value was filled in, so its label keeps the normal colour.
        QVERIFY(corRotulo(j->lblValorReal).rgb() != kCorRotuloInvalido);
        QCOMPARE(contar("Produto"), 0);
        fotografar(j, "frmprod_obrigatorios_marcados");
        fecharJanela(j);
    }

    void aSaveIsRefusedWithTheReason_data()
    {
        // Each row breaks one rule of an otherwise valid item; the save must be refused with that
        // message, before any confirmation, leaving only the fixture item Porca.
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no reference") << "referencia" << "O campo \"Referência\" precisa ser informado.";
        QTest::newRow("no description") << "descricao" << "O campo \"Descrição\" precisa ser informado.";
        QTest::newRow("price not a number") << "valor" << "O campo \"Valor Unitário de Venda\" precisa ser numérico.";
        QTest::newRow("no origin") << "origem" << "Origem do item deve ser selecionada.";
        QTest::newRow("no kind") << "tipo" << "Tipo do item deve ser selecionado.";
        QTest::newRow("minimum above maximum") << "minimo" << "Qtde Mínima não pode ser maior do que Qtde Máxima.";
        // Stored with two decimals, 0,001 would be no packaging at all.
        QTest::newRow("packaging rounding to zero") << "empacotamento" << "Empacotamento não pode ser menor do que zero.";
        // The description and the reference of the fixture item X1 are each enough to count as a
        // duplicate.
        QTest::newRow("same description") << "duplicado" << "Registro já existe no banco de dados central.";
        QTest::newRow("same reference") << "referenciaDuplicada" << "Registro já existe no banco de dados central.";
        // With transport data required, the species becomes mandatory, and the filled item never
        // chooses one.
        QTest::newRow("transport data required") << "transporte" << "O campo \"Espécie\" precisa ser escolhido na lista.";
    }
    void aSaveIsRefusedWithTheReason()
    {
        QFETCH(QString, caso);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararBase());
        QVERIFY(criarItem(1, "X1", "Porca"));
        ScriptedDialogs dialogs;
        if (caso == "empacotamento")
            sessao().tipoEmpresa = QStringLiteral("1"); // an industry packs its items
        auto* j = abrirItens();
        QVERIFY(j);
        preencherItem(j, "P100", "Parafuso");
        if (caso == "empacotamento")
            j->txtEmpacotamento->setText("0,001");
        else if (caso == "referencia")
            j->txtCodigo->clear();
        else if (caso == "descricao")
            digitar(j->cmbDescricao, "   ");
        else if (caso == "valor")
            j->txtValorReal->setText("doze");
        else if (caso == "origem")
            j->chkNacional->setChecked(false);
        else if (caso == "tipo")
            j->chkMateriaPrima->setChecked(false);
        else if (caso == "minimo")
            j->txtMinimo->setText("11");
        else if (caso == "duplicado")
            digitar(j->cmbDescricao, "Porca");
        else if (caso == "referenciaDuplicada")
            j->txtCodigo->setText("X1");
        else if (caso == "transporte")
            QVERIFY(executar("UPDATE Configuracao SET ObrigatoriedadeTransporte = 1"));
        j->btnGravar->click();
        QCOMPARE(status(), mensagem);
        QCOMPARE(contar("Produto"), 1);
        // Every refusal happens in the checks, before the confirmation question is raised.
        QVERIFY(!dialogs.texts().contains("Confirma a gravação ?"));
        fecharJanela(j);
    }

    void automaticReferencesTakeTheKey()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararBase());
        // Turned on before the window opens; its title then carries the automatic reference
        // marker.
        QVERIFY(executar("UPDATE Configuracao SET GerarCodigoProduto = 1"));
        ScriptedDialogs dialogs;
        auto* j = abrirItens();
        QVERIFY(j);
        QVERIFY(j->windowTitle().endsWith(" [Gera Referência Automoatico]"));
        // Saved with an empty reference: the first item gets key 1, shown and stored as the
        // four-digit reference "0001".
        preencherItem(j, QString(), "Arruela");
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravar->click();
        QCOMPARE(j->txtCodigo->text(), QStringLiteral("0001"));
        QCOMPARE(idPor("Produto", "ProdutoID", "Codigo", "0001"), qint64(1));
        fecharJanela(j);
    }

    void theStockIsShownInTheColoursOfItsLimits_data()
    {
        QTest::addColumn<double>("saldo");
        QTest::addColumn<double>("minimo");
        QTest::addColumn<double>("maximo");
        QTest::addColumn<QColor>("texto");
        QTest::addColumn<QColor>("fundo");
        // Below the minimum (3 < 5) shows yellow on red, above the maximum (12 > 10) yellow on
        // blue; a maximum of 0 also counts as exceeded for a balance of 7.
        QTest::newRow("below the minimum") << 3.0 << 5.0 << 10.0 << QColor(Qt::yellow) << QColor(Qt::red);
        QTest::newRow("above the maximum") << 12.0 << 5.0 << 10.0 << QColor(Qt::yellow) << QColor(Qt::blue);
        QTest::newRow("maximum 0") << 7.0 << 5.0 << 0.0 << QColor(Qt::yellow) << QColor(Qt::blue);
        // Between the limits only the text colour is blue; the invalid QColor means the background
        // is not checked.
        QTest::newRow("between") << 7.0 << 5.0 << 10.0 << QColor(Qt::blue) << QColor();
    }
    void theStockIsShownInTheColoursOfItsLimits()
    {
        QFETCH(double, saldo);
        QFETCH(double, minimo);
        QFETCH(double, maximo);
        QFETCH(QColor, texto);
        QFETCH(QColor, fundo);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararBase());
        QVERIFY(criarItem(1, "P1", "Parafuso", 1, minimo, maximo));
        // One movement of the given quantity makes it the item's stock balance.
        QVERIFY(criarMovimento(1, 1, saldo, 1, QDate(2024, 3, 5)));
        ScriptedDialogs dialogs;
        auto* j = abrirItens();
        QVERIFY(j);
        j->txtCodigo->setText("P1");
        j->btnBuscarCodigo->click();
        // The balance shows in Brazilian format with two decimals, so 3 reads "3,00".
        QCOMPARE(j->panEstoque->text(), QLocale(QLocale::Portuguese, QLocale::Brazil).toString(saldo, 'f', 2));
        QCOMPARE(j->panEstoque->palette().color(QPalette::WindowText), texto);
        if (fundo.isValid())
            QCOMPARE(j->panEstoque->palette().color(QPalette::Window), fundo);
        fecharJanela(j);
    }

    // Enter on a registered reference with nothing loaded loads the item,
    // asking nothing; on a new reference it still heads for the save.
    void enterOnARegisteredReferenceLoadsIt()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararBase());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        ScriptedDialogs dialogs;
        auto* j = abrirItens();
        QVERIFY(j);
        // The reference is typed with real key events, because Return is handled as a key press in
        // that field.
        j->txtCodigo->setFocus();
        QTest::keyClicks(j->txtCodigo, "P1");
        QTest::keyClick(j->txtCodigo, Qt::Key_Return);
        QCOMPARE(j->produtoAtual(), qint64(1));
        QCOMPARE(j->cmbDescricao->currentText(), QStringLiteral("Parafuso"));
        QVERIFY(dialogs.texts().isEmpty());
        j->btnLimpar->click();
        j->txtCodigo->setFocus();
        QTest::keyClicks(j->txtCodigo, "P2");
        QTest::keyClick(j->txtCodigo, Qt::Key_Return);
        // An unknown reference loads nothing; Return then goes on to the save, whose checks fail
        // on the blank fields and write the status.
        QCOMPARE(j->produtoAtual(), qint64(0));
        QVERIFY(!status().isEmpty()); // the save's checks speak
        fecharJanela(j);
    }

    void theSearchListHandsBackTheItemToLoad()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararBase());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        QVERIFY(criarItem(2, "AR-9", "Arruela lisa"));
        ScriptedDialogs dialogs;
        auto* j = abrirItens();
        QVERIFY(j);
        QVERIFY(j->btnBinoculoReferencia->isVisibleTo(j));
        // The modal list is answered from inside its own event loop, once shown.
        QString titulo;
        // The binoculars click blocks in the list's modal loop, so a 20 ms poll looks for the
        // visible price list and drives it from inside that loop.
        QTimer sondagem;
        connect(&sondagem, &QTimer::timeout, &sondagem, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* lista = qobject_cast<precos::frmLisPro*>(w); lista && lista->isVisible()) {
                    sondagem.stop();
                    titulo = lista->windowTitle();
                    // Every item is listed as the list opens.
                    lista->txtProcurar->setText("arruela");
                    // Requests the matching item, which closes the list and hands its key back to
                    // the items window.
                    lista->btnRequisitar->click();
                    if (lista->isVisible())
                        lista->btnSair->click(); // nothing found: the test fails, never hangs
                }
        });
        sondagem.start(20);
        j->btnBinoculoReferencia->click();
        QCOMPARE(titulo, QStringLiteral("Pesquisa de Produtos"));
        // Item 2 came back from the search and loaded with its own reference.
        QCOMPARE(j->produtoAtual(), qint64(2));
        QCOMPARE(j->txtCodigo->text(), QStringLiteral("AR-9"));
        fecharJanela(j);
    }

    void thePriceListOpensTheItemOfAReference()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararBase());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        ScriptedDialogs dialogs;
        // The reference is passed with spaces around it; the window still finds item 1, so it
        // trims before looking up.
        AberturaJanela abertura;
        abertura.parametros = QVariant::fromValue(precos::AberturaPorReferencia{QStringLiteral(" P1 ")});
        // Opened through the registry so the opening parameters reach the window as the price list
        // passes them.
        auto* j = qobject_cast<frmprod*>(WindowRegistry::instance().open(QStringLiteral("frmprod"), abertura));
        QVERIFY(j);
        QCOMPARE(j->produtoAtual(), qint64(1));
        QCOMPARE(j->cmbDescricao->currentText(), QStringLiteral("Parafuso"));
        fecharJanela(j);
    }

    void aListsRegisterButtonOpensItsWindowAndTheListLearnsTheNewEntry_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("janela");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<bool>("modal");
        QTest::addColumn<QString>("inserir");
        QTest::newRow("brand, beside the window")
            << "btnCadastroMarca" << "frmmarca" << "cmbMarca" << "Marca" << false
            << "INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (900, ?, 7)";
        // The brand window opens beside the items window; the species window is modal and blocks
        // the click until closed.
        QTest::newRow("species, modal") << "btnCadastroEspecie" << "frmEspecie" << "cmbEspecie" << "Especie" << true
                                        << "INSERT INTO Especie (EspecieID, Descricao) VALUES (900, ?)";
    }

    void aListsRegisterButtonOpensItsWindowAndTheListLearnsTheNewEntry()
    {
        QFETCH(QString, botao);
        QFETCH(QString, janela);
        QFETCH(QString, lista);
        QFETCH(QString, tabela);
        QFETCH(bool, modal);
        QFETCH(QString, inserir);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararBase());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        ScriptedDialogs dialogs;
        auto* j = abrirItens("Parafuso");
        QVERIFY(j);
        auto* combo = j->findChild<ListaPesquisa*>(lista);
        QVERIFY(combo);
        const QString antes = combo->currentText();
        const QString novo = QStringLiteral("Nova entrada de ") + tabela;
        // What the user registers in the window opened, then closes it.
        const auto registrarEFechar = [&](QWidget* cadastro) {
            QVERIFY(executar(inserir, {novo}));
            cadastro->close();
        };
        // Finds the visible registration window by object name, or null when it is not open.
        const auto aberta = [&]() -> QWidget* {
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == janela && w->isVisible())
                    return w;
            return nullptr;
        };
        QTimer sondagem;
        connect(&sondagem, &QTimer::timeout, &sondagem, [&] {
            if (QWidget* w = aberta()) {
                sondagem.stop();
                registrarEFechar(w);
            }
        });
        auto* b = j->findChild<QPushButton*>(botao);
        QVERIFY(b && b->isVisibleTo(j));
        if (modal) {
            // The poll must start before the click, since the modal window only returns once it
            // has been registered into and closed.
            sondagem.start(20);
            b->click(); // returns once the modal window closed
        } else {
            b->click();
            QWidget* w = aberta();
            QVERIFY(w);
            // While the non-modal window is still open the list has not been read again, so the
            // new entry is absent.
            QCOMPARE(combo->findText(novo), -1);
            registrarEFechar(w);
            // Closing is processed through the event loop, so the test waits for the window to
            // disappear.
            QTRY_VERIFY(!aberta());
        }
        // Read again with the new entry, the choice kept.
        QTRY_VERIFY(combo->findText(novo) >= 0);
        QCOMPARE(combo->currentText(), antes);
        fecharJanela(j);
    }

    void theCurrencyPageKeepsOneDefault()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararBase());
        // The euro gets a rate of 5,50 dated 1 March 2024; the dollar has none in this base.
        QVERIFY(executar("INSERT INTO Moeda (MoedaID, Descricao, UnidadeOperacionalID) VALUES (2, 'Euro', 7)"));
        QVERIFY(executar("INSERT INTO IndiceMonetario (IndiceMonetarioID, MoedaID, Data, ValorEmMoedaCorrente, "
                         "UnidadeOperacionalID) VALUES (1, 2, ?, 5.5, 7)",
                         {QDate(2024, 3, 1)}));
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        ScriptedDialogs dialogs;
        auto* j = abrirItens("Parafuso");
        QVERIFY(j);
        PaginaMoedasProduto* p = j->paginaMoedas;
        j->tabProduto->setCurrentWidget(p);
        QVERIFY(escolherNaLista(p->cmbMoeda, "Dólar Americano"));
        p->txtQuantidadeMoeda->setText("10");
        dialogs.queueAnswer(DialogAnswer::Yes);
        // The dollar, saved first, is the default ("Sim"); the euro saved after it is not.
        p->btnGravar->click();
        QVERIFY(escolherNaLista(p->cmbMoeda, "Euro"));
        p->txtQuantidadeMoeda->setText("3,33");
        dialogs.queueAnswer(DialogAnswer::Yes);
        p->btnGravar->click();
        QCOMPARE(p->grdMoeda->modelo()->rowCount(), 2);
        // The dollar has no rate: stars; the euro is 3,33 x 5,50.
        const auto linha = [p](int l) {
            QStringList t;
            for (int c = 0; c < 6; ++c)
                t << p->grdMoeda->modelo()->texto(l, c);
            return t;
        };
        QCOMPARE(linha(0), QStringList({"Dólar Americano", "10,00", "************", "************", "0,00", "Sim"}));
        // 3,33 × 5,50 = 18,315, shown rounded to "18,32".
        QCOMPARE(linha(1), QStringList({"Euro", "3,33", "01/03/2024", "5,50", "18,32", "Não"}));
        fotografar(j, "frmprod_outras_moedas");

        // The same currency twice is refused; the default cannot go first.
        QVERIFY(escolherNaLista(p->cmbMoeda, "Euro"));
        p->txtQuantidadeMoeda->setText("1");
        // A second euro for the same item is refused with the duplicate message and no
        // confirmation.
        p->btnGravar->click();
        QCOMPARE(status(), QStringLiteral("Registro já existe no banco de dados central."));
        // Selects row 0, the dollar, the default currency.
        p->grdMoeda_Click(0);
        dialogs.clear();
        p->btnExcluir->click();
        // Deleting the default is refused with its own message and both rows stay.
        QCOMPARE(dialogs.texts(), QStringList{"Esta moeda é a padrão, defina outra antes de excluí-la."});
        QCOMPARE(contar("ProdutoMoeda"), 2);
        fecharJanela(j);
    }

    void theOtherPagesKeepTheirRows()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararBase());
        // Company type "12" shows the composition page (tab 3), which the default type hides.
        sessaoItens(QStringLiteral("12"));
        // São Paulo is inserted only when the base lacks it, so no duplicate state is created.
        if (idPor("Estado", "EstadoID", "UF", "SP") == 0)
            QVERIFY(executar("INSERT INTO Estado (EstadoID, PaisID, Nome, UF, UnidadeOperacionalID) "
                             "VALUES (9035, NULL, 'São Paulo', 'SP', 7)"));
        QVERIFY(criarItem(1, "MESA", "Mesa"));
        QVERIFY(criarItem(2, "TABUA", "Tábua"));
        // Gives TABUA unit 2, which the composition page shows as "Quilograma".
        QVERIFY(executar("UPDATE Produto SET UnidadeMedidaID = 2 WHERE ProdutoID = 2"));
        ScriptedDialogs dialogs;
        auto* j = abrirItens();
        QVERIFY(j);
        QVERIFY(j->tabProduto->isTabVisible(3));
        QVERIFY(escolherNaLista(j->cmbDescricao, "Mesa"));
        fotografar(j, "frmprod_dados_gerais");

        PaginaAliquotasProduto* icms = j->paginaAliquotas;
        j->tabProduto->setCurrentWidget(icms);
        QVERIFY(escolherNaLista(icms->cmbEstado, "São Paulo"));
        icms->txtICMS->setText("18");
        dialogs.queueAnswer(DialogAnswer::Yes);
        icms->btnGravar->click();
        // One ICMS row for the state, its rate shown with two decimals.
        QCOMPARE(icms->grdICMS->modelo()->rowCount(), 1);
        QCOMPARE(icms->grdICMS->modelo()->texto(0, 1), QStringLiteral("18,00"));
        fotografar(j, "frmprod_aliquotas_icms");

        PaginaComposicaoProduto* comp = j->paginaComposicao;
        j->tabProduto->setCurrentWidget(comp);
        comp->txtItem->setText("TABUA");
        // F5 finds the component by reference and shows its unit of measure.
        QTest::keyClick(comp->txtItem, Qt::Key_F5);
        QCOMPARE(comp->panMedida->text(), QStringLiteral("Quilograma"));
        comp->txtQuantidade->setText("2,12345");
        comp->chkPerda->setChecked(true);
        dialogs.queueAnswer(DialogAnswer::Yes);
        comp->btnGravar->click();
        QCOMPARE(comp->grdComposicao->modelo()->rowCount(), 1);
        // The component quantity keeps all five decimals typed.
        QCOMPARE(comp->grdComposicao->modelo()->texto(0, 1), QStringLiteral("2,12345"));
        QCOMPARE(comp->grdComposicao->modelo()->texto(0, 2), QStringLiteral("Quilograma"));
        fotografar(j, "frmprod_composicao");
        // Clicking the row loads it back into the fields: the loss flag returns and deletion
        // enables.
        comp->grdComposicao_Click(0);
        QVERIFY(comp->chkPerda->isChecked());
        QVERIFY(comp->btnExcluir->isEnabled());

        PaginaOpcoesProduto* op = j->paginaOpcoes;
        j->tabProduto->setCurrentWidget(op);
        op->txtAbreviacao->setText("MESA 4P");
        op->txtObservacao->setPlainText("Madeira de reflorestamento");
        dialogs.queueAnswer(DialogAnswer::Yes);
        op->btnGravar->click();
        // The options page writes its abbreviation into the item's own Produto row.
        QCOMPARE(bancoAtual().scalar(SqlStatement("SELECT Abreviacao FROM Produto WHERE ProdutoID = 1")).toString(),
                 QStringLiteral("MESA 4P"));
        fotografar(j, "frmprod_opcoes");

        PaginaCompatibilidadesProduto* compat = j->paginaCompatibilidades;
        j->tabProduto->setCurrentWidget(compat);
        compat->txtItemCom->setText("TABUA");
        // The lookup button finds the replacement item by the reference typed.
        compat->btnRaioItemCom->click();
        dialogs.queueAnswer(DialogAnswer::Yes);
        compat->btnGravar->click();
        QCOMPARE(compat->grdCompatibilidade->modelo()->rowCount(), 1);
        // The grid shows the replacement's description, not its reference.
        QCOMPARE(compat->grdCompatibilidade->modelo()->texto(0, 0), QStringLiteral("Tábua"));
        // The same one again is refused.
        compat->txtItemCom->setText("TABUA");
        compat->btnRaioItemCom->click();
        compat->btnGravar->click();
        QCOMPARE(status(), QStringLiteral("Registro já existe no banco de dados central."));
        fotografar(j, "frmprod_compatibilidades");

        // A new page state comes back empty on another item.
        j->btnLimpar->click();
        QCOMPARE(comp->grdComposicao->modelo()->rowCount(), 0);
        // With no item loaded, the composition page is disabled again.
        QVERIFY(!j->tabProduto->isTabEnabled(3));
        fecharJanela(j);
    }

    void theWorksheetCanSetTheSaleValue()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararBase());
        // The item's sale value of 150 shows as the practised price; the worksheet itself starts
        // empty.
        QVERIFY(criarItem(1, "P1", "Parafuso", 1, 0, 100, 150));
        ScriptedDialogs dialogs;
        auto* j = abrirItens("Parafuso");
        QVERIFY(j);
        PaginaFormacaoPreco* f = j->paginaFormacao;
        j->tabProduto->setCurrentWidget(f);
        QCOMPARE(f->txtFPrecoPraticado->text(), QStringLiteral("150,00"));
        QVERIFY(f->txtAValorCompra->text().isEmpty());
        // Traced: purchase 100 + IPI 10 = 110; cost 110 − ICMS 18 + freight 5 − freight ICMS 0,60
        // + others 2 = 98,40; incidences 18 + 5 + 2 + 3 + 5 = 33 %.
        const QList<std::pair<QLineEdit*, const char*>> valores = {
            {f->txtAValorCompra, "100,00"}, {f->txtAIPI, "10"},          {f->txtAValorIPI, "10,00"},
            {f->txtAICMS, "18"},            {f->txtAValorICMS, "18,00"}, {f->txtAFrete, "5,00"},
            {f->txtAICMSFrete, "12"},       {f->txtAValorICMSFrete, "0,60"}, {f->txtAOutrosCustos, "2,00"},
            {f->txtBCustoFixo, "0"},        {f->txCCustoFixo, "0"},      {f->txtDIPI, "0"},
            {f->txtDICMS, "18"},            {f->txtDSimples, "0"},       {f->txtDComissao, "5"},
            {f->txtDFrete, "2"},            {f->txtDEncargos, "3"},      {f->txtDLucro, "5"}};
        for (const auto& [campo, texto] : valores)
            campo->setText(QString::fromUtf8(texto));
        // Texts set directly raise no focus-out, so the figures are recomputed by hand.
        f->recalcular();
        // Each step shows as the inputs change.
        QCOMPARE(f->lblATotalCompra->text(), QStringLiteral("110,00"));
        QCOMPARE(f->lblACustoTotal->text(), QStringLiteral("98,40"));
        QCOMPARE(f->lblDTotal->text(), QStringLiteral("33,00"));
        // Divisor 1 − 0,33 = 0,67; multiplier 1 / 0,67 = 1,49254…, shown with four decimals.
        QCOMPARE(f->lblEDivisor->text(), QStringLiteral("0,6700"));
        QCOMPARE(f->lblEMultiplicador->text(), QStringLiteral("1,4925"));
        // 98,40 × 1,4925 = 146,86, whereas 98,40 / 0,67 would give 146,87: the price follows the
        // rounded multiplier.
        QCOMPARE(f->lblFPrecoVenda->text(), QStringLiteral("146,86"));
        QVERIFY(f->lblAlertaPreco->text().isEmpty());
        fotografar(j, "frmprod_formatacao_preco");

        // A rate typed computes its value when the field is left.
        j->activateWindow();
        // Focus-out handling needs the window active, so the test waits for it before moving
        // focus.
        QVERIFY(QTest::qWaitForWindowActive(j));
        f->txtAIPI->setFocus();
        // Entering the rate field clears its computed value until the field is left.
        QTRY_VERIFY(f->txtAValorIPI->text().isEmpty());
        f->txtAIPI->setText("12");
        f->txtAOutrosCustos->setFocus();
        // Leaving the field computes 12 % of the purchase of 100 = 12,00.
        QTRY_COMPARE(f->txtAValorIPI->text(), QStringLiteral("12,00"));
        // The value is computed with the rate as typed, every decimal of it.
        f->txtAICMS->setFocus();
        QTRY_VERIFY(f->txtAValorICMS->text().isEmpty());
        f->txtAICMS->setText("18,12345");
        f->txtAOutrosCustos->setFocus();
        // 18,12345 % of 100 gives 18,12345, shown with two decimals as "18,12".
        QTRY_COMPARE(f->txtAValorICMS->text(), QStringLiteral("18,12"));
        f->txtAValorICMS->setText("18,00");
        // A rate worked out from a value shows "##0.00": no thousands separator.
        f->txtAValorIPI->setFocus();
        f->txtAValorIPI->setText("1.500,00");
        f->txtAOutrosCustos->setFocus();
        // A value of 1.500,00 on a purchase of 100 gives a rate of 1500 %, shown "1500,00".
        QTRY_COMPARE(f->txtAIPI->text(), QStringLiteral("1500,00"));
        // Restores the IPI to 10 so the stored worksheet matches the figures traced above.
        f->txtAValorIPI->setText("10,00");
        f->txtAIPI->setText("10,00");

        dialogs.queueAnswer(DialogAnswer::Yes); // store the worksheet
        dialogs.queueAnswer(DialogAnswer::Yes); // and take its price
        f->btnGravarFormatacaoPreco->click();
        // Both questions come in order: the worksheet is stored first, then its price may replace
        // the sale value.
        QCOMPARE(dialogs.texts(), QStringList({"Confirma a gravação dos dados ?",
                                               "Deseja atualizar o valor unitário de venda ?"}));
        QCOMPARE(contar("ProdutoFormatacaoPreco"), 1);
        // Accepting the second question copies the sale price into the item's field and its
        // Produto row.
        QCOMPARE(j->txtValorReal->text(), QStringLiteral("146,86"));
        QCOMPARE(bancoAtual().scalar(SqlStatement("SELECT ValorReais FROM Produto")).toDouble(), 146.86);

        // A decision price below the cost is flagged.
        f->definirPrecoPraticado(*Dinheiro::ler("90,00"));
        // 90,00 is below the total cost of 98,40, so the alert appears.
        QCOMPARE(f->lblAlertaPreco->text(), QStringLiteral("Preço praticado abaixo do custo total do produto."));
        // Incidences of 100 % or more are refused.
        f->txtDLucro->setText("72");
        dialogs.clear();
        f->btnGravarFormatacaoPreco->click();
        QCOMPARE(status(), QStringLiteral("O total das incidências (D) deve ser menor do que 100,00."));
        QVERIFY(dialogs.texts().isEmpty());
        QCOMPARE(f->lblFPrecoVenda->text(), QStringLiteral("-"));

        // Reloaded, the stored worksheet shows its figures recomputed.
        j->btnLimpar->click();
        // Clearing the item also empties the worksheet; choosing it again reloads the stored
        // inputs and recomputes the labels.
        QVERIFY(f->txtAValorCompra->text().isEmpty());
        QVERIFY(escolherNaLista(j->cmbDescricao, "Parafuso"));
        QCOMPARE(f->txtAValorCompra->text(), QStringLiteral("100,00"));
        QCOMPARE(f->lblEMultiplicador->text(), QStringLiteral("1,4925"));
        // The ICMS rate comes back with the five decimals typed.
        QCOMPARE(f->txtAICMS->text(), QStringLiteral("18,12345"));
        // The stored rate keeps the five decimals, not the two shown in the value.
        QCOMPARE(bancoAtual().scalar(SqlStatement("SELECT AAliquotaICMS FROM ProdutoFormatacaoPreco")).toDouble(),
                 18.12345);
        fecharJanela(j);
    }

    void anItemIsDeletedWithItsWorksheet()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararBase());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        QVERIFY(criarItem(2, "P2", "Porca"));
        // Moves item 2 away from the session's operational unit 7.
        QVERIFY(executar("UPDATE Produto SET UnidadeOperacionalID = -2 WHERE ProdutoID = 2"));
        QVERIFY(executar("INSERT INTO ProdutoFormatacaoPreco (ProdutoID, AValorCompra) VALUES (1, 10)"));
        // A worksheet row for each item, so the deletion can be seen to take item 1's worksheet
        // with it.
        QVERIFY(executar("INSERT INTO ProdutoFormatacaoPreco (ProdutoID, AValorCompra) VALUES (2, 10)"));
        ScriptedDialogs dialogs;
        auto* j = abrirItens("Parafuso");
        QVERIFY(j);
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnExcluir->click();
        // The deletion clears the window as the item is gone.
        QCOMPARE(j->produtoAtual(), qint64(0));
        // Another unit's item is shown but neither deleted nor changed here.
        QVERIFY(escolherNaLista(j->cmbDescricao, "Porca"));
        dialogs.clear();
        // The other unit's item is refused before the confirmation is asked.
        j->btnExcluir->click();
        const QString outraUnidade =
            QStringLiteral("Este item pertence a outra unidade operacional e não pode ser alterado nela.");
        QCOMPARE(status(), outraUnidade);
        QVERIFY(!dialogs.texts().contains("Confirma a exclusão ?"));
        j->btnGravar->click();
        QCOMPARE(status(), outraUnidade);
        QCOMPARE(contar("Produto"), 1);
        // Only item 2 and its worksheet remain: neither the refused deletion nor the refused save
        // touched them.
        QCOMPARE(contar("ProdutoFormatacaoPreco"), 1);
        fecharJanela(j);
    }

    // A group that may only consult the items finds Gravar and Excluir grey,
    // as in the other registers: nothing is asked, the item stays shown.
    void aGroupThatMayOnlyConsultFindsGravarAndExcluirGrey()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararBase());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        ScriptedDialogs dialogs;
        auto* j = abrirItens("Parafuso");
        QVERIFY(j);
        // With this permission level Gravar and Excluir turn grey while Limpar stays usable.
        definirPermissao(j, 0);
        QVERIFY(!j->btnGravar->isEnabled());
        QVERIFY(!j->btnExcluir->isEnabled());
        QVERIFY(j->btnLimpar->isEnabled());
        dialogs.clear();
        // Clicks on the disabled buttons raise no dialog and change nothing.
        j->btnGravar->click();
        j->btnExcluir->click();
        QVERIFY(dialogs.texts().isEmpty());
        QCOMPARE(contar("Produto"), 1);
        // Not cleared as if it were gone.
        QCOMPARE(j->produtoAtual(), qint64(1));
        QCOMPARE(j->txtCodigo->text(), QStringLiteral("P1"));
        fecharJanela(j);
    }
};

QTEST_MAIN(TestFrmProd)
#include "tst_frmprod.moc"
