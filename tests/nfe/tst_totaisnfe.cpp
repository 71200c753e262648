// On 1 000 generated notes (1 to 40 lines of random quantities, prices, IPI
// and ICMS, freight, insurance and other expenses spread over the lines) the
// XML states ICMSTot as the sums of its lines to the cent, vNF equal to the
// sale's total, each vProd equal to qCom x vUnCom, and the official schema
// accepts every note.
#include "nfe/documento/DocumentoNFe.h"
#include "nfe/documento/TextoNFe.h"
#include "nfe/documento/XmlNFe.h"
#include "nfe/validacao/ValidacaoNFe.h"

#include <QRandomGenerator>
#include <QXmlStreamReader>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::nfe;

namespace {

// "1234.56" in centavos; a value with more decimals in units of 10^-casas.
qint64 unidades(const QString& texto, int casas)
{
    // Splits at the first dot and pads the fraction with zeros to `casas` digits before joining,
    // so "1234.5" with 2 gives "123450" and "7" with 4 gives "70000": the value as a whole count
    // of 10^-casas.
    const qsizetype ponto = texto.indexOf(u'.');
    QString inteira = ponto < 0 ? texto : texto.left(ponto);
    QString fracao = ponto < 0 ? QString() : texto.mid(ponto + 1);
    fracao = fracao.leftJustified(casas, u'0');
    return (inteira + fracao).toLongLong();
}

EnderecoNFe endereco(qint64 municipio, const QString& uf)
{
    EnderecoNFe e;
    e.logradouro = QStringLiteral("Rua Um");
    e.numero = QStringLiteral("10");
    e.bairro = QStringLiteral("Centro");
    e.codigoMunicipio = municipio;
    e.municipio = QStringLiteral("Cidade");
    e.uf = uf;
    e.cep = QStringLiteral("01001000");
    return e;
}

// Builds note n with 1 to 40 random item lines from the shared generator, and hands back through
// totalDaVenda what the sale itself charges, worked out apart from the totals the XML writer
// computes.
DocumentoNFe gerar(QRandomGenerator& sorte, int n, Dinheiro& totalDaVenda)
{
    DocumentoNFe d;
    // Every note shares this key and code; only numero changes with n.
    d.chave = QStringLiteral("35260111222333000181550010000000011123456781");
    d.codigoNumerico = QStringLiteral("12345678");
    d.naturezaOperacao = QStringLiteral("Venda de mercadoria");
    d.numero = n + 1;
    d.emissao = QDateTime(QDate(2026, 1, 5), QTime(10, 0), Qt::OffsetFromUTC, -3 * 3600);
    d.versaoProcesso = QStringLiteral("Tarvelune");
    // Emitter and recipient are in different states, SP and RJ.
    d.emitente = {QStringLiteral("11222333000181"), QStringLiteral("Emitente"), {}, endereco(3550308, QStringLiteral("SP")),
                  QStringLiteral("110042490114"), kCrtNormal};
    d.destinatario.cpfCnpj = QStringLiteral("12345678909");
    d.destinatario.nome = QStringLiteral("Cliente");
    d.destinatario.endereco = endereco(3304557, QStringLiteral("RJ"));
    d.destinoOperacao = 2;
    // bounded(40) gives 0 to 39, so each note has 1 to 40 lines.
    const int linhas = 1 + int(sorte.bounded(40));
    QList<Dinheiro> valores;
    Dinheiro produtos;
    Dinheiro ipi;
    for (int i = 0; i < linhas; ++i) {
        ItemNFe item;
        item.codigo = QString::number(i);
        item.descricao = QStringLiteral("Item %1").arg(i);
        item.ncm = QStringLiteral("94013100");
        item.cfop = QStringLiteral("6102");
        item.unidade = QStringLiteral("UN");
        // Quantity and unit price are drawn as nonzero raw counts at 4 and 5 decimals, and the
        // product value comes from their product; the XML check rebuilds it the same way from qCom
        // and vUnCom.
        item.quantidade = Quantidade::de(1 + sorte.bounded(9999999), 4);
        item.valorUnitario = Quantidade::de(1 + sorte.bounded(500000000), 5);
        item.valorProduto = item.quantidade.vezes(item.valorUnitario);
        item.cstICMS = QStringLiteral("00");
        item.aliquotaICMS = Quantidade::inteiro(18);
        item.baseICMS = item.valorProduto;
        // ICMS is the product value in cents, read at 2 decimals, times 0.1800: 10000 cents is
        // 100.00, and 100.00 x 0.1800 = 18.00.
        item.valorICMS = Quantidade::de(item.valorProduto.centavos(), 2).vezes(Quantidade::de(1800, 4));
        // About half the lines carry IPI, at a rate from 0.00 to 14.99; its units read at four
        // decimals make it a fraction, as with ICMS, so 5.00 becomes 0.0500.
        if (sorte.bounded(2)) {
            item.aliquotaIPI = Quantidade::de(sorte.bounded(1500), 2);
            item.baseIPI = item.valorProduto;
            item.valorIPI = Quantidade::de(item.valorProduto.centavos(), 2).vezes(Quantidade::de(item.aliquotaIPI.unidades(), 4));
        }
        item.cstPIS = QStringLiteral("01");
        item.cstCOFINS = QStringLiteral("01");
        item.aliquotaPIS = Quantidade::de(165, 2);
        item.aliquotaCOFINS = Quantidade::de(760, 2);
        // PIS and COFINS follow the same cents-times-fraction pattern, at 1.65 and 7.60 per cent.
        item.valorPIS = Quantidade::de(item.valorProduto.centavos(), 2).vezes(Quantidade::de(165, 4));
        item.valorCOFINS = Quantidade::de(item.valorProduto.centavos(), 2).vezes(Quantidade::de(760, 4));
        // valores keeps each line's product value as the weights for spreading freight, insurance
        // and other expenses.
        valores.append(item.valorProduto);
        produtos += item.valorProduto;
        ipi += item.valorIPI;
        d.itens.append(item);
    }
    // Freight appears in two notes of three, insurance and other expenses in one of three; each
    // draw consumes the generator, so the notes produced depend on this order of calls.
    const Dinheiro frete = Dinheiro::deCentavos(sorte.bounded(3) ? sorte.bounded(100000) : 0);
    const Dinheiro seguro = Dinheiro::deCentavos(sorte.bounded(3) ? 0 : sorte.bounded(5000));
    const Dinheiro outras = Dinheiro::deCentavos(sorte.bounded(3) ? 0 : sorte.bounded(9999));
    // One part per line is read back by index below, and the vNF check holds only if the parts add
    // back to the whole amounts used in totalDaVenda.
    const QList<Dinheiro> fretes = ratear(frete, valores);
    const QList<Dinheiro> seguros = ratear(seguro, valores);
    const QList<Dinheiro> outrasPartes = ratear(outras, valores);
    for (int i = 0; i < linhas; ++i) {
        d.itens[i].frete = fretes.at(i);
        d.itens[i].seguro = seguros.at(i);
        d.itens[i].outras = outrasPartes.at(i);
    }
    // The freight mode follows whether any freight was drawn.
    d.modalidadeFrete = frete.isZero() ? 9 : 0;
    // The sale's total as the sale adds it up: goods, IPI, freight, insurance, other expenses.
    totalDaVenda = produtos + ipi + frete + seguro + outras;
    return d;
}

} // namespace

