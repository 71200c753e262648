// The web-store windows driven as the user drives them: the chooser opens
// an item's web data, the data window saves, loads and deletes a row under
// the offer rule, the export writes its files into the chosen folder, and
// the import records an order or points to its error file. With
// TARVELUNE_SCREENSHOTS set, each window is saved as a picture.
#include "../registers/RegistersFixture.h"
#include "../transactions/VendasFixture.h"
#include "PedidosFixture.h"
#include "support/SchemaFixture.h"

#include "common/checks/LabelColour.h"
#include "common/sql/NullValues.h"
#include "common/ui/FieldValues.h"
#include "common/ui/MaskedFields.h"
#include "common/ui/EscolhaPasta.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/items/frmprod.h"
#include "registers/pattern/ListaPesquisa.h"
#include "webstore/RegistrarLoja.h"
#include "webstore/exportacao/frmExportacaoProdutoWebTray.h"
#include "webstore/frmProdutoWeb.h"
#include "webstore/pedidos/frmImportacaoProdutoWebTray.h"
#include "webstore/produtoweb/frmProdutoWebTray.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::loja;
using namespace tarvelune::test;

namespace {

// Runs a single-value query on the current database and passes the result through gfNuloInteiro,
// so the COUNT(*) and TransacaoID checks below compare plain integers.
qint64 contarSql(const QString& texto)
{
    return gfNuloInteiro(Database::current()->scalar(SqlStatement(texto)));
}

bool prepararLoja()
{
    // Builds on the sales data from prepararVendas. It adds supplier 900 with CNPJ 11222333000181
    // and code F900 in unit 7 and links it to class 4. It gives person 2 the CPF 52998224725 and
    // class 2. The tests type these same numbers to find the supplier and the seller, so a change
    // here must be made there too. The && chain stops at the first statement that fails and
    // returns false, which QVERIFY then reports.
    return prepararVendas()
        && executar("INSERT INTO Pessoa (PessoaID, TipoPessoaID, Nome, CpfCnpj, Codigo, UnidadeOperacionalID) "
                    "VALUES (900, 2, 'Aço Fornecedora', '11222333000181', 'F900', 7)")
        && executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (900, 4)")
        && executar("UPDATE Pessoa SET CpfCnpj = '52998224725' WHERE PessoaID = 2")
        && executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (2, 2)");
}

template <class T>
T* janelaAberta()
{
    // Returns the first top-level widget of type T that is visible, or nullptr. Windows that are
    // closed but still exist are skipped by the isVisible test.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* j = qobject_cast<T*>(w); j && j->isVisible())
            return j;
    return nullptr;
}

void enter(QWidget* campo)
{
    // Return on a field is what makes a typed document or code look up its record; after it the
    // tests read the matching combo's tag.
    QTest::keyClick(campo, Qt::Key_Return);
}

} // namespace

