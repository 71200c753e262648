// The IBS/CBS group of the tax reform: each line's base and taxes at the
// 2026 rates, rounded to the cent; the documents of the demo's sales, with
// the group on and off, accepted by the official schema, the note's totals
// the sums of its lines to the cent and its total unchanged.
#include "NFeFixture.h"

#include "nfe/documento/DadosNFe.h"
#include "nfe/documento/IBSCBS.h"
#include "nfe/documento/TextoNFe.h"
#include "nfe/documento/XmlNFe.h"
#include "nfe/emissao/EmissaoNFe.h"
#include "nfe/validacao/ValidacaoNFe.h"
#include "support/ContextoTeste.h"

#include <QXmlStreamReader>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// Wraps Dinheiro::deCentavos so the data rows can be written as plain centavo integers;
// reais(105000), for example, is R$ 1.050,00.
Dinheiro reais(qint64 centavos) { return Dinheiro::deCentavos(centavos); }

// The document read as the elements' counts and the texts of its leaves,
// each text under "parent/name".
struct Lido_ {
    // Counts start elements by local name, with namespaces ignored. documentosDaDemo compares the
    // count of "det" with the counts of "IBSCBS" and "IBSCBSTot" through this table.
    QHash<QString, int> elementos;
    // Keeps texts in document order and stores each one twice: under the element's own name and
    // under "parent/name". So "vBC" holds every base, while "gIBSCBS/vBC" holds only the bases
    // written directly under gIBSCBS.
    QHash<QString, QStringList> folhas;
    bool ok = false;
};
// Walks the reader with a stack of the open element names. The stack is what lets a text know its
// parent.
Lido_ ler(const QByteArray& xml)
{
    Lido_ l;
    QXmlStreamReader leitor(xml);
    QStringList pilha;
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isStartElement()) {
            pilha << leitor.name().toString();
            ++l.elementos[pilha.last()];
        } else if (leitor.isEndElement()) {
            pilha.removeLast();
        } else if (leitor.isCharacters() && !leitor.isWhitespace() && pilha.size() >= 2) {
            const QString texto = leitor.text().toString();
            l.folhas[pilha.last()] << texto;
            // For example, <gIBSCBS><vBC>72.75</vBC> adds "72.75" both to folhas["vBC"] and to
            // folhas["gIBSCBS/vBC"].
            l.folhas[pilha.at(pilha.size() - 2) + u'/' + pilha.last()] << texto;
        }
    }
    // This is false when the XML is malformed; callers check it before trusting the counts.
    l.ok = !leitor.hasError();
    return l;
}

// The sum of amounts written with "." and two decimals, in centavos.
qint64 somaCentavos(const QStringList& valores)
{
    // An empty list gives 0.
    qint64 soma = 0;
    for (const QString& v : valores)
        soma += qRound64(v.toDouble() * 100);
    return soma;
}

} // namespace

class TestIBSCBSNFe : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta;
    QString m_certificado;

