// The NF-e's fields on the register windows, offscreen on a real database:
// the items window's "NF-e" page (every demo item shown and saved unchanged,
// each refusal marked on its field, the typed codes in the XML of a sale),
// the natures window's taxation with its exceptions, the cities window's
// IBGE code and the window "Códigos IBGE dos Municípios".
#include "NFeFixture.h"

#include "registers/RegistersFixture.h"

#include "common/checks/LabelColour.h"
#include "common/grid/GradeLinhas.h"
#include "common/grid/PainelLinha.h"
#include "common/grid/ModeloGrade.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/ui/WindowRegistry.h"
#include "nfe/documento/DadosNFe.h"
#include "nfe/documento/XmlNFe.h"
#include "nfe/janelas/CodigoIBGECidade.h"
#include "nfe/janelas/PaginaNFeProduto.h"
#include "nfe/janelas/RegistrarCadastrosNFe.h"
#include "nfe/janelas/TributacaoNFeNatureza.h"
#include "nfe/janelas/frmCodIBGE.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/items/frmprod.h"
#include "registers/natures/frmNatur.h"
#include "registers/pricing/PaginaFormacaoPreco.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// The colour the windows give a label whose field was refused. corRotulo results are compared with
// it throughout.
const QColor kVermelho = QColor::fromRgb(kCorRotuloInvalido);

// Trimmed so that comparisons ignore spaces around the status text.
QString status()
{
    return currentStatusText().trimmed();
}

// Runs before every test function and data row through init(). It registers the NF-e pages and
// windows, so each window opened afterwards carries them.
void sessaoNFe()
{
    prepararSessaoCadastros();
    sessao().tipoEmpresa = QStringLiteral("123"); // the demo's: industry, trade and services
    nfe::registrarCadastrosNFe(WindowRegistry::instance());
}

// Every test opens its own demo database through this. The certificate path is a literal, and no
// file is made for it.
bool prepararDemo(Database& banco)
{
    return prepararDemoNFe(banco, QStringLiteral("/nao/usado.pfx"));
}

// The item's stored codes, as one text: "NCM|CEST|GTIN|Origem" ("" when none).
QString codigosGravados(Database& banco, qint64 produto)
{
    // At most one row is read, the first for the item.
    Rows r = banco.query(SqlStatement(
        QStringLiteral("SELECT NCM, CEST, GTIN, Origem FROM NFeProduto WHERE ProdutoID = ?"), {produto}));
    // An item with no NFeProduto row gives an empty text. itensDaDemoAbremESalvamIguais refuses
    // that for any demo item.
    if (!r.next())
        return QString();
    // Example: "94032000||96385074|0" is NCM 94032000, no CEST, GTIN 96385074 and origin 0.
    return QStringList{gfNuloTexto(r.value(0)), gfNuloTexto(r.value(1)), gfNuloTexto(r.value(2)),
                       QString::number(gfNuloInteiro(r.value(3)))}
        .join(u'|');
}

// The first value of a field of the XML of a demo sale as it stands now.
QString campoNaNota(Database& banco, const QString& documento, const QString& campo)
{
    // Returns a readable marker instead of failing, so a QCOMPARE on the result shows what went
    // wrong.
    const Lido<std::optional<nfe::ConfiguracaoNFe>> configuracao = nfe::lerConfiguracaoNFe(banco, 7);
    if (!configuracao || !configuracao->has_value())
        return QStringLiteral("(sem configuração)");
    // Builds the document from the current state of the database, so edits saved by a window show
    // up in the returned field.
    const Lido<nfe::DocumentoNFe> montado = nfe::montarDocumentoNFe(banco, **configuracao, transacaoDemo(banco, documento, 1));
    if (!montado)
        return montado.erro();
    nfe::DocumentoNFe d = *montado;
    d.numero = 1;
    d.codigoNumerico = QStringLiteral("12345678");
    d.emissao = QDateTime(QDate(2026, 1, 5), QTime(10, 0), Qt::OffsetFromUTC, -3 * 3600);
    // Fixed number, code, issue moment and key, as in the IBS/CBS test, so that xmlNFe can run
    // without an emission.
    d.chave = QStringLiteral("35260111222333000181550010000000011123456781");
    // Matches the first element of exactly that name with plain text and no attributes. "CST"
    // therefore yields the first CST in document order. With no match, the result is an empty
    // string.
    const QRegularExpression er(QStringLiteral("<%1>([^<]*)</%1>").arg(campo));
    return er.match(QString::fromUtf8(nfe::xmlNFe(d))).captured(1);
}

// Linear search for the first row whose text in that column equals the given text. Returns -1 when
// there is none, which the tests use to prove that a row is gone.
int linhaDoTexto(const ModeloGradeBase* modelo, int coluna, const QString& texto)
{
    for (int i = 0; i < modelo->rowCount(); ++i)
        if (modelo->texto(i, coluna) == texto)
            return i;
    return -1;
}

