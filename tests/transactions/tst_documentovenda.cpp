// The transaction document: its work rows and captions compared with the
// saved sale field by field (the paper shows the saved amounts to the cent),
// the blocks of a sale with items or services only, the note number and the
// logo, the PDF read back, and "&Imprimir" of the window with its question
// and the preview.
#include "JanelaVendaFixture.h"
#include "platform/tst_printsupport.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/sql/NullValues.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/printing/PrinterFonts.h"
#include "platform/printing/report/RecordingReportViewer.h"
#include "platform/printing/report/ReportDocument.h"
#include "platform/ui/ScriptedDialogs.h"
#include "transactions/RegistrarTransacoes.h"
#include "transactions/document/DocumentoTransacao.h"
#include "transactions/document/rptRvenda.h"
#include "transactions/sales/GravacaoTransacao.h"
#include "transactions/sales/PaginaCabecalhoVenda.h"
#include "transactions/sales/frmVenda.h"

#include <QApplication>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::transacoes;
using namespace tarvelune::test;

namespace {

// Columns read both from the stored work table RelatorioMovimento and from the document;
// ValorTotal is appended only on the document side.
const QStringList kColunasTrabalho{"Grupo",       "Referencia",   "Descricao",  "Quantidade",
                                   "ValorVenda",  "ValorDesconto", "ValorVendaLiquida", "AliquotaICMS",
                                   "AliquotaIPI", "AliquotaISS"};

// The company's commercial address and trade name, and the client's code.
bool prepararDocumento()
{
    // Builds on the window world: party 7 gets its name, trade name, CNPJ, I.E., e-mail and site
    // and a commercial address (type 2) in bairro 1, Centro of São Paulo; the client's code
    // becomes "50", which the caption shows as "0050".
    return prepararJanelaVenda()
        && executar("UPDATE Pessoa SET Nome = 'Empresa Modelo Ltda', NomeFantasia = 'Modelo', "
                    "CpfCnpj = '11444777000161', IeRg = '110.042.490.114', Email = 'contato@modelo.com.br', "
                    "HomePage = 'www.modelo.com.br' WHERE PessoaID = 7")
        && executar("INSERT INTO PessoaEndereco (PessoaEnderecoID, PessoaID, TipoEnderecoID, Logradouro, Numero, "
                    "Complemento, Cep, BairroID, Telefone1, UnidadeOperacionalID) "
                    "VALUES (10, 7, 2, 'Rua Direita', '15', 'Loja 2', '01002000', 1, '3333-4444', 7)")
        && executar("UPDATE Pessoa SET Codigo = '50' WHERE PessoaID = 50");
}

// Items 1 at 10,00 (list 12,00) x 3 and 2 at 2,50 (list 2,00, sold above
// it) x 2; service 1 at 100,00 x 1,5 with a complement; condition 10.
Transacao vendaCompleta()
{
    // VendaPrestacao takes nature 1. Worked totals: items 3 × 10 = 30 and 2 × 2,50 = 5, services
    // 1,5 × 100 = 150, so 185 of goods and services, plus a freight of 15,00 given as 1500 cents.
    Transacao t = novaVenda(TipoTransacao::VendaPrestacao);
    t.cabecalho.bairro = 1;
    t.cabecalho.vendedor = 60;
    t.cabecalho.complemento = QStringLiteral("Fundos");
    t.cabecalho.numeroPedido = QStringLiteral("00012");
    t.cabecalho.valorFrete = Dinheiro::deCentavos(1500);
    t.cabecalho.outrasInformacoes = QStringLiteral("Entregar pela manhã");
    LinhaItem parafuso = linhaItem(1, "10", "3");
    // A list price above the sold one: 12,00 against 10,00 is a discount of 2,00 on each unit.
    parafuso.valorItemOriginal = Dinheiro::deCentavos(1200);
    // No IPI and ICMS 12 % on the nut, so the document shows rates that differ from line to line.
    LinhaItem porca = linhaItem(2, "2,5", "2", "0", "12");
    porca.valorItemOriginal = Dinheiro::deCentavos(200);
    t.itens << parafuso << porca;
    LinhaServico instalacao = linhaServico("100", "1,5");
    instalacao.complemento = QStringLiteral("Sala 3");
    t.servicos << instalacao;
    return t;
}

Transacao gravada(Transacao t)
{
    // The returned value is what tests read the new id and totals from; on failure only a warning
    // is logged, and the caller's id check fails the test.
    const Resultado r = gravarTransacao(contextoDeTeste(), t);
    if (!r.ok())
        qWarning() << r.mensagem << r.detalhe;
    return t;
}

// Each row as "value | value | ...", the columns given.
QStringList linhas(const DocumentoTransacao& d, const QStringList& colunas)
{
    QStringList r;
    for (int i = 0; i < d.quantidade(); ++i) {
        QStringList valores;
        for (const QString& c : colunas)
            valores << gfNuloTexto(d.valor(i, c));
        r << valores.join(QStringLiteral(" | "));
    }
    return r;
}

// The work table as stored, in its order.
QStringList linhasTrabalho(qint64 transacao)
{
    Rows r = Database::current()->query(SqlStatement(
        "SELECT " + kColunasTrabalho.join(", ") + " FROM RelatorioMovimento WHERE TransacaoID = ? "
        "ORDER BY RelatorioMovimentoID", {transacao}));
    QStringList todas;
    while (r.next()) {
        QStringList valores;
        for (int i = 0; i < kColunasTrabalho.size(); ++i)
            valores << gfNuloTexto(r.value(i));
        todas << valores.join(QStringLiteral(" | "));
    }
    return todas;
}

DocumentoTransacao documentoDe(qint64 id, Resultado* resultado = nullptr)
{
    DocumentoTransacao d;
    // Built for the caption "Vendas"; with resultado given, the caller judges the outcome,
    // otherwise a failure is only logged.
    const Resultado r = gerarDocumentoTransacao(contextoDeTeste(), id, QStringLiteral("Vendas"), d);
    if (resultado)
        *resultado = r;
    else if (!r.ok())
        qWarning() << r.mensagem << r.detalhe;
    return d;
}

} // namespace

