// The duplicata form through a recording printer: both copies of a duplicata
// field by field at their places, one page per duplicata of a run, a failed
// print told; and the PDF of a run read back.
#include "receivables/DuplicatasFixture.h"
#include "support/SchemaFixture.h"

#include "platform/printing/RecordingPrinter.h"
#include "platform/printing/report/ReportDocument.h"
#include "receivables/duplicatas/ParcelasDuplicata.h"
#include "receivables/duplicatas/rptDupli.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::duplicatas;
using namespace tarvelune::test;

namespace {

// Loads each id's data with dadosDaParcela, using the fixed emission date 10/03/2024 that the form
// prints. Ids whose load fails or yields no value are skipped silently, so the list can be shorter
// than ids, and it keeps the order of ids.
QList<DadosDuplicata> dadosDe(Database& banco, const QList<qint64>& ids)
{
    QList<DadosDuplicata> lista;
    for (const qint64 id : ids) {
        const auto d = dadosDaParcela(banco, id, 7, QDate(2024, 3, 10));
        if (d.ok() && d->has_value())
            lista.append(**d);
    }
    return lista;
}

// The text drawn with its top-left corner at (x, y); "<nada>" when none.
QString textoEm(const ReportPage& pagina, double x, double y)
{
    // The first text item in drawing order whose left and top match wins. The match uses
    // qFuzzyCompare, not ==.
    for (const PageItem& item : pagina.items)
        if (item.kind == PageItem::Kind::Text && qFuzzyCompare(item.rect.left(), x) && qFuzzyCompare(item.rect.top(), y))
            return item.text;
    return QStringLiteral("<nada>");
}

} // namespace

class TestRptDupli : public QObject {
    Q_OBJECT

private slots:
    // No window is opened here, so unlike the window tests no registry is filled.
    void init() { prepararSessaoCadastros(); }

    // The columns are the left edge, the top in the first copy, the top in the second copy, and
    // the text expected at both. The gap between copies differs by field (10185 − 2390 = 7795 for
    // the number, 9300 − 1510 = 7790 for the emission date), so each top is listed separately.
    void duasViasCampoACampo_data()
    {
        QTest::addColumn<double>("esquerda");
        QTest::addColumn<double>("topo");
        QTest::addColumn<double>("topoSegunda");
        QTest::addColumn<QString>("esperado");
        const QString extenso = QStringLiteral("SEISCENTOS E DEZESSETE REAIS E VINTE E OITO CENTAVOS");
        // Id 1 is installment 2 of nota 000123, so the number carries its installment as "-2".
        QTest::newRow("número com a parcela") << 2955.0 << 2390.0 << 10185.0 << QStringLiteral("000123-2");
        QTest::newRow("valor") << 4590.0 << 2390.0 << 10185.0 << QStringLiteral("617,28");
        QTest::newRow("ordem") << 6180.0 << 2390.0 << 10185.0 << QStringLiteral("2");
        QTest::newRow("vencimento") << 7470.0 << 2390.0 << 10185.0 << QStringLiteral("10/05/2024");
        QTest::newRow("emissão") << 5500.0 << 1510.0 << 9300.0 << QStringLiteral("DATA DA EMISSÃO: 10/03/2024");
        QTest::newRow("nota") << 570.0 << 2600.0 << 10395.0 << QStringLiteral("Nota Fiscal: 000123");
        QTest::newRow("data da nota") << 570.0 << 3100.0 << 10890.0 << QStringLiteral("Emissão: 02/03/2024");
        QTest::newRow("valor da nota") << 570.0 << 3600.0 << 11400.0 << QStringLiteral("Valor Total: 1.234,56");
        QTest::newRow("sacado") << 3000.0 << 3300.0 << 11100.0 << QStringLiteral("Nome do Sacado: Ana Souza");
        QTest::newRow("endereço do sacado") << 3000.0 << 3550.0 << 11340.0
                                            << QStringLiteral("Endereco: Rua das Flores, 12 - Savassi");
        QTest::newRow("município") << 3000.0 << 3800.0 << 11595.0 << QStringLiteral("Município: Belo Horizonte");
        QTest::newRow("CEP") << 9450.0 << 3800.0 << 11595.0 << QStringLiteral("CEP: 30112-000");
        QTest::newRow("cobrança") << 3000.0 << 4050.0 << 11850.0
                                  << QStringLiteral("Endereço p/ Cobrança: Avenida Brasil, 900 - Bloco B - Sé - São Paulo - SP "
                                                    "- CEP: 01002-000");
        QTest::newRow("praça") << 3000.0 << 4300.0 << 12090.0 << QStringLiteral("Praça do Pagamento: Belo Horizonte - MG");
        QTest::newRow("CPF") << 3000.0 << 4550.0 << 12345.0 << QStringLiteral("CPF: 111.444.777-35");
        // The amount in words is followed by " *" repeated 149 times and one final space.
        QTest::newRow("extenso") << 4080.0 << 5055.0 << 12855.0
                                 << extenso + QStringLiteral(" *").repeated(149) + QLatin1Char(' ');
        QTest::newRow("CNPJ da empresa") << 5500.0 << 930.0 << 8730.0 << QStringLiteral("CNPJ: 11.222.333/0001-81");
        QTest::newRow("empresa") << 555.0 << 300.0 << 8100.0 << QStringLiteral("Tarvelune Comércio Ltda");
        QTest::newRow("aceite") << 4730.0 << 6000.0 << 13800.0 << QStringLiteral("Tarvelune Comércio Ltda");
        QTest::newRow("mês") << 570.0 << 2010.0 << 9810.0 << QStringLiteral("Mês de Março de 2024");
    }

