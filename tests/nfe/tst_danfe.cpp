// The DANFE as a PDF, read back: the key printed in groups of four, the
// barcode decoded by zbarimg as the key, "SEM VALOR FISCAL" on the sheet, and a
// 990-item note (the most the NF-e allows) laid out on its sheets down to the
// last item.
#include "NFeFixture.h"

#include "nfe/chave/ChaveAcesso.h"
#include "nfe/danfe/Danfe.h"
#include "nfe/documento/XmlNFe.h"
#include "nfe/emissao/EmissaoNFe.h"
#include "platform/printing/report/ReportDocument.h"
#include "support/ContextoTeste.h"

#include <QProcess>
#include <QStandardPaths>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// Runs an external tool synchronously, waiting up to 60 seconds, and returns only its standard
// output decoded as UTF-8. Standard error is never read. A tool that cannot start, or prints
// nothing, gives an empty string, so the caller's contains or compare check is what fails.
QString executar(const QString& programa, const QStringList& argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    processo.waitForFinished(60000);
    return QString::fromUtf8(processo.readAllStandardOutput());
}

// Reads the DANFE from the note's XML with the no-fiscal-value notice and writes it to arquivo as
// a PDF. Returns false when the DANFE cannot be read, and otherwise whatever writePdf returns.
bool pdfDoDanfe(const QByteArray& xml, const QString& arquivo, int* paginas = nullptr)
{
    const Lido<nfe::Danfe> danfe = nfe::danfeDaNFe(xml, QString(), nfe::avisoSemValorFiscal());
    if (!danfe)
        return false;
    ReportDocument documento(danfe->desenho);
    documento.setDataSource(danfe->itens);
    // The layout is run here only to count sheets. A failed layout reports 0 pages instead of
    // stopping, so the caller's page assertion is what reports it.
    if (paginas) {
        const std::optional<LaidOutReport> disposto = documento.layout();
        *paginas = disposto ? int(disposto->pages.size()) : 0;
    }
    return documento.writePdf(arquivo);
}

} // namespace