class TestDocumentoVenda : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Runs before each test function, before the test opens its own database.
        prepararSessaoCadastros(2, 1);
        registrarTransacoes(WindowRegistry::instance());
    }

    // Items and services with installments: every row and caption is the
    // saved sale's, and the work table holds what the document shows.
    void rowsAndCaptionsAreTheSavedSale()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararDocumento());
        const Transacao t = gravada(vendaCompleta());
        QVERIFY(t.cabecalho.id > 0);
        // Another transaction's document stays while this one is printed.
        const Transacao outra = gravada(vendaCompleta());
        (void)documentoDe(outra.cabecalho.id);
        // Seven rows: the items' heading, two items, their summary, the services' heading, the
        // service and the services' total.
        const QStringList daOutra = linhasTrabalho(outra.cabecalho.id);
        QCOMPARE(daOutra.size(), 7);

        Resultado r;
        const DocumentoTransacao d = documentoDe(t.cabecalho.id, &r);
        QVERIFY2(r.ok(), qPrintable(r.mensagem + ' ' + r.detalhe));
        // Worked: P1's list 12,00 less net 10,00 is a discount of 2,00, and 3 × 10,00 = 30,00; the
        // items' summary adds list 12 + 2 = 14 and net 10 + 2,50 = 12,50, so its discount 14 −
        // 12,50 = 1,50 lets P2's 0,50 above list take from P1's 2,00; the service is 1,5 × 100 =
        // 150. Summary descriptions keep their leading blanks.
        const QStringList esperadas{
            "Produtos/Itens |  |  |  |  |  |  |  |  |  | ",
            " | P1 | Parafuso | 3.00 | 12.00 | 2.00 | 10.00 | 18.00 | 10.00 |  | 30.00",
            // Sold above its list price: no negative discount.
            " | P2 | Porca | 2.00 | 2.00 | 0.00 | 2.50 | 12.00 | 0.00 |  | 5.00",
            " |  |               Resumo Produtos/Itens |  | 14.00 | 1.50 | 12.50 |  |  |  | ",
            "Serviços Prestados |  |  |  |  |  |  |  |  |  | ",
            " | S1 | Instalação Sala 3 | 1.50 | 100.00 |  | 100.00 |  |  | 5.00 | 150.00",
            " |  |               Total dos Serviços |  | 100.00 |  | 100.00 |  |  |  | ",
        };
        QCOMPARE(linhas(d, kColunasTrabalho + QStringList{"ValorTotal"}), esperadas);
        // The work table holds the rows as the document shows them; the
        // other transaction's rows are still there.
        QCOMPARE(linhasTrabalho(t.cabecalho.id), linhas(d, kColunasTrabalho));
        // Making this document left the other transaction's rows as they were.
        QCOMPARE(linhasTrabalho(outra.cabecalho.id), daOutra);

        // Line totals are the saved lines' subtotals, to the cent.
        QCOMPARE(d.valor(1, "ValorTotal").toString(), QStringLiteral("30.00"));
        // Compared as money with the saved lines' subtotals, not as text.
        QCOMPARE(Dinheiro::deVariant(d.valor(1, "ValorTotal")), t.itens[0].subtotal());
        QCOMPARE(Dinheiro::deVariant(d.valor(2, "ValorTotal")), t.itens[1].subtotal());
        QCOMPARE(Dinheiro::deVariant(d.valor(5, "ValorTotal")), t.servicos[0].subtotal());

        const TotaisCabecalho& tot = t.cabecalho.totais;
        const QHash<QString, QString>& l = d.legendas;
        QCOMPARE(l["lblValorTransacao"], tot.transacao.formatar());
        QCOMPARE(l["lblTotalTransacao"], "Total Transação: " + tot.transacao.formatar());
        QCOMPARE(l["lblTotalVenda"], (tot.produtos + tot.servicos).formatar());
        // 35,00 of items plus 150,00 of services.
        QCOMPARE(l["lblTotalVenda"], QStringLiteral("185,00"));
        // The lines at list price less the lines as sold: 36,00 + 4,00 - 30,00 - 5,00
        // (the line sold above its list price takes from the discount).
        QCOMPARE(l["lblTotalServico"], QStringLiteral("5,00"));
        QCOMPARE(l["lblFrete"], QStringLiteral("15,00"));
        QCOMPARE(l["lblICMSST"], tot.substituicao.formatar());
        QCOMPARE(l["lblIPI"], "IPI: " + tot.ipi.formatar());
        QCOMPARE(l["lblIRRF"], "IRRF: " + tot.irrfRetido.formatar());
        QCOMPARE(l["lblISSRetido"], "ISS Retido: " + tot.issRetido.formatar());
        QStringList vencimentos;
        for (const Parcela& p : t.parcelas)
            vencimentos << p.vencimento.toString("dd/MM/yyyy") + " - " + p.valor.formatar();
        QCOMPARE(vencimentos.size(), 3);
        // Each installment reads "dd/MM/yyyy - value", joined by " | " after a leading blank.
        QCOMPARE(l["lblVencimento"], " Vencimento: " + vencimentos.join(" | "));

        QCOMPARE(l["lblRazao"], QStringLiteral("Empresa Modelo Ltda"));
        QCOMPARE(l["lblFantasia"], QStringLiteral("Modelo"));
        QCOMPARE(l["lblEndereco"], QStringLiteral("Rua Direita, 15 - Loja 2"));
        QVERIFY2(l["lblBairro"].startsWith("Centro - São Paulo - SP - "), qPrintable(l["lblBairro"]));
        QVERIFY(l["lblBairro"].endsWith(" - CEP: 01002-000"));
        // CpfCnpj "11444777000161" shown with its mask; the CEP "01002000" above reads 01002-000.
        QCOMPARE(l["lblCnpj"], QStringLiteral("CNPJ: 11.444.777/0001-61"));
        QCOMPARE(l["lblIe"], QStringLiteral("I.E.: 110.042.490.114"));
        QCOMPARE(l["lblFones"], QStringLiteral("Fones: (11) 3333-4444"));
        QCOMPARE(l["lblSite"], QStringLiteral("www.modelo.com.br"));
        // The id padded to six digits: id 3 gives "Relatório de Vendas - 000003".
        QCOMPARE(l["lblNumeroOrcamento"], QStringLiteral("Relatório de Vendas - %1").arg(t.cabecalho.id, 6, 10, QChar('0')));
        // The code "50" padded to four digits, then the client's stored name trimmed.
        QCOMPARE(l["lblCliente"], "0050 - " + gfNuloTexto(Database::current()->scalar(
                                                  SqlStatement("SELECT Nome FROM Pessoa WHERE PessoaID = 50"))).trimmed());
        QCOMPARE(l["lblEnderecoCliente"], QStringLiteral("Rua das Flores, 120 Fundos 01001-000"));
        QCOMPARE(l["lblCidadeCliente"], QStringLiteral("Centro/SP"));
        QCOMPARE(l["lblFoneCliente"], QStringLiteral("(11) 5555-0101"));
        QCOMPARE(l["lblEmailCliente"], QStringLiteral("CNPJ/CPF: 11.222.333/0001-81"));
        QCOMPARE(l["lblPedido"], QStringLiteral("Pedido N.º 00012"));
        // No note and no manual number: the number part is five blanks.
        QCOMPARE(l["lblNota"], QStringLiteral("Nota Fiscal N.º      "));
        QCOMPARE(l["lblNatureza"], QStringLiteral("Natureza de Operação: 5102 - ") + gfNuloTexto(Database::current()->scalar(
                                       SqlStatement("SELECT Descricao FROM Natureza WHERE NaturezaID = 1"))).trimmed());
        QCOMPARE(l["lblCondPagto"], QStringLiteral("Cond.Pagto.: 30/60/90"));
        QCOMPARE(l["lblVendedor"], QStringLiteral("Vendedor: Vendedor Teste"));
        QCOMPARE(l["lblDataPrevia"], QStringLiteral("Data: 10/03/2024"));
        QCOMPARE(l["lblObservacao"], QStringLiteral("Entregar pela manhã"));
        // No logo is configured yet, so the trade name caption is filled.
        QVERIFY(d.caminhoLogotipo.isEmpty());
    }

    // Items only, services only: each block with its own summary row.
    void blocksOfItemsOrServices_data()
    {
        QTest::addColumn<bool>("comItens");
        QTest::addColumn<QStringList>("descricoes");
        QTest::newRow("itens") << true
                               << QStringList{"Produtos/Itens", "Parafuso", "Porca", "              Resumo Produtos/Itens"};
        QTest::newRow("serviços") << false
                                  << QStringList{"Serviços Prestados", "Instalação Sala 3",
                                                 "              Total dos Serviços"};
    }
    void blocksOfItemsOrServices()
    {
        QFETCH(bool, comItens);
        QFETCH(QStringList, descricoes);
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararDocumento());
        Transacao t = vendaCompleta();
        // Removing one block leaves a sale with items only or with services only.
        if (comItens)
            t.servicos.clear();
        else
            t.itens.clear();
        t = gravada(t);
        QVERIFY(t.cabecalho.id > 0);
        const DocumentoTransacao d = documentoDe(t.cabecalho.id);
        QStringList obtidas;
        for (int i = 0; i < d.quantidade(); ++i)
            obtidas << (i == 0 ? d.valor(i, "Grupo") : d.valor(i, "Descricao")).toString();
        QCOMPARE(obtidas, descricoes);
    }

    // The note number in the unit's format, the manual number when there is
    // no note, five blanks without either; a configured logo takes the
    // place of the trade name; three installments of 1.000,00.
    void noteLogoAndInstallments()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararDocumento());
        Transacao t = novaVenda();
        // 1.000,00 with no IPI over condition 10's three installments: 333,33 + 333,33 + 333,34 =
        // 1.000,00, the last taking the leftover cent.
        t.itens << linhaItem(1, "1000", "1", "0");
        t.cabecalho.notaFiscalManual = true;
        t.cabecalho.numeroNotaManual = QStringLiteral("42");
        t = gravada(t);
        QVERIFY(t.cabecalho.id > 0);
        // The number format is set after saving and read when the document is built, so "42"
        // becomes "000042".
        QVERIFY(executar("UPDATE ConfiguracaoUnidadeOperacional SET FormatacaoNumeroNota = '000000' "
                         "WHERE UnidadeOperacionalID = 7"));
        // Configuracao's logo path empties the trade name caption and gives the document the logo
        // instead.
        QVERIFY(executar("UPDATE Configuracao SET CaminhoLogotipo = '/tmp/Logo-Modelo.png' WHERE ClienteID = 7"));
        DocumentoTransacao d = documentoDe(t.cabecalho.id);
        QCOMPARE(d.legendas["lblNota"], QStringLiteral("Nota Fiscal N.º 000042"));
        QCOMPARE(d.legendas["lblFantasia"], QString());
        QCOMPARE(d.caminhoLogotipo, QStringLiteral("/tmp/Logo-Modelo.png"));
        QCOMPARE(d.legendas["lblVencimento"].count(" | "), 2);
        QVERIFY(d.legendas["lblVencimento"].startsWith(" Vencimento: "));
        QVERIFY(d.legendas["lblVencimento"].endsWith(" - 333,34"));
        QCOMPARE(d.legendas["lblVencimento"].count(" - 333,33 | "), 2);

        // Once a note exists its number wins over the manual one: "1234" in the six-digit format
        // is "001234".
        QVERIFY(executar("INSERT INTO NotaFiscal (NotaFiscalID, TransacaoID, NumeroNota, UnidadeOperacionalID) "
                         "VALUES (1, ?, '1234', 7)",
                         {t.cabecalho.id}));
        d = documentoDe(t.cabecalho.id);
        QCOMPARE(d.legendas["lblNota"], QStringLiteral("Nota Fiscal N.º 001234"));

        Resultado r;
        (void)documentoDe(999, &r);
        // No transaction 999 exists, so the document is refused.
        QCOMPARE(r.situacao, Situacao::Recusado);

        // The logo is drawn from its file; a file that is not there leaves
        // its place empty and the document still prints.
        QTemporaryDir pasta;
        const QString logo = pasta.filePath("Logo-Modelo.png");
        // A small filled image saved as PNG, so the logo control has a picture to load.
        QImage imagem(60, 30, QImage::Format_RGB32);
        imagem.fill(Qt::darkBlue);
        QVERIFY(imagem.save(logo));
        d.caminhoLogotipo = logo;
        auto comLogo = documentoRvenda(d, QString(), "Vendas");
        QVERIFY(!comLogo->design().section(kCabecalhoRvenda)->control("imgLogotipo")->picture.isNull());
        // A path to no file: the picture stays null.
        d.caminhoLogotipo = pasta.filePath("nao-existe.png");
        auto semLogo = documentoRvenda(d, QString(), "Vendas");
        QVERIFY(semLogo->design().section(kCabecalhoRvenda)->control("imgLogotipo")->picture.isNull());
        // Writing the PDF still succeeds without the logo.
        QVERIFY(semLogo->writePdf(pasta.filePath("sem-logo.pdf")));
    }

    // The document written as a PDF by the printing: the client, the total
    // in Brazilian notation and the lines are text that can be found.
    void pdfReadBack()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararDocumento());
        const Transacao t = gravada(vendaCompleta());
        const DocumentoTransacao d = documentoDe(t.cabecalho.id);
        // The second argument is text the page footer carries; it must come back from the PDF.
        auto documento = documentoRvenda(d, QStringLiteral("Zelvarin Zedizer uv Izoz Iridoz 1.068"), "Vendas");
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("venda.pdf");
        QVERIFY(documento->writePdf(arquivo));
        // pdfPages and pageLines read the written file back as text; this whole sale fits on one
        // page.
        const QStringList paginas = pdfPages(arquivo);
        QCOMPARE(paginas.size(), 1);
        const QString texto = pageLines(paginas[0]).join('\n');
        const QString cliente = gfNuloTexto(Database::current()->scalar(
                                                SqlStatement("SELECT Nome FROM Pessoa WHERE PessoaID = 50")))
                                    .trimmed();
        QVERIFY2(texto.contains(cliente), qPrintable(texto));
        QVERIFY(texto.contains("Total Transação: " + t.cabecalho.totais.transacao.formatar()));
        QVERIFY(t.cabecalho.totais.transacao.formatar().contains(','));
        // On paper the item columns come in another order than in the work table: list, discount,
        // net, quantity, total, ICMS, IPI, with the comma as decimal mark.
        QVERIFY(texto.contains("P1 Parafuso 12,00 2,00 10,00 3,00 30,00 18,00 10,00"));
        QVERIFY(texto.contains("S1 Instalação Sala 3 100,00 100,00 1,50 150,00 5,00"));
        QVERIFY(texto.contains("Resumo da Transação"));
        QVERIFY(texto.contains("Página: 1 de 1"));
        QVERIFY(texto.contains("Zelvarin Zedizer uv Izoz Iridoz 1.068"));
    }

    // "&Imprimir": grey until the sale is saved; the question; the document
    // in the preview with the window's caption.
    void printFromTheWindow()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararDocumento());
        const Transacao t = gravada(vendaCompleta());
        // Each question is answered from the dialogs' queue; previa records each report the window
        // would show instead of showing it.
        ScriptedDialogs dialogs;
        RecordingReportViewer previa;
        auto* j = abrirJanelaComo<frmVenda>(
            janelas::frmVenda,
            QVariant::fromValue(ParametrosMovimento{.modo = TipoMovimento::VendaPrestacao, .tipoNatureza = 2}));
        QVERIFY(j);
        // Printing stays disabled until a saved sale is loaded.
        QVERIFY(!j->btnImprimir->isEnabled());
        QVERIFY(j->carregar(t.cabecalho.id));
        QVERIFY(j->btnImprimir->isEnabled());

        // Answering No to the question shows nothing.
        dialogs.queueAnswer(DialogAnswer::No);
        j->btnImprimir->click();
        QCOMPARE(dialogs.last()->text, QStringLiteral("Confirma a impressão ?"));
        QVERIFY(previa.shown().isEmpty());

        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnImprimir->click();
        QCOMPARE(previa.shown().size(), 1);
        const RecordingReportViewer::Shown& mostrado = previa.shown()[0];
        QCOMPARE(mostrado.name, QStringLiteral("rptRvenda"));
        QCOMPARE(mostrado.tag, j->windowTitle());
        QCOMPARE(mostrado.design.orientation, QPageLayout::Portrait);
        QCOMPARE(mostrado.caption(kCabecalhoRvenda, "lblNumeroOrcamento"),
                 QStringLiteral("Relatório de %1 - %2").arg(j->windowTitle()).arg(t.cabecalho.id, 6, 10, QChar('0')));
        QCOMPARE(mostrado.caption(kResumoRvenda, "lblValorTransacao"), t.cabecalho.totais.transacao.formatar());
        QVERIFY(mostrado.caption(kRodapePaginaRvenda, "lblZelvarin").startsWith("Zelvarin "));
        // Seven data rows, as in the document of the same sale.
        QCOMPARE(mostrado.data.rowCount(), 7);

        // The real preview, for a look at it.
        if (!qEnvironmentVariable("TARVELUNE_SCREENSHOTS").isEmpty()) {
            // Removes the recording viewer so the real preview dialog opens; it is put back after
            // the click.
            installReportViewer(nullptr);
            // The click blocks inside the modal preview, so this callback, queued before the
            // click, retries every 20 ms until the preview is the active modal widget, then saves
            // its image and closes it.
            std::function<void()> fotografar = [&] {
                auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
                if (!preview) {
                    QTimer::singleShot(20, fotografar);
                    return;
                }
                preview->resize(900, 1000);
                QTest::qWait(200);
                salvarImagemJanela(preview, "rptRvenda");
                preview->reject();
            };
            QTimer::singleShot(0, fotografar);
            dialogs.queueAnswer(DialogAnswer::Yes);
            j->btnImprimir->click();
            installReportViewer(&previa);
        }
        fecharJanela(j);
    }

    // The summary's headings and values fit their columns whole: none is
    // cut at its left edge ("(=) Total da Transação" read ") Total da Transação").
    void theSummaryHeadingsFitTheirColumns()
    {
        // Needs no database: only the report design is read.
        const ReportDesign desenho = desenhoRvenda();
        const ReportSection* resumo = desenho.section(kResumoRvenda);
        QVERIFY(resumo);
        int cabecalhos = 0;
        for (const ReportControl& c : resumo->controls) {
            // && binds tighter than ||: skipped are controls that are not labels, and labels
            // starting with neither "(" nor "T".
            if (c.kind != ControlKind::Label || !c.text.startsWith(QLatin1Char('(')) && !c.text.startsWith(u'T'))
                continue;
            // The label's font measured at the report's twips scale, against the width of its
            // rectangle.
            const QFontMetricsF medida(twipsFont(c.font.name, c.font.size, c.font.bold));
            QVERIFY2(medida.horizontalAdvance(c.text) <= c.rect.width(),
                     qPrintable(QStringLiteral("%1: %2 > %3").arg(c.text).arg(medida.horizontalAdvance(c.text)).arg(c.rect.width())));
            ++cabecalhos;
        }
        // The count keeps the filter honest: if it matched no labels, the loop above would check
        // nothing.
        QCOMPARE(cabecalhos, 6);
    }
};

// QTEST_MAIN creates the application object whose destruction runs the schema fixture's routine
// that drops the server template.
QTEST_MAIN(TestDocumentoVenda)
#include "tst_documentovenda.moc"
