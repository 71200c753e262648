// A 100-item NF-e built, signed and validated in the program (libxml2 and
// xmlsec in process), against the same XML signed by the xmlsec1 command and
// validated by the xmllint command alone (the tools on their own, started
// once each per note). Prints each run, the medians and their ratio.
//
//     bench_nfe [runs]
#include "support/BenchSupport.h"
#include "nfe/assinatura/AssinaturaNFe.h"
#include "nfe/assinatura/CertificadoA1.h"
#include "nfe/documento/XmlNFe.h"
#include "nfe/validacao/ValidacaoNFe.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

using namespace tarvelune;
using namespace tarvelune::nfe;

namespace {

// Fills a fixed street address with the municipality code and state given. Both the issuer and the
// recipient use it.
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

DocumentoNFe nota()
{
    DocumentoNFe d;
    // A fixed access key and number, so every run builds the same note.
    d.chave = QStringLiteral("35260111222333000181550010000000011123456781");
    d.codigoNumerico = QStringLiteral("12345678");
    d.naturezaOperacao = QStringLiteral("Venda de mercadoria");
    d.numero = 1;
    d.emissao = QDateTime(QDate(2026, 1, 5), QTime(10, 0), Qt::OffsetFromUTC, -3 * 3600);
    d.versaoProcesso = QStringLiteral("Tarvelune");
    // The issuer's CNPJ is the same one main creates the test certificate for.
    d.emitente = {QStringLiteral("11222333000181"), QStringLiteral("Emitente"), {}, endereco(3550308, QStringLiteral("SP")),
                  QStringLiteral("110042490114"), kCrtNormal};
    d.destinatario.cpfCnpj = QStringLiteral("12345678909");
    d.destinatario.nome = QStringLiteral("Cliente");
    d.destinatario.endereco = endereco(3550308, QStringLiteral("SP"));
    // One hundred items. Code, description, quantity and unit value are all built from i.
    for (int i = 0; i < 100; ++i) {
        ItemNFe item;
        item.codigo = QString::number(i);
        item.descricao = QStringLiteral("Item de estoque número %1").arg(i);
        item.ncm = QStringLiteral("94013100");
        item.cfop = QStringLiteral("5102");
        item.unidade = QStringLiteral("UN");
        item.quantidade = Quantidade::de(10000 + i, 4);
        item.valorUnitario = Quantidade::de(1234567 + i, 5);
        // The item value is quantity times unit value, and the same value becomes the ICMS base.
        item.valorProduto = item.quantidade.vezes(item.valorUnitario);
        item.cstICMS = QStringLiteral("00");
        item.aliquotaICMS = Quantidade::inteiro(18);
        item.baseICMS = item.valorProduto;
        // ICMS is the item value passed through centavos() and multiplied by Quantidade::de(1800,
        // 4), next to the rate of 18 set above.
        item.valorICMS = Quantidade::de(item.valorProduto.centavos(), 2).vezes(Quantidade::de(1800, 4));
        item.cstPIS = QStringLiteral("07");
        item.cstCOFINS = QStringLiteral("07");
        d.itens.append(item);
    }
    return d;
}

// Starts the program and waits up to 60 s. It counts as done only on a normal exit with code 0, so
// a failed start, a timeout or a crash all give false.
bool comando(const QString& programa, const QStringList& argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    return processo.waitForFinished(60000) && processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    // Fifteen runs unless another count is asked for.
    const int execucoes = bench::execucoesPedidas(argc, argv, 15);
    QTemporaryDir pasta;
    const QString pfx = pasta.filePath(QStringLiteral("cert.pfx"));
    // Creates a PKCS#12 file in the temporary folder for the issuer's CNPJ, valid from a day ago.
    // Both the program and xmlsec1 sign with this file.
    if (!criarCertificadoTeste(pfx, QStringLiteral("senha"), QStringLiteral("11222333000181"), QStringLiteral("BENCH"),
                               QDateTime::currentDateTime().addDays(-1), 30)
             .ok()) {
        out << "certificado não criado\n";
        return 1;
    }
    const Lido<CertificadoA1> certificado = lerCertificadoA1(pfx, QStringLiteral("senha"));
    const DocumentoNFe documento = nota();
    // The NF-e 4.00 schema that xmllint checks the tools' output against.
    const QString esquema = QDir(pastaEsquemasNFe()).filePath(QStringLiteral("nfe_v4.00.xsd"));
    // Checks the unsigned note and the certificate once, before any timing. If either is bad, the
    // program stops with 1.
    if (const Resultado r = validarNFe(xmlNFe(documento), false); !certificado || !r.ok()) {
        out << "nota ou certificado inválido: " << r.mensagem << "\n";
        return 1;
    }

    // The template the command signs: the note with its Signature emptied.
    QString texto = QString::fromUtf8(*assinarNFe(xmlNFe(documento), *certificado));
    // Each regex matches one element and its text, so <DigestValue>abc</DigestValue> becomes
    // <DigestValue></DigestValue>. This leaves the signature's structure in place for xmlsec1 to
    // fill in.
    for (const QString campo : {QStringLiteral("DigestValue"), QStringLiteral("SignatureValue"), QStringLiteral("X509Certificate")})
        texto.replace(QRegularExpression(QStringLiteral("<%1>[^<]*</%1>").arg(campo)), QStringLiteral("<%1></%1>").arg(campo));
    const QByteArray modelo = texto.toUtf8();
    const QString arquivoModelo = pasta.filePath(QStringLiteral("modelo.xml"));
    const QString assinado = pasta.filePath(QStringLiteral("assinado.xml"));
    QFile arquivo(arquivoModelo);
    // A failed open or a short write ends the program with 1.
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(modelo) != modelo.size())
        return 1;
    arquivo.close();