class TestTotaisNFe : public QObject {
    Q_OBJECT

private slots:
    void milNotasGeradas()
    {
        // A fixed seed makes every run generate the same thousand notes, so a failing note can be
        // reproduced by its n.
        QRandomGenerator sorte(20261214);
        for (int n = 0; n < 1000; ++n) {
            Dinheiro totalDaVenda;
            const DocumentoNFe d = gerar(sorte, n, totalDaVenda);
            const QByteArray xml = xmlNFe(d);

            QMap<QString, qint64> somas;   // of the lines, by field
            QMap<QString, qint64> totais;  // ICMSTot
            QString grupo;
            // Hold the last qCom and vUnCom read; the schema places them before vProd inside each
            // det, so each vProd is checked against its own line.
            qint64 qCom = 0, vUnCom = 0;
            QXmlStreamReader leitor(xml);
            while (!leitor.atEnd()) {
                if (leitor.readNext() != QXmlStreamReader::StartElement)
                    continue;
                const QString nome = leitor.name().toString();
                // det and ICMSTot only switch the group, which stays until the next one starts, so
                // every listed element after ICMSTot counts as a total.
                if (nome == u"det" || nome == u"ICMSTot") {
                    grupo = nome;
                    continue;
                }
                if (nome == u"qCom" || nome == u"vUnCom" || nome == u"vProd" || nome == u"vFrete" || nome == u"vSeg"
                    || nome == u"vOutro" || nome == u"vIPI" || nome == u"vICMS" || nome == u"vBC" || nome == u"vNF"
                    || nome == u"vPIS" || nome == u"vCOFINS") {
                    const QString texto = leitor.readElementText();
                    if (grupo == u"ICMSTot") {
                        totais[nome] = unidades(texto, 2);
                    } else if (nome == u"qCom") {
                        qCom = unidades(texto, 4);
                    } else if (nome == u"vUnCom") {
                        // vUnCom is read at 10 decimals and cut to 5 below: "1.5" becomes
                        // 15000000000, then 150000, that is 1.50000.
                        vUnCom = unidades(texto, 10);
                    } else {
                        // vBC is summed over the ICMS groups only.
                        somas[nome] += unidades(texto, 2);
                        if (nome == u"vProd") {
                            const Dinheiro esperado = Quantidade::de(qCom, 4).vezes(Quantidade::de(vUnCom / 100000, 5));
                            QCOMPARE(unidades(texto, 2), esperado.centavos());
                        }
                    }
                }
            }
            // A malformed document ends the loop early with partial sums; this fails the note with
            // the reader's message.
            QVERIFY2(!leitor.hasError(), qPrintable(leitor.errorString()));
            // vBC and vNF are left out here; vNF is checked against the sale's own total instead.
            for (const char* campo : {"vProd", "vFrete", "vSeg", "vOutro", "vIPI", "vICMS", "vPIS", "vCOFINS"})
                QCOMPARE(totais.value(QString::fromLatin1(campo)), somas.value(QString::fromLatin1(campo)));
            QCOMPARE(totais.value(QStringLiteral("vNF")), totalDaVenda.centavos());
            // Both an error reading the schema and a schema violation fail the note; the message
            // shows the first violation or the read error.
            const Lido<QList<ErroEsquema>> erros = errosEsquemaNFe(xml, false);
            QVERIFY2(erros && erros->isEmpty(), erros ? qPrintable(erros->value(0).detalhe) : qPrintable(erros.erro()));
        }
    }
};

// No window is opened, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestTotaisNFe)
#include "tst_totaisnfe.moc"