class TestDanfe : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A QSKIP in initTestCase skips every test of the class, because both tests read the PDF
        // back through these three tools.
        for (const char* ferramenta : {"pdftotext", "pdftoppm", "zbarimg"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(ferramenta)).isEmpty())
                QSKIP("poppler-utils and zbar-tools are installed by scripts/install-deps.sh");
    }

    void chaveECodigoDeBarras()
    {
        QTemporaryDir pasta;
        const QString certificado = pasta.filePath(QStringLiteral("demo.pfx"));
        // The password given to the test certificate here must be the one passed to emitirNFe
        // below.
        QVERIFY(certificadoTeste(certificado, QStringLiteral("s")));
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararDemoNFe(test.db(), certificado));
        nfe::NFeEmitida emitida;
        const Resultado r = nfe::emitirNFe(contextoDeTeste(&test.db()),
                                           transacaoDemo(test.db(), QStringLiteral("45278123000127"), 1),
                                           QStringLiteral("s"), emitida);
        QVERIFY2(r.ok(), qPrintable(r.mensagem));

        const QString pdf = pasta.filePath(QStringLiteral("danfe.pdf"));
        int paginas = 0;
        QVERIFY(pdfDoDanfe(emitida.xml, pdf, &paginas));
        QCOMPARE(paginas, 1);
        // -layout keeps the printed columns, so the key's four-digit groups stay together on one
        // line; "-" sends the text to stdout, which executar returns.
        const QString texto = executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY2(texto.contains(nfe::chaveEmGrupos(emitida.chave)), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("DANFE")));
        QVERIFY(texto.contains(QStringLiteral("SEM VALOR FISCAL")));
        QVERIFY(texto.contains(QStringLiteral("Cadeira de escritório")));
        QVERIFY(texto.contains(QStringLiteral("FOLHA 1/1")));

        const QString imagem = pasta.filePath(QStringLiteral("pagina"));
        // With -singlefile, pdftoppm renders only the first page and names it imagem plus ".png",
        // with no page-number suffix; that is the file zbarimg reads next.
        executar(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, imagem});
        // --raw prints only the decoded data and -q drops the summary, so once the trailing
        // newline is trimmed the output must equal the 44-character key itself.
        const QString lido = executar(QStringLiteral("zbarimg"),
                                      {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Scode128.enable"),
                                       imagem + QStringLiteral(".png")});
        QCOMPARE(lido.trimmed(), emitida.chave);

        // The sheet as a screenshot, when asked for (TARVELUNE_SCREENSHOTS names the folder).
        const QString capturas = qEnvironmentVariable("TARVELUNE_SCREENSHOTS");
        if (!capturas.isEmpty()) {
            QVERIFY(QDir().mkpath(capturas));
            // QFile::copy does not overwrite an existing file, so any earlier screenshot is
            // removed first.
            QFile::remove(QDir(capturas).filePath(QStringLiteral("danfe.png")));
            QVERIFY(QFile::copy(imagem + QStringLiteral(".png"), QDir(capturas).filePath(QStringLiteral("danfe.png"))));
        }
    }

    void novecentosENoventaItens()
    {
        // The note is built in memory and never emitted, so it needs no database or certificate;
        // the key and emission time are given by hand, the time at UTC-3.
        nfe::DocumentoNFe d;
        d.chave = QStringLiteral("35260111222333000181550010000000011123456781");
        d.codigoNumerico = QStringLiteral("12345678");
        d.naturezaOperacao = QStringLiteral("Venda");
        d.numero = 1;
        d.emissao = QDateTime(QDate(2026, 1, 5), QTime(10, 0), Qt::OffsetFromUTC, -3 * 3600);
        d.emitente.cnpj = QString::fromLatin1(kCnpjDemo);
        d.emitente.nome = QStringLiteral("Emitente");
        d.destinatario.cpfCnpj = QStringLiteral("12345678909");
        // 990 identical items, each 1 unit at 2 with a product value of 200 cents; the numbered
        // descriptions let the last item be found by its text.
        for (int i = 1; i <= 990; ++i) {
            nfe::ItemNFe item;
            item.codigo = QString::number(i);
            item.descricao = QStringLiteral("Parafuso número %1").arg(i);
            item.ncm = QStringLiteral("73181500");
            item.cfop = QStringLiteral("5102");
            item.quantidade = Quantidade::inteiro(1);
            item.valorUnitario = Quantidade::inteiro(2);
            item.valorProduto = Dinheiro::deCentavos(200);
            item.cstICMS = QStringLiteral("41");
            item.cstPIS = item.cstCOFINS = QStringLiteral("07");
            d.itens.append(item);
        }
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("danfe990.pdf"));
        int paginas = 0;
        QVERIFY(pdfDoDanfe(nfe::xmlNFe(d), pdf, &paginas));
        // The bounds are loose on purpose. 990 items over 16 to 39 sheets means roughly 25 to 62
        // items per sheet, which proves the items are paginated without pinning an exact sheet
        // count.
        QVERIFY2(paginas > 15 && paginas < 40, qPrintable(QString::number(paginas)));
        // Giving -f and -l the same page count extracts the last sheet alone.
        const QString ultima = executar(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(paginas),
                                         QStringLiteral("-l"), QString::number(paginas), pdf, QStringLiteral("-")});
        QVERIFY2(ultima.contains(QStringLiteral("Parafuso número 990")), qPrintable(ultima));
        QVERIFY(ultima.contains(QStringLiteral("FOLHA %1/%1").arg(paginas)));
        // The last sheet must carry both the 990th item and the DADOS ADICIONAIS block.
        QVERIFY(ultima.contains(QStringLiteral("DADOS ADICIONAIS")));
        const QString segunda = executar(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-layout"), QStringLiteral("-f"), QStringLiteral("2"),
                                          QStringLiteral("-l"), QStringLiteral("2"), pdf, QStringLiteral("-")});
        QVERIFY(segunda.contains(nfe::chaveEmGrupos(d.chave))); // the issuer block on every sheet
    }
};

QTEST_MAIN(TestDanfe)
#include "tst_danfe.moc"