    // Prints only id 1 to the recording printer and expects a single report of a single page, with
    // the field at both of its places.
    void duasViasCampoACampo()
    {
        QFETCH(double, esquerda);
        QFETCH(double, topo);
        QFETCH(double, topoSegunda);
        QFETCH(QString, esperado);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararNotas());
        RecordingPrinter impressora;
        auto documento = documentoDuplicatas(dadosDe(db.db(), {1}), QStringLiteral("Emissão de Duplicatas"));
        QVERIFY(documento->print());
        const auto relatorios = impressora.entries(RecordingPrinter::Entry::Kind::Report);
        QCOMPARE(relatorios.size(), 1);
        const LaidOutReport& r = relatorios.first().report;
        QCOMPARE(int(r.pages.size()), 1);
        QCOMPARE(textoEm(r.pages.front(), esquerda, topo), esperado);
        QCOMPARE(textoEm(r.pages.front(), esquerda, topoSegunda), esperado);
    }

    // The ids are given as 2, 1, 3 and pages come out in that order: page 0 is 000123-1 and page 2
    // is 000124-1, Bruno's, with a CNPJ.
    void umaPaginaPorDuplicata()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararNotas());
        RecordingPrinter impressora;
        auto documento = documentoDuplicatas(dadosDe(db.db(), {2, 1, 3}), QStringLiteral("Emissão de Duplicatas"));
        QVERIFY(documento->print());
        const LaidOutReport r = impressora.entries(RecordingPrinter::Entry::Kind::Report).first().report;
        QCOMPARE(int(r.pages.size()), 3);
        QCOMPARE(textoEm(r.pages[0], 2955, 2390), QStringLiteral("000123-1"));
        QCOMPARE(textoEm(r.pages[2], 2955, 10185), QStringLiteral("000124-1"));
        QCOMPARE(textoEm(r.pages[2], 3000, 12345), QStringLiteral("CNPJ: 11.444.777/0001-61"));
        // Bruno has no billing address: not Ana's from the page before.
        QCOMPARE(textoEm(r.pages[2], 3000, 4050), QString());
        // The fixed texts of each copy.
        QVERIFY(r.pages[0].texts().contains(QStringLiteral("FATURA DE VENDA MERCANTIL,")));
        QVERIFY(r.pages[0].texts().contains(QStringLiteral("DUPLICATA DE VENDA MERCANTIL,")));
        // The text appears once per copy, so twice on a page.
        QCOMPARE(r.pages[0].texts().count(QStringLiteral("Não vale como recibo")), 2);

        QString erro;
        // failNextDocument makes the next print fail. print() then returns false, and
        // errorOccurred carries the printer's message.
        connect(documento.get(), &ReportDocument::errorOccurred, this, [&erro](const QString& e) { erro = e; });
        impressora.failNextDocument(QStringLiteral("Impressora desligada"));
        QVERIFY(!documento->print());
        QCOMPARE(erro, QStringLiteral("Impressora desligada"));
    }

    // Skipped when pdftotext is not on the PATH. It writes ids 2 and 3 to a PDF and reads the text
    // back in layout mode through stdout.
    void pdfLido()
    {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed");
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararNotas());
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("duplicatas.pdf"));
        auto documento = documentoDuplicatas(dadosDe(db.db(), {2, 3}), QStringLiteral("Emissão de Duplicatas"));
        QVERIFY(documento->writePdf(arquivo));
        QProcess p;
        p.start(pdftotext, {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        // Each value appears twice, once per copy, across the two pages.
        QCOMPARE(texto.count(QStringLiteral("000123-1")), 2);
        QCOMPARE(texto.count(QStringLiteral("000124-1")), 2);
        QCOMPARE(texto.count(QStringLiteral("Nome do Sacado: Ana Souza")), 2);
        QCOMPARE(texto.count(QStringLiteral("617,28")), 2);
        QVERIFY(texto.contains(QStringLiteral("SEISCENTOS E DEZESSETE REAIS")));
        // pdftotext ends each page with a form feed, so two pages give two '\f' characters.
        QCOMPARE(texto.count(QLatin1Char('\f')), 2); // two pages
    }
};

QTEST_MAIN(TestRptDupli)
#include "tst_rptdupli.moc"