qint64 codigoDaCidade(Database& banco, const QString& nome)
{
    // The name is pasted into an SQL literal, so callers double any apostrophe, as in "Santa
    // Bárbara d''Oeste". A city whose code was removed is expected to give 0.
    return contar(banco, QStringLiteral("SELECT n.CodigoIBGE FROM NFeCidade n, Cidade c WHERE c.CidadeID = n.CidadeID "
                                        "AND c.Descricao = '%1'").arg(nome));
}

} // namespace

class TestJanelasCadastrosNFe : public QObject {
    Q_OBJECT

private slots:
    // A fresh session and registry for every test, so permissions changed by one test do not carry
    // over.
    void init() { sessaoNFe(); }

    // Every demo item opens with its codes on the page, and saving it as
    // loaded changes none of them.
    void itensDaDemoAbremESalvamIguais()
    {
        // Each test opens its own schema database, so writes made here do not reach the other
        // tests.
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararDemo(db.db()));
        // Records every question the windows ask and answers the queued ones in order.
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<cadastros::frmprod>(QStringLiteral("frmprod"));
        QVERIFY(janela);
        auto* pagina = janela->findChild<nfe::PaginaNFeProduto*>();
        QVERIFY(pagina);
        // The NF-e page is found by type, and its tab title is checked by the page's own index.
        QCOMPARE(janela->tabProduto->tabText(janela->tabProduto->indexOf(pagina)), QStringLiteral("NF-e"));
        // Ids are gathered before the loop, and the Rows is reset, so no result set stays open
        // while the window writes to the same database.
        Rows itens = db.db().query(SqlStatement(QStringLiteral("SELECT ProdutoID FROM Produto ORDER BY ProdutoID"), {}));
        QList<qint64> produtos;
        while (itens.next())
            produtos.append(gfNuloInteiro(itens.value(0)));
        itens = Rows();
        QVERIFY(!produtos.isEmpty());
        for (const qint64 produto : std::as_const(produtos)) {
            const QString antes = codigosGravados(db.db(), produto);
            // Every demo item must already have its codes stored, or the comparison would prove
            // nothing.
            QVERIFY2(!antes.isEmpty(), qPrintable(QStringLiteral("item %1 sem NCM na demo").arg(produto)));
            // Loads the item by id; the other two fields are left empty.
            janela->carregar({produto, {}, {}});
            const QStringList partes = antes.split(u'|');
            QCOMPARE(pagina->txtNCM->text(), partes.at(0));
            QCOMPARE(pagina->txtCEST->text(), partes.at(1));
            QCOMPARE(pagina->txtGTIN->text(), partes.at(2));
            // Origin is compared by the number kept as the combo's data, not by its visible text.
            QCOMPARE(pagina->cmbOrigem->currentData().toInt(), partes.at(3).toInt());
            // Loading must not mark the page as changed, or every save would write the page back.
            QVERIFY(!pagina->alterado());
            dialogs.clear();
            // The one answer queued is for the save confirmation.
            dialogs.queueAnswer(DialogAnswer::Yes);
            janela->btnGravar_Click();
            // The first question must be the confirmation. On failure, all the texts and the
            // status are shown.
            QVERIFY2(dialogs.texts().value(0) == QStringLiteral("Confirma a gravação ?"),
                     qPrintable(dialogs.texts().join(u'\n') + u' ' + status()));
            QCOMPARE(status(), QStringLiteral("Gravação efetuada com êxito."));
            // Saving an unchanged page must store exactly the same four values.
            QCOMPARE(codigosGravados(db.db(), produto), antes);
        }
        fecharJanela(janela);
    }

    void codigoRecusadoNaPagina_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("mensagem");
        // Only four digits where the NCM needs eight.
        QTest::newRow("NCM curto") << "txtNCM" << "9401" << "O NCM deve ter 8 dígitos.";
        // With the NCM empty, the chair's stored GTIN stays on the page.
        QTest::newRow("NCM vazio com GTIN") << "txtNCM" << "" << "Informe o NCM do item (8 dígitos).";
        QTest::newRow("CEST curto") << "txtCEST" << "09005" << "O CEST deve ter 7 dígitos.";
        // Thirteen digits, an allowed length, so only the check digit can fail.
        QTest::newRow("GTIN com dígito errado") << "txtGTIN" << "7890000000018" << "O dígito verificador do GTIN não confere.";
        // Ten digits: not among the lengths the message lists.
        QTest::newRow("GTIN de 10") << "txtGTIN" << "7890000000"
                                    << "O GTIN deve ter 8, 12, 13 ou 14 dígitos, ou ficar vazio (SEM GTIN).";
    }

    // A wrong code is marked where it is typed (its label red, the message
    // in the status bar), the save stops on the NF-e page and nothing of the
    // item is written.
    void codigoRecusadoNaPagina()
    {
        QFETCH(QString, campo);
        QFETCH(QString, digitado);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararDemo(db.db()));
        // The chair, CAD-01, is the item used by the next tests.
        const qint64 cadeira = contar(db.db(), QStringLiteral("SELECT ProdutoID FROM Produto WHERE Codigo = 'CAD-01'"));
        const QString antes = codigosGravados(db.db(), cadeira);
        const QString precoAntes = gfNuloTexto(db.db().scalar(
            SqlStatement(QStringLiteral("SELECT ValorReais FROM Produto WHERE ProdutoID = ?"), {cadeira})));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<cadastros::frmprod>(QStringLiteral("frmprod"));
        QVERIFY(janela);
        auto* pagina = janela->findChild<nfe::PaginaNFeProduto*>();
        janela->carregar({cadeira, {}, {}});
        // The price is changed too, so that the later price check proves the refusal stopped the
        // whole item write, not only the NF-e codes.
        janela->txtValorReal->setText(QStringLiteral("400,00"));
        auto* editado = pagina->findChild<QLineEdit*>(campo);
        QVERIFY(editado);
        editado->setText(digitado);
        // setText alone does not emit editingFinished. The signal is sent by hand to run the check
        // made on leaving the field.
        emit editado->editingFinished();
        // Label name from field name: "txtNCM" becomes "lblNCM".
        const QLabel* rotulo = pagina->findChild<QLabel*>(QStringLiteral("lbl") + campo.mid(3));
        QCOMPARE(corRotulo(rotulo), campo == u"txtNCM" && digitado.isEmpty() ? QColor(Qt::black) : kVermelho);
        // Moves away from the NF-e page, so the check on currentWidget proves the save brought it
        // back.
        janela->tabProduto->setCurrentIndex(0);
        // No answer is queued: the save must stop before any confirmation.
        dialogs.clear();
        janela->btnGravar_Click();
        QCOMPARE(status(), mensagem);
        QCOMPARE(corRotulo(rotulo), kVermelho);
        QCOMPARE(janela->tabProduto->currentWidget(), pagina);
        QVERIFY(!dialogs.texts().contains(QStringLiteral("Confirma a gravação ?")));
        QCOMPARE(codigosGravados(db.db(), cadeira), antes);
        QCOMPARE(gfNuloTexto(db.db().scalar(
                     SqlStatement(QStringLiteral("SELECT ValorReais FROM Produto WHERE ProdutoID = ?"), {cadeira}))),
                 precoAntes);
        fecharJanela(janela);
    }

    // A new sale value from the price page saves the item alone: the codes
    // typed on the NF-e page meanwhile are not written, and closing the
    // window still asks for them.
    void novoPrecoNaoGravaAPaginaDigitada()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararDemo(db.db()));
        const qint64 cadeira = contar(db.db(), QStringLiteral("SELECT ProdutoID FROM Produto WHERE Codigo = 'CAD-01'"));
        const QString antes = codigosGravados(db.db(), cadeira);
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<cadastros::frmprod>(QStringLiteral("frmprod"));
        QVERIFY(janela);
        auto* pagina = janela->findChild<nfe::PaginaNFeProduto*>();
        janela->carregar({cadeira, {}, {}});
        // Typed on the page, but not expected to be saved by the price change.
        pagina->txtNCM->setText(QStringLiteral("94013900"));
        // Sent as the price page does. 41990 centavos is R$ 419,90.
        emit janela->paginaFormacao->novoPrecoDeVenda(Dinheiro::deCentavos(41990));
        // ValorReais × 100 = 41990, so the item row was written at once.
        QCOMPARE(contar(db.db(), QStringLiteral("SELECT ValorReais * 100 FROM Produto WHERE Codigo = 'CAD-01'")), 41990);
        QCOMPARE(codigosGravados(db.db(), cadeira), antes);
        // The typed NCM is still pending after the price write.
        QVERIFY(pagina->alterado());
        dialogs.clear();
        // Answers the question asked on closing about the pending page.
        dialogs.queueAnswer(DialogAnswer::Yes);
        fecharJanela(janela);
        // The close question must mention the unsaved changes.
        QVERIFY2(dialogs.texts().join(u'\n').contains(QStringLiteral("alterações não gravadas")),
                 qPrintable(dialogs.texts().join(u'\n')));
    }

    // The codes typed on the page are saved with the item, a new one
    // included, and the XML of a sale of it carries them.
    void codigosDigitadosVaoParaANota()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararDemo(db.db()));
        const qint64 cadeira = contar(db.db(), QStringLiteral("SELECT ProdutoID FROM Produto WHERE Codigo = 'CAD-01'"));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<cadastros::frmprod>(QStringLiteral("frmprod"));
        QVERIFY(janela);
        auto* pagina = janela->findChild<nfe::PaginaNFeProduto*>();
        janela->carregar({cadeira, {}, {}});
        // The stored classification holds an NCM: the page offers it.
        QVERIFY(pagina->btnNCMClassificacao->isEnabled());
        pagina->btnNCMClassificacao->click();
        // A click copies the classification's NCM into the field.
        QCOMPARE(pagina->txtNCM->text(), QStringLiteral("94013000"));
        pagina->txtNCM->setText(QStringLiteral("9401.39.00"));
        pagina->txtCEST->setText(QStringLiteral("01.001.00"));
        // An empty GTIN is stored empty and written in the note as "SEM GTIN".
        pagina->txtGTIN->clear();
        // Origin is chosen by its number, 1, not by its position in the list.
        pagina->cmbOrigem->setCurrentIndex(pagina->cmbOrigem->findData(1));
        QVERIFY(pagina->alterado());
        dialogs.queueAnswer(DialogAnswer::Yes);
        pagina->btnGravarPagina->click(); // the page's own Gravar saves the item
        QCOMPARE(status(), QStringLiteral("Gravação efetuada com êxito."));
        // NCM|CEST|GTIN|Origem after the page's save.
        QCOMPARE(codigosGravados(db.db(), cadeira), QStringLiteral("94013900|0100100||1"));
        // The demo sale to this client contains the chair, so the note shows the new codes.
        QCOMPARE(campoNaNota(db.db(), QStringLiteral("45278123000127"), QStringLiteral("NCM")), QStringLiteral("94013900"));
        QCOMPARE(campoNaNota(db.db(), QStringLiteral("45278123000127"), QStringLiteral("CEST")), QStringLiteral("0100100"));
        QCOMPARE(campoNaNota(db.db(), QStringLiteral("45278123000127"), QStringLiteral("cEAN")), QStringLiteral("SEM GTIN"));
        QCOMPARE(campoNaNota(db.db(), QStringLiteral("45278123000127"), QStringLiteral("orig")), QStringLiteral("1"));

        // A new item: its codes in the same write, under its new key.
        janela->btnLimpar_Click();
        // Limpar must also empty the NF-e page.
        QVERIFY(pagina->txtNCM->text().isEmpty());
        // No classification is chosen yet, so there is no NCM to offer.
        QVERIFY(!pagina->btnNCMClassificacao->isEnabled());
        janela->txtCodigo->setText(QStringLiteral("EST-01"));
        digitar(janela->cmbDescricao, QStringLiteral("Estante de aço"));
        QVERIFY(escolherNaLista(janela->cmbGrupo, QStringLiteral("Móveis de escritório")));
        // Each combo below is opened and closed before its first entry is chosen. Any valid value
        // will do for the new item.
        janela->cmbMarca->showPopup();
        janela->cmbMarca->hidePopup();
        QVERIFY(escolherNaLista(janela->cmbMarca, janela->cmbMarca->itemText(0)));
        janela->cmbUnidade->showPopup();
        janela->cmbUnidade->hidePopup();
        QVERIFY(escolherNaLista(janela->cmbUnidade, janela->cmbUnidade->itemText(0)));
        janela->cmbClassificacao->showPopup();
        janela->cmbClassificacao->hidePopup();
        QVERIFY(escolherNaLista(janela->cmbClassificacao, janela->cmbClassificacao->itemText(0)));
        janela->cmbEspecie->showPopup();
        janela->cmbEspecie->hidePopup();
        QVERIFY(escolherNaLista(janela->cmbEspecie, janela->cmbEspecie->itemText(0)));
        janela->txtPesoBruto->setText(QStringLiteral("30"));
        janela->txtPesoLiquido->setText(QStringLiteral("28"));
        janela->txtQuantidadeEmbalagem->setText(QStringLiteral("1"));
        janela->txtValorReal->setText(QStringLiteral("600,00"));
        janela->chkNacional->setChecked(true);
        janela->chkProdutoTerceiro->setChecked(true);
        janela->txtAliquotaIPI->setText(QStringLiteral("0"));
        janela->txtPercentualComissao->setText(QStringLiteral("0"));
        janela->txtMinimo->setText(QStringLiteral("0"));
        janela->txtMaximo->setText(QStringLiteral("10"));
        pagina->txtNCM->setText(QStringLiteral("94032000"));
        // Eight digits, one of the allowed GTIN lengths.
        pagina->txtGTIN->setText(QStringLiteral("96385074"));
        dialogs.clear();
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar_Click();
        QCOMPARE(status(), QStringLiteral("Gravação efetuada com êxito."));
        // The new item's key is found by its code, since the window assigns it.
        const qint64 estante = contar(db.db(), QStringLiteral("SELECT ProdutoID FROM Produto WHERE Codigo = 'EST-01'"));
        QVERIFY(estante > 0);
        // The codes were written in the same save as the item, under its new ProdutoID.
        QCOMPARE(codigosGravados(db.db(), estante), QStringLiteral("94032000||96385074|0"));
        fecharJanela(janela);
    }

    // The nature's taxation on its page: shown as stored, an exception added
    // through the panel (an item twice refused), all saved with the nature
    // and read by the note; a row left half chosen stops the save.
    void tributacaoDaNatureza()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararDemo(db.db()));
        // MIN picks one nature if the code repeats.
        const qint64 natureza = contar(db.db(), QStringLiteral("SELECT MIN(NaturezaID) FROM Natureza WHERE Codigo = '5102'"));
        // Counts the nature's taxation rows: the row for every item plus one per exception.
        const QString contagem = QStringLiteral("SELECT COUNT(*) FROM NFeTributacao WHERE NaturezaID = %1").arg(natureza);
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<cadastros::frmNatur>(QStringLiteral("frmNatur"));
        QVERIFY(janela);
        auto* pagina = janela->findChild<nfe::TributacaoNFeNatureza*>();
        QVERIFY(pagina);
        QVERIFY(janela->tabCadastro);
        QCOMPARE(janela->tabCadastro->tabText(1), QStringLiteral("NF-e"));
        // Choosing the description loads the nature and its NF-e page.
        QVERIFY(escolherNaLista(janela->cmbDescricao, QStringLiteral("5102 - Venda de mercadoria")));
        QCOMPARE(pagina->cmbCSTICMS->currentData().toString(), QStringLiteral("00"));
        QCOMPARE(pagina->cmbCSOSN->currentData().toString(), QStringLiteral("102"));
        QCOMPARE(pagina->cmbCSTPIS->currentData().toString(), QStringLiteral("01"));
        QCOMPARE(pagina->txtAliquotaCOFINS->text(), QStringLiteral("7,60"));
        // The demo's only exception is LUM-01, with ICMS CST 60.
        QCOMPARE(pagina->excecoes->rowCount(), 1);
        QCOMPARE(pagina->excecoes->linha(0).referencia, QStringLiteral("LUM-01"));
        QCOMPARE(pagina->excecoes->linha(0).cstICMS, QStringLiteral("60"));
        // Only the codes the note is made with are offered, with their descriptions.
        QCOMPARE(pagina->cmbCSTICMS->count(), 8);
        // An index above 0 means the entry exists and is not the first.
        QVERIFY(pagina->cmbCSTICMS->findText(QStringLiteral("40 - Isenta")) > 0);
        // PIS CST 03 is not offered.
        QCOMPARE(pagina->cmbCSTPIS->findData(QStringLiteral("03")), -1);

        // Every item: exempt.
        pagina->cmbCSTICMS->setCurrentIndex(pagina->cmbCSTICMS->findData(QStringLiteral("40")));
        // The table of meeting: its own row.
        QVERIFY(escolherNaLista(pagina->cmbItemExcecao, QStringLiteral("Mesa de reunião")));
        // MES-01 gets its own CSTs: ICMS 41, CSOSN 400, PIS and COFINS 07.
        pagina->cmbCSTICMSExcecao->setCurrentIndex(pagina->cmbCSTICMSExcecao->findData(QStringLiteral("41")));
        pagina->cmbCSOSNExcecao->setCurrentIndex(pagina->cmbCSOSNExcecao->findData(QStringLiteral("400")));
        pagina->cmbCSTPISExcecao->setCurrentIndex(pagina->cmbCSTPISExcecao->findData(QStringLiteral("07")));
        pagina->cmbCSTCOFINSExcecao->setCurrentIndex(pagina->cmbCSTCOFINSExcecao->findData(QStringLiteral("07")));
        pagina->panExcecao->btnGravar->click();
        QCOMPARE(pagina->excecoes->rowCount(), 2);
        // After a row is added, the item choice is emptied for the next row.
        QVERIFY(pagina->cmbItemExcecao->currentText().isEmpty());
        // The same item again is refused, on the item.
        QVERIFY(escolherNaLista(pagina->cmbItemExcecao, QStringLiteral("Mesa de reunião")));
        pagina->cmbCSTICMSExcecao->setCurrentIndex(pagina->cmbCSTICMSExcecao->findData(QStringLiteral("00")));
        pagina->cmbCSTPISExcecao->setCurrentIndex(pagina->cmbCSTPISExcecao->findData(QStringLiteral("01")));
        pagina->cmbCSTCOFINSExcecao->setCurrentIndex(pagina->cmbCSTCOFINSExcecao->findData(QStringLiteral("01")));
        // A second exception for the same item is refused.
        pagina->panExcecao->btnGravar->click();
        QCOMPARE(status(), QStringLiteral("O item Mesa de reunião já tem uma exceção nesta natureza."));
        // The refusal is marked on the item's label, not on the CSTs.
        QCOMPARE(corRotulo(pagina->lblItemExcecao), kVermelho);
        QCOMPARE(pagina->excecoes->rowCount(), 2);
        // Clears the panel after the refusal.
        pagina->panExcecao->btnLimpar->click();
        // The lamp's row chosen in the grid, changed and applied in place.
        const int luminaria = linhaDoTexto(pagina->excecoes, 0, QStringLiteral("LUM-01"));
        // Selecting a grid row loads it into the panel with its stored values, such as CSOSN 500.
        pagina->grdExcecao_Click(luminaria);
        QCOMPARE(pagina->cmbItemExcecao->currentText(), QStringLiteral("Luminária de mesa"));
        QCOMPARE(pagina->cmbCSOSNExcecao->currentData().toString(), QStringLiteral("500"));
        QVERIFY(pagina->panExcecao->btnExcluir->isEnabled());
        pagina->cmbCSOSNExcecao->setCurrentIndex(pagina->cmbCSOSNExcecao->findData(QStringLiteral("900")));
        // The selected row is replaced in place, so the row count stays 2.
        pagina->panExcecao->btnGravar->click();
        QCOMPARE(pagina->excecoes->rowCount(), 2);
        QCOMPARE(pagina->excecoes->linha(luminaria).csosn, QStringLiteral("900"));
        // A row added and taken away again leaves the list as it was.
        QVERIFY(escolherNaLista(pagina->cmbItemExcecao, QStringLiteral("Cadeira de escritório")));
        pagina->cmbCSTICMSExcecao->setCurrentIndex(pagina->cmbCSTICMSExcecao->findData(QStringLiteral("00")));
        pagina->cmbCSTPISExcecao->setCurrentIndex(pagina->cmbCSTPISExcecao->findData(QStringLiteral("01")));
        pagina->cmbCSTCOFINSExcecao->setCurrentIndex(pagina->cmbCSTCOFINSExcecao->findData(QStringLiteral("01")));
        pagina->panExcecao->btnGravar->click();
        // CAD-01 is added as a third row, and then the same row is removed.
        QCOMPARE(pagina->excecoes->rowCount(), 3);
        pagina->grdExcecao_Click(linhaDoTexto(pagina->excecoes, 0, QStringLiteral("CAD-01")));
        pagina->panExcecao->btnExcluir->click();
        QCOMPARE(pagina->excecoes->rowCount(), 2);
        QCOMPARE(linhaDoTexto(pagina->excecoes, 0, QStringLiteral("CAD-01")), -1);

        // Every item's PIS left unchosen: the save stops on it.
        const int pis = pagina->cmbCSTPIS->currentIndex();
        // Index 0 counts as unchosen.
        pagina->cmbCSTPIS->setCurrentIndex(0);
        janela->tabCadastro->setCurrentIndex(0);
        dialogs.clear();
        janela->btnGravar_Click();
        QCOMPARE(status(), QStringLiteral("Informe o CST do PIS."));
        QCOMPARE(corRotulo(pagina->lblCSTPIS), kVermelho);
        QCOMPARE(janela->tabCadastro->currentWidget(), pagina);
        // Still the 2 stored rows: the refused save wrote nothing.
        QCOMPARE(contar(db.db(), contagem), qint64(2));
        pagina->cmbCSTPIS->setCurrentIndex(pis);

        dialogs.clear();
        dialogs.queueAnswer(DialogAnswer::Yes);
        // The page's own Gravar saves the whole nature and asks only the one confirmation.
        pagina->btnGravarPagina->click();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Confirma a gravação ?")});
        // 3 rows: the row for every item plus the MES-01 and LUM-01 exceptions.
        QCOMPARE(contar(db.db(), contagem), qint64(3));
        QCOMPARE(contar(db.db(), QStringLiteral("SELECT COUNT(*) FROM NFeTributacao t, Produto p WHERE p.ProdutoID = t.ProdutoID "
                                                "AND p.Codigo = 'MES-01' AND t.CSTICMS = '41' AND t.CSTPIS = '07'")),
                 qint64(1));
        QCOMPARE(contar(db.db(), QStringLiteral("SELECT COUNT(*) FROM NFeTributacao t, Produto p WHERE p.ProdutoID = t.ProdutoID "
                                                "AND p.Codigo = 'LUM-01' AND t.CSOSN = '900'")),
                 qint64(1));
        // The chair of the demo sale is taxed by the nature's row for every item.
        QCOMPARE(campoNaNota(db.db(), QStringLiteral("45278123000127"), QStringLiteral("CST")), QStringLiteral("40"));

        // Loaded again, as saved.
        QVERIFY(escolherNaLista(janela->cmbDescricao, QStringLiteral("5102 - Venda de mercadoria")));
        QCOMPARE(pagina->cmbCSTICMS->currentData().toString(), QStringLiteral("40"));
        QCOMPARE(pagina->excecoes->rowCount(), 2);
        QVERIFY(!pagina->alterado());
        // Neither the page nor the window has anything pending after the reload.
        QVERIFY(!janela->temAlteracoes());
        fecharJanela(janela);
    }

    // The cities window shows the city's code and saves it with the city,
    // refusing one of another state.
    void codigoNaJanelaDeCidades()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararDemo(db.db()));
        ScriptedDialogs dialogs;
        // The cities window is the generic register window, found by the name "frmcidad".
        auto* janela = abrirJanelaComo<cadastros::frmCadastro>(QStringLiteral("frmcidad"));
        QVERIFY(janela);
        auto* moldura = janela->findChild<nfe::CodigoIBGECidade*>();
        QVERIFY(moldura);
        // No tab widget: the code frame is placed below the fields.
        QVERIFY(!janela->tabCadastro); // a frame below the fields, no pages
        QVERIFY(escolherNaLista(janela->cmbDescricao, QStringLiteral("Campinas")));
        QCOMPARE(moldura->txtCodigoIBGE->text(), QStringLiteral("3509502"));

        // A code from another state, refused at the save with a message naming SP.
        moldura->txtCodigoIBGE->setText(QStringLiteral("3304557"));
        QVERIFY(janela->temAlteracoes());
        // No answer is queued; the refusal comes before any question.
        janela->btnGravar_Click();
        QCOMPARE(status(),
                 QStringLiteral("O código 3304557 não é de um município de SP: o código de SP começa por 35."));
        QCOMPARE(corRotulo(moldura->lblCodigoIBGE), kVermelho);
        // The stored code is untouched.
        QCOMPARE(codigoDaCidade(db.db(), QStringLiteral("Campinas")), qint64(3509502));

        // An empty code is accepted and removes the stored one, which gives 0.
        moldura->txtCodigoIBGE->clear();
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar_Click();
        QCOMPARE(codigoDaCidade(db.db(), QStringLiteral("Campinas")), qint64(0));
        QVERIFY(moldura->txtCodigoIBGE->text().isEmpty()); // the window starts anew

        // Reloaded, the city has no code.
        QVERIFY(escolherNaLista(janela->cmbDescricao, QStringLiteral("Campinas")));
        QVERIFY(moldura->txtCodigoIBGE->text().isEmpty());
        // Enter in the window's last field leads to the code; Enter there saves.
        QWidget* iata = janela->controle(QStringLiteral("Iata"));
        iata->setFocus();
        QTest::keyClick(iata, Qt::Key_Return);
        // Enter there moves focus to the code field.
        QCOMPARE(QApplication::focusWidget(), moldura->txtCodigoIBGE);
        moldura->txtCodigoIBGE->setText(QStringLiteral("3509502"));
        dialogs.queueAnswer(DialogAnswer::Yes);
        // Enter in the code field saves, with the usual confirmation.
        QTest::keyClick(moldura->txtCodigoIBGE, Qt::Key_Return);
        QCOMPARE(dialogs.texts().constLast(), QStringLiteral("Confirma a gravação ?"));
        QCOMPARE(codigoDaCidade(db.db(), QStringLiteral("Campinas")), qint64(3509502));
        fecharJanela(janela);
    }

    // The code window lists the cities without a code; a code of another
    // state or with a wrong digit is refused; one chosen in the list of the
    // city's state is saved, and the city leaves the list.
    void janelaDosCodigos()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararDemo(db.db()));
        // SP's EstadoID, used for both inserted cities.
        const qint64 sp = contar(db.db(), QStringLiteral("SELECT MIN(EstadoID) FROM Estado WHERE UF = 'SP'"));
        const qint64 id = contar(db.db(), QStringLiteral("SELECT MAX(CidadeID) FROM Cidade"));
        // Two SP cities without a code are inserted above the current largest id, unit 7. One name
        // exists in the national list and the other does not.
        for (const auto& [n, nome] : {std::pair{1, "Santa Bárbara d'Oeste"}, std::pair{2, "Cidade Inventada"}})
            QVERIFY(executar(QStringLiteral("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, UnidadeOperacionalID) "
                                            "VALUES (?, ?, ?, 7)"),
                             {id + n, QString::fromUtf8(nome), sp}));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<nfe::frmCodIBGE>(QStringLiteral("frmCodIBGE"));
        QVERIFY(janela);
        QCOMPARE(janela->windowTitle(), QStringLiteral("Códigos IBGE dos Municípios"));
        // Only the two inserted cities are without a code.
        QCOMPARE(janela->cidades->rowCount(), 2);
        const int linha = linhaDoTexto(janela->cidades, 0, QStringLiteral("Santa Bárbara d'Oeste"));
        QVERIFY(linha >= 0);
        janela->grdCidade_Click(linha);
        QCOMPARE(janela->panCidade->text(), QStringLiteral("Santa Bárbara d'Oeste (SP)"));
        // The municipality of the nearest name is offered first.
        QCOMPARE(janela->cmbMunicipio->currentData().toLongLong(), qint64(3545803));

        // Each case is refused in turn: another state, a wrong check digit (3545804 next to
        // 3545803), six digits and empty.
        const struct { const char* digitado; const char* mensagem; } recusas[] = {
            {"3304557", "O código 3304557 não é de um município de SP: o código de SP começa por 35."},
            {"3545804", "O dígito verificador do código IBGE não confere."},
            {"354580", "O código IBGE do município deve ter 7 dígitos."},
            {"", "Informe o código IBGE do município (7 dígitos)."}};
        for (const auto& recusa : recusas) {
            janela->txtCodigoIBGE->setText(QString::fromLatin1(recusa.digitado));
            dialogs.clear();
            janela->btnGravar_Click();
            QCOMPARE(status(), QString::fromUtf8(recusa.mensagem));
            QCOMPARE(corRotulo(janela->lblCodigoIBGE), kVermelho);
            // A refusal asks nothing.
            QVERIFY(dialogs.texts().isEmpty()); // no question asked
            // The apostrophe is doubled because codigoDaCidade pastes the name into SQL.
            QCOMPARE(codigoDaCidade(db.db(), QStringLiteral("Santa Bárbara d''Oeste")), qint64(0));
        }
        // Choosing the municipality copies its code into the field.
        janela->cmbMunicipio_Click(janela->cmbMunicipio->currentIndex());
        QCOMPARE(janela->txtCodigoIBGE->text(), QStringLiteral("3545803"));
        QVERIFY(janela->temAlteracoes()); // closing now would ask
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnGravar_Click();
        QCOMPARE(codigoDaCidade(db.db(), QStringLiteral("Santa Bárbara d''Oeste")), qint64(3545803));
        // Once it has a code, the city drops out of the list without a code.
        QCOMPARE(janela->cidades->rowCount(), 1);
        QCOMPARE(janela->cidades->linha(0).nome, QStringLiteral("Cidade Inventada"));
        QVERIFY(!janela->temAlteracoes());

        // All the cities, by a part of the name; the code taken away.
        janela->chkSemCodigo->setChecked(false);
        QCOMPARE(janela->cidades->rowCount(), 6);
        janela->txtFiltro->setText(QStringLiteral("Bárbara"));
        QCOMPARE(janela->cidades->rowCount(), 1);
        // Column 2 holds the code.
        QCOMPARE(janela->cidades->texto(0, 2), QStringLiteral("3545803"));
        janela->grdCidade_Click(0);
        dialogs.queueAnswer(DialogAnswer::Yes);
        // Excluir removes the code, not the city.
        janela->btnExcluir_Click();
        QCOMPARE(codigoDaCidade(db.db(), QStringLiteral("Santa Bárbara d''Oeste")), qint64(0));

        // The national list gives it back.
        janela->btnBuscarLista_Click();
        QCOMPARE(codigoDaCidade(db.db(), QStringLiteral("Santa Bárbara d''Oeste")), qint64(3545803));
        QCOMPARE(status(),
                 QStringLiteral("Cidades que receberam o código: 1. Sem código na lista do IBGE: 1."));
        fecharJanela(janela);
    }

    // The code window follows the cities' permission: a group that may only
    // consult the cities sees its writing buttons grey, and a write refused.
    void janelaDosCodigosSomenteLeitura()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararDemo(db.db()));
        // Prepares a session with these two arguments. The next call gives the cities window a
        // false permission for the value 5.
        prepararSessaoCadastros(2, 5);
        QVERIFY(permitirJanela(5, QStringLiteral("frmcidad"), false));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<nfe::frmCodIBGE>(QStringLiteral("frmCodIBGE"));
        QVERIFY(janela);
        // Permission 0, taken from the cities window, makes the code window read only.
        QCOMPARE(janela->permissao(), 0);
        QVERIFY(janela->somenteLeitura());
        QVERIFY(!janela->btnGravar->isEnabled());
        // Lists every city, so that row 0 has a code to try to remove.
        janela->chkSemCodigo->setChecked(false);
        janela->grdCidade_Click(0);
        const nfe::CidadeIBGE cidade = janela->cidades->linha(0);
        janela->txtCodigoIBGE->clear();
        dialogs.queueAnswer(DialogAnswer::Yes);
        // Even with Yes queued, Excluir must leave the stored code as it was.
        janela->btnExcluir_Click();
        QCOMPARE(codigoDaCidade(db.db(), cidade.nome), cidade.codigo);
        fecharJanela(janela);
    }
};

// Widgets are created here, so a full QApplication is needed.
QTEST_MAIN(TestJanelasCadastrosNFe)
#include "tst_janelascadastrosnfe.moc"