    QList<double> programa;
    QList<double> ferramentas;
    for (int i = 0; i < execucoes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        // The program's time covers building the XML, signing it and validating it, all inside
        // this process.
        const Lido<QByteArray> xml = assinarNFe(xmlNFe(documento), *certificado);
        const bool valido = xml && validarNFe(*xml).ok();
        programa << bench::ms(relogio);

        relogio.restart();
        // Two processes per note: xmlsec1 signs the template into assinado.xml, treating the Id
        // attribute of infNFe as the id the reference points at, and then xmllint checks the
        // result against the schema. Because of &&, xmllint does not run when signing fails.
        const bool feito = comando(QStringLiteral("xmlsec1"),
                                   {QStringLiteral("--sign"), QStringLiteral("--pkcs12"), pfx, QStringLiteral("--pwd"),
                                    QStringLiteral("senha"), QStringLiteral("--id-attr:Id"),
                                    QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe"), QStringLiteral("--output"),
                                    assinado, arquivoModelo})
            && comando(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), esquema, assinado});
        // Failed runs are marked (FALHOU), but their times still go into the medians.
        ferramentas << bench::ms(relogio);
        out << QStringLiteral("run %1: program %2 ms%3, xmlsec1 + xmllint %4 ms%5\n")
                   .arg(i + 1)
                   .arg(programa.last(), 0, 'f', 2)
                   .arg(valido ? QString() : QStringLiteral(" (FALHOU)"))
                   .arg(ferramentas.last(), 0, 'f', 2)
                   .arg(feito ? QString() : QStringLiteral(" (FALHOU)"));
    }
    const double a = bench::mediana(programa);
    const double b = bench::mediana(ferramentas);
    // A ratio below 1 means the program is faster than the two tools together. It prints 0 when
    // the tools' median is not positive.
    out << QStringLiteral("median: program %1 ms, xmlsec1 + xmllint %2 ms, ratio %3\n")
               .arg(a, 0, 'f', 2)
               .arg(b, 0, 'f', 2)
               .arg(b > 0 ? a / b : 0, 0, 'f', 3);
    return 0;
}