private slots:
    // Runs once for the whole class. The certificate is made in the temporary folder, which lives
    // as long as the test object, and every test reuses m_certificado.
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        m_certificado = m_pasta.filePath(QStringLiteral("demo.pfx"));
        QVERIFY(certificadoTeste(m_certificado));
    }

    void porItem_data()
    {
        QTest::addColumn<qint64>("produto");
        QTest::addColumn<qint64>("frete");
        QTest::addColumn<qint64>("icms");
        QTest::addColumn<qint64>("pis");
        QTest::addColumn<qint64>("cofins");
        QTest::addColumn<qint64>("base");
        QTest::addColumn<qint64>("ibs");
        QTest::addColumn<qint64>("cbs");
        // centavos: CBS 0,9 % and IBS 0,1 % of the base, half away from zero.
        QTest::newRow("sem tributos por dentro") << 100000LL << 5000LL << 0LL << 0LL << 0LL << 105000LL << 105LL << 945LL;
        // Base 10000 − 1800 − 165 − 760 = 7275. IBS of 7,275 rounds to 7 and CBS of 65,475 rounds
        // to 65.
        QTest::newRow("ICMS, PIS e COFINS fora da base") << 10000LL << 0LL << 1800LL << 165LL << 760LL << 7275LL << 7LL << 65LL;
        // Base 10500 gives IBS of exactly 10,5 and CBS of 94,5, so both halves round up, to 11 and
        // 95.
        QTest::newRow("meio centavo arredonda para cima") << 10500LL << 0LL << 0LL << 0LL << 0LL << 10500LL << 11LL << 95LL;
        // Base 50 gives 0,05 and 0,45 centavo. Both are below half, so both taxes are 0.
        QTest::newRow("valor pequeno") << 50LL << 0LL << 0LL << 0LL << 0LL << 50LL << 0LL << 0LL;
        // The taxes (110) exceed the product (100). The expected base is 0 rather than −10, and so
        // are both taxes.
        QTest::newRow("tributos acima do valor") << 100LL << 0LL << 90LL << 10LL << 10LL << 0LL << 0LL << 0LL;
    }
    void porItem()
    {
        QFETCH(qint64, produto);
        QFETCH(qint64, frete);
        QFETCH(qint64, icms);
        QFETCH(qint64, pis);
        QFETCH(qint64, cofins);
        QFETCH(qint64, base);
        QFETCH(qint64, ibs);
        QFETCH(qint64, cbs);
        // Only the five amounts are set; every other field of the item keeps its default.
        nfe::ItemNFe item;
        item.valorProduto = reais(produto);
        item.frete = reais(frete);
        item.valorICMS = reais(icms);
        item.valorPIS = reais(pis);
        item.valorCOFINS = reais(cofins);
        const nfe::IBSCBSItem t = nfe::ibscbsDoItem(item);
        QCOMPARE(t.base.centavos(), base);
        QCOMPARE(t.ibsUF.centavos(), ibs);
        // Every row expects the municipal part to be 0, so the whole IBS checked next equals the
        // state part.
        QCOMPARE(t.ibsMun.centavos(), qint64(0));
        QCOMPARE(t.ibs().centavos(), ibs);
        QCOMPARE(t.cbs.centavos(), cbs);
    }

    // Every shape of the demo's goods, with the group and without it.
    void documentosDaDemo_data()
    {
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("crt");
        QTest::addColumn<bool>("grupo");
        // Each of the four shapes is added once per value of grupo, which gives eight rows.
        for (const bool grupo : {true, false}) {
            const char* com = grupo ? "com IBS/CBS" : "sem IBS/CBS";
            QTest::addRow("contribuinte, regime normal, %s", com) << "45278123000127" << 1 << 3 << grupo;
            QTest::addRow("pessoa física de outro estado, %s", com) << "12345678909" << 1 << 3 << grupo;
            QTest::addRow("remessa a isento, %s", com) << "60345712000174" << 4 << 3 << grupo;
            QTest::addRow("Simples Nacional, %s", com) << "45278123000127" << 1 << 1 << grupo;
        }
    }
    void documentosDaDemo()
    {
        QFETCH(QString, cliente);
        QFETCH(int, tipo);
        QFETCH(int, crt);
        QFETCH(bool, grupo);
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        Database& banco = test.db();
        QVERIFY(prepararDemoNFe(banco, m_certificado));
        // The UPDATE has no WHERE, so every unit row gets the CRT and the switch, whichever unit
        // the configuration is read from.
        QVERIFY(banco.exec(SqlStatement(QStringLiteral("UPDATE NFeUnidade SET CRT = ?, GerarIBSCBS = ?"), {crt, grupo ? 1 : 0})).ok);
        // The first * opens the Lido and the second opens the optional. The demo must hold this
        // configuration, or the dereference fails.
        const nfe::ConfiguracaoNFe configuracao = **nfe::lerConfiguracaoNFe(banco, 7);
        // Confirms that the switch written above reaches the configuration before the document is
        // built.
        QCOMPARE(configuracao.gerarIBSCBS, grupo);
        const qint64 transacao = transacaoDemo(banco, cliente, tipo);
        Lido<nfe::DocumentoNFe> montado = nfe::montarDocumentoNFe(banco, configuracao, transacao);
        QVERIFY2(montado, qPrintable(montado.erro()));
        nfe::DocumentoNFe d = *montado;
        // Number, code, issue moment and key are set by hand because no emission runs here. The
        // issue date lies in 2026, the year whose rates are expected.
        d.numero = 1;
        d.codigoNumerico = QStringLiteral("12345678");
        d.emissao = QDateTime(QDate(2026, 1, 5), QTime(10, 0), Qt::OffsetFromUTC, -3 * 3600);
        d.chave = QStringLiteral("35260111222333000181550010000000011123456781");
        const QByteArray xml = nfe::xmlNFe(d);
        // On failure, the message shows the first schema error, or the reading error when the
        // check itself failed.
        const Lido<QList<nfe::ErroEsquema>> erros = nfe::errosEsquemaNFe(xml, false);
        QVERIFY2(erros && erros->isEmpty(), erros ? qPrintable(erros->value(0).mensagem + u'\n' + erros->value(0).detalhe)
                                                  : qPrintable(erros.erro()));

        const Lido_ documento = ler(xml);
        QVERIFY(documento.ok);
        const int linhas = documento.elementos.value(QStringLiteral("det"));
        QVERIFY(linhas > 0);
        // Expects one IBSCBS group per det line and a single total group, or none of either when
        // the switch is off.
        QCOMPARE(documento.elementos.value(QStringLiteral("IBSCBS")), grupo ? linhas : 0);
        QCOMPARE(documento.elementos.value(QStringLiteral("IBSCBSTot")), grupo ? 1 : 0);
        // The note's total stays the sale's: IBS and CBS are not added in 2026.
        const Dinheiro venda = Dinheiro::deVariant(banco.scalar(SqlStatement(
            QStringLiteral("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?"), {transacao})));
        const auto textos = [&](const QString& nome) { return documento.folhas.value(nome); };
        // vNF must equal the stored sale total, formatted by valorNFe, with the group on or off.
        QCOMPARE(textos(QStringLiteral("vNF")), QStringList{nfe::valorNFe(venda)});
        // Without the group there is nothing more to check.
        if (!grupo)
            return;
        // The "IBSCBS/" prefix keeps out the other CST leaves, which share the name "CST".
        QCOMPARE(textos(QStringLiteral("IBSCBS/CST")), QStringList(linhas, QStringLiteral("000")));
        QCOMPARE(textos(QStringLiteral("cClassTrib")), QStringList(linhas, QStringLiteral("000001")));
        QCOMPARE(textos(QStringLiteral("pCBS")), QStringList(linhas, QStringLiteral("0.9000")));
        QCOMPARE(textos(QStringLiteral("pIBSUF")), QStringList(linhas, QStringLiteral("0.1000")));
        // Totals: the sums of the lines to the cent (vIBSUF, vIBSMun and vCBS
        // appear once per line and once in the total).
        QCOMPARE(textos(QStringLiteral("gIBSCBS/vBC")).size(), linhas);
        QCOMPARE(textos(QStringLiteral("vBCIBSCBS")),
                 QStringList{nfe::valorNFe(Dinheiro::deCentavos(somaCentavos(textos(QStringLiteral("gIBSCBS/vBC")))))});
        for (const QString& nome : {QStringLiteral("vIBSUF"), QStringLiteral("vIBSMun"), QStringLiteral("vCBS")}) {
            QStringList valores = textos(nome);
            QCOMPARE(valores.size(), linhas + 1);
            // Relies on the total group coming after every det, so the last text is the total and
            // the remaining texts are the lines.
            const qint64 doTotal = qRound64(valores.takeLast().toDouble() * 100);
            QCOMPARE(doTotal, somaCentavos(valores));
        }
        const nfe::TotaisIBSCBS t = nfe::totaisIBSCBS(d);
        // A nonzero CBS keeps the sums above from passing trivially on all-zero values.
        QVERIFY(!t.cbs.isZero());
        // The XML's total vIBS is compared with totaisIBSCBS computed from the document struct,
        // not from the XML.
        QCOMPARE(textos(QStringLiteral("vIBS")).last(), nfe::valorNFe(t.ibs()));
    }

    // Made, signed and validated with the group on, as the window does.
    void emitidaComOGrupo()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        Database& banco = test.db();
        QVERIFY(prepararDemoNFe(banco, m_certificado));
        // Only the switch is turned on; CRT stays as the demo left it.
        QVERIFY(banco.exec(SqlStatement(QStringLiteral("UPDATE NFeUnidade SET GerarIBSCBS = 1"), {})).ok);
        nfe::NFeEmitida emitida;
        // Goes through emitirNFe with the test context instead of calling xmlNFe directly, so the
        // result is the signed document.
        const Resultado r = nfe::emitirNFe(contextoDeTeste(&banco), transacaoDemo(banco, QStringLiteral("45278123000127"), 1),
                                           QStringLiteral("segredo"), emitida);
        QVERIFY2(r.ok(), qPrintable(r.mensagem + u'\n' + r.detalhe));
        QVERIFY(emitida.xml.contains("<IBSCBSTot>"));
        // The signed XML, group included, must pass validarNFe as a whole.
        QVERIFY(nfe::validarNFe(emitida.xml).ok());
    }
};

// Nothing here opens a widget, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestIBSCBSNFe)
#include "tst_ibscbsnfe.moc"