class TestJanelasLoja : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before each test slot. The store windows are registered here so abrirJanelaComo can
        // open them by their janelas names.
        prepararSessaoCadastros();
        registrarLoja(WindowRegistry::instance());
    }

    // The chooser with kind 1 opens the item's web data; the data window
    // refuses a price without its dates, then saves, loads and deletes.
    void dadosDoItem()
    {
        // Each test opens its own schema database, so rows written by one test do not carry over
        // to the next.
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararLoja());
        ScriptedDialogs dialogs;
        // Kind DadosItem with item 1 is what the chooser hands on to the data window; the same
        // parameters open that window directly further down.
        auto* escolha = abrirJanelaComo<frmProdutoWeb>(
            janelas::frmProdutoWeb,
            QVariant::fromValue(cadastros::ParametrosProdutoWeb{cadastros::TipoProdutoWeb::DadosItem, 1}));
        QVERIFY(escolha);
        // The store list comes up with Tray Commerce already current, so Continuar needs no choice
        // first.
        QCOMPARE(escolha->lstComercio->currentItem()->text(), QStringLiteral("Tray Commerce"));
        salvarImagemJanela(escolha, QStringLiteral("frmProdutoWeb"));
        escolha->btnContinuar->click();
        // Lets the window opened by Continuar become visible before janelaAberta looks for it.
        QApplication::processEvents();
        auto* janela = janelaAberta<frmProdutoWebTray>();
        QVERIFY(janela);
        QCOMPARE(janela->produto(), 1);
        // Item 1 has no web row yet, so the window opens in insert mode.
        QVERIFY(!janela->modoAlteracao());

        janela->txtCliente->setText(QStringLiteral("11222333000181"));
        // The CNPJ resolves to supplier 900 and fills in its code F900, both set up in
        // prepararLoja.
        enter(janela->txtCliente);
        QCOMPARE(tagCampoId(janela->cmbCliente), 900);
        QCOMPARE(janela->txtCodigoCliente->text(), QStringLiteral("F900"));
        janela->txtPesoCubico->setText(QStringLiteral("1,50"));
        janela->txtCategoria->setText(QStringLiteral("12"));
        janela->txtPrecoOferta->setText(QStringLiteral("9,90"));
        janela->txtModelo->setText(QStringLiteral("Sextavado"));
        // An offer price with no offer dates is refused: the start-date label turns the invalid
        // colour and the table stays empty.
        janela->btnGravar->click();
        QCOMPARE(corRotulo(janela->lblInicioOferta), QColor(kCorRotuloInvalido));
        QCOMPARE(contarSql("SELECT COUNT(*) FROM ProdutoWeb"), 0);

        janela->txtInicioOferta->definirData(QDate(2024, 3, 1));
        janela->txtFinalOferta->definirData(QDate(2024, 3, 31));
        // One Yes is queued for the confirmation that the save asks.
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        QVERIFY(dialogs.texts().contains(QStringLiteral("Confirma a gravação ?")));
        // The stored row carries item 1, supplier 900 and category 12, as typed above.
        QCOMPARE(contarSql("SELECT COUNT(*) FROM ProdutoWeb WHERE ProdutoID = 1 AND FornecedorID = 900 AND "
                           "CodigoCategoria = 12"),
                 1);
        // Once saved, the window switches to change mode, and the start-date label is back to the
        // valid colour.
        QVERIFY(janela->modoAlteracao());
        QCOMPARE(corRotulo(janela->lblInicioOferta), QColor(kCorRotuloValido));
        salvarImagemJanela(janela, QStringLiteral("frmProdutoWebTray"));
        fecharJanela(janela);

        // Opened again: the row loads; Excluir removes it.
        auto* outra = abrirJanelaComo<frmProdutoWebTray>(
            janelas::frmProdutoWebTray,
            QVariant::fromValue(cadastros::ParametrosProdutoWeb{cadastros::TipoProdutoWeb::DadosItem, 1}));
        QVERIFY(outra);
        QVERIFY(outra->modoAlteracao());
        QCOMPARE(outra->txtModelo->text(), QStringLiteral("Sextavado"));
        QCOMPARE(outra->txtPrecoOferta->text(), QStringLiteral("9,90"));
        // data() returns std::optional<QDate>, so the stored start date is compared as an engaged
        // optional.
        QCOMPARE(outra->txtInicioOferta->data(), std::optional<QDate>(QDate(2024, 3, 1)));
        QCOMPARE(outra->cmbCliente->currentText(), QStringLiteral("Aço Fornecedora"));
        // Yes to the delete confirmation; afterwards the table is empty and the window is back in
        // insert mode.
        dialogs.queueAnswer(DialogAnswer::Yes);
        outra->btnExcluir->click();
        QCOMPARE(contarSql("SELECT COUNT(*) FROM ProdutoWeb"), 0);
        QVERIFY(!outra->modoAlteracao());
        fecharJanela(outra);
    }

    // The item window's Web button opens the chooser for the item on screen,
    // and Continuar its web data.
    void botaoWebDoItem()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararLoja());
        ScriptedDialogs dialogs;
        auto* item = abrirJanelaComo<cadastros::frmprod>(janelas::frmprod);
        QVERIFY(item);
        // The item window opens with no item loaded, and Web stays disabled until one is.
        QVERIFY(!item->btnWeb->isEnabled());
        item->txtCodigo->setText(QStringLiteral("P2"));
        // F5 on the code field loads the item with code P2, which is item 2.
        QTest::keyClick(item->txtCodigo, Qt::Key_F5);
        QCOMPARE(item->produtoAtual(), 2);
        QVERIFY(item->btnWeb->isEnabled());
        // The chooser is modal: Continuar is pressed once it shows.
        bool escolhido = false;
        // btnWeb->click() does not return while the modal chooser is open. This lambda therefore
        // runs from the dialog's own event loop and reschedules itself every 20 ms until the
        // chooser is visible, then presses Continuar. It is held in a std::function so it can name
        // itself; escolhido records that the chooser really appeared.
        std::function<void()> continuar = [&] {
            if (auto* escolha = janelaAberta<frmProdutoWeb>()) {
                escolhido = true;
                escolha->btnContinuar->click();
            } else {
                QTimer::singleShot(20, continuar);
            }
        };
        QTimer::singleShot(20, continuar);
        item->btnWeb->click();
        // Checked after the click returns, so a false value means the chooser never showed.
        QVERIFY(escolhido);
        auto* web = janelaAberta<frmProdutoWebTray>();
        QVERIFY(web);
        QCOMPARE(web->produto(), 2);
        fecharJanela(web);
        fecharJanela(item);
    }

    // Neither file kind: told, nothing asked; then the files go to the folder.
    void exportacao()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararLoja());
        // One web-data row for item 1, supplier 900, category 3, so the export has something to
        // write.
        QVERIFY(executar("INSERT INTO ProdutoWeb (ProdutoID, UnidadeOperacionalID, FornecedorID, CodigoCategoria, "
                         "TipoApresentacao, TipoDestaque, PesoCubico) VALUES (1, 7, 900, 3, 0, 0, 1)"));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmExportacaoProdutoWebTray>(janelas::frmExportacaoProdutoWebTray);
        QVERIFY(janela);
        QTemporaryDir pasta;
        // A fresh temporary folder, removed when pasta goes out of scope, so the file list below
        // sees only what the export wrote.
        janela->pasta->escolherPasta(pasta.path());
        // After both clicks neither file kind is chosen, and chkGerarProdutos is disabled in that
        // state.
        janela->chkItem->click();
        janela->chkEstoque->click();
        QVERIFY(!janela->chkGerarProdutos->isEnabled());
        janela->btnGravar->click();
        // No dialog at all: the missing choice is shown only by the colour of the frame.
        QVERIFY(dialogs.texts().isEmpty());
        QCOMPARE(corRotulo(janela->fraTipoArquivo), QColor(kCorRotuloInvalido));
        // Limpar puts back the defaults: the item file checked and all subgroups.
        janela->btnLimpar->click();
        QVERIFY(janela->chkItem->isChecked() && janela->optSubgrupoTodos->isChecked());
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        // The confirmation names the folder in its QDir::cleanPath form.
        QCOMPARE(dialogs.texts().value(0),
                 QStringLiteral("Confirma a Exportação para o local: ") + QDir::cleanPath(pasta.path())
                     + QStringLiteral(" ?"));
        // Exactly these two files, compared in QDir's default name order.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), (QStringList{"1.txt", "10-03-2024.txt"}));
        salvarImagemJanela(janela, QStringLiteral("frmExportacaoProdutoWebTray"));
        fecharJanela(janela);
    }

    // The choices made, the order file chosen: recorded; a file with errors
    // points to its error file.
    void importacao()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararLoja());
        QTemporaryDir pasta;
        QStringList ruim = pedidoPessoaFisica();
        ruim[24] = QStringLiteral("Frete: 12,50");
        for (const auto& [nome, linhas] :
             {std::pair{QStringLiteral("bom.txt"), pedidoPessoaFisica()}, std::pair{QStringLiteral("ruim.txt"), ruim}}) {
            // The QFile closes at the end of each pass, so both files are fully written before the
            // window lists the folder.
            QFile f(QDir(pasta.path()).filePath(nome));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(arquivoPedido(linhas));
        }
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmImportacaoProdutoWebTray>(janelas::frmImportacaoProdutoWebTray);
        QVERIFY(janela);
        // With nothing chosen, Gravar marks the nature label invalid.
        janela->btnGravar->click();
        QCOMPARE(corRotulo(janela->lblNatureza), QColor(kCorRotuloInvalido));

        janela->txtNatureza->setText(QStringLiteral("5102"));
        enter(janela->txtNatureza);
        // Code 5102 resolves to nature 1, and the seller's CPF from prepararLoja resolves to
        // person 2.
        QCOMPARE(tagCampoId(janela->cmbNatureza), 1);
        janela->txtVendedor->setText(QStringLiteral("52998224725"));
        enter(janela->txtVendedor);
        QCOMPARE(tagCampoId(janela->cmbVendedor), 2);
        // The payment type is picked by the description read from TipoLancamento 1, so the test
        // does not depend on that text.
        QVERIFY(escolherNaLista(janela->cmbTipoPagamento,
                                gfNuloTexto(Database::current()->scalar(SqlStatement(
                                    "SELECT Descricao FROM TipoLancamento WHERE TipoLancamentoID = 1")))));
        janela->pasta->escolherPasta(pasta.path());
        // The folder listing shows the two order files.
        QCOMPARE(janela->File1->count(), 2);

        janela->File1->setCurrentItem(janela->File1->findItems(QStringLiteral("ruim.txt"), Qt::MatchExactly).value(0));
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        const QString erros = QDir(pasta.path()).filePath(QStringLiteral("Erros_ruim.txt"));
        // The error file is written next to the order as Erros_ plus its name. The message gives
        // that path with native separators and a closing full stop, and shows it with the error
        // icon.
        QCOMPARE(dialogs.last()->text, QStringLiteral("Atenção: Consulte o arquivo de erros: ")
                                           + QDir::toNativeSeparators(erros) + u'.');
        QCOMPARE(dialogs.last()->icon, DialogIcon::Error);
        // The new error file joins the list, making three, and no transaction is written.
        QCOMPARE(janela->File1->count(), 3);
        QCOMPARE(contarSql("SELECT COUNT(*) FROM Transacao"), 0);

        janela->File1->setCurrentItem(janela->File1->findItems(QStringLiteral("bom.txt"), Qt::MatchExactly).value(0));
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar->click();
        QVERIFY(dialogs.texts().contains(QStringLiteral("Confirma a Importação do arquivo bom.txt ?")));
        // 10045 is the order code of the good file, as the reader test also shows.
        QCOMPARE(contarSql("SELECT COUNT(*) FROM Transacao WHERE NumeroPedido = '10045'"), 1);
        // The new sale's number is told.
        QCOMPARE(dialogs.last()->text,
                 QStringLiteral("Pedido importado como a venda número %1.")
                     .arg(contarSql("SELECT TransacaoID FROM Transacao WHERE NumeroPedido = '10045'")));
        salvarImagemJanela(janela, QStringLiteral("frmImportacaoProdutoWebTray"));
        fecharJanela(janela);
    }
};

// QTEST_MAIN provides the QApplication that the widgets need; the .moc include is required because
// a Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestJanelasLoja)
#include "tst_janelasloja.moc"
