// The NF-e of the demo's sales, on a real database: built, signed, validated
// against the official schema and stored under the next note number; what is
// wrong refused before a number is taken; the schema's refusals told by item
// and field.
#include "NFeFixture.h"

#include "nfe/assinatura/AssinaturaNFe.h"
#include "nfe/chave/ChaveAcesso.h"
#include "nfe/documento/DadosNFe.h"
#include "nfe/documento/TextoNFe.h"
#include "nfe/documento/XmlNFe.h"
#include "nfe/emissao/EmissaoNFe.h"
#include "nfe/emissao/ExportacaoNFe.h"
#include "nfe/localidades/CodigosIBGE.h"
#include "nfe/validacao/ValidacaoNFe.h"
#include "schema/model/Schema.h"
#include "schema/upgrade/SchemaCompletion.h"
#include "support/ContextoTeste.h"

#include <QRegularExpression>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// Returns the text of the first <nome>…</nome> in the XML. The pattern matches only elements
// without attributes or child elements, and captured(1) is empty when nothing matches, so a
// missing field compares as an empty string.
QString campo(const QByteArray& xml, const QString& nome)
{
    const QRegularExpression er(QStringLiteral("<%1>([^<]*)</%1>").arg(nome));
    return er.match(QString::fromUtf8(xml)).captured(1);
}

// One value per refusal case of recusaAntesDeNumerar; each value's switch branch breaks the
// prepared demo in exactly one way.
enum class Defeito { SemNCM, CidadeSemIBGE, SemTributacao, GtinErrado, SenhaErrada, CertificadoVencido, OutraEmpresa };

} // namespace

// Lets QTest::addColumn<Defeito> and QFETCH carry the enum through the data rows.
Q_DECLARE_METATYPE(Defeito)

class TestEmissaoNFe : public QObject {
    Q_OBJECT

    CertificadosTeste m_certificados;

private slots:
    void initTestCase()
    {
        // Creates, once for the whole class, the certificate files whose paths the tests take from
        // valido, vencido and outraEmpresa.
        QVERIFY(m_certificados.criar());
    }

    // A database an earlier program made lacks the NF-e's tables: the
    // completion at start-up adds them, touching nothing else.
    void tabelasAcrescentadasNaAbertura()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        Database& banco = test.db();
        QStringList nossas;
        // Collects only the tables flagged complementar whose names start with NFe. There must be
        // six, kept in schema order, because missingComplementaryTables is compared against this
        // exact list below.
        for (const schema::TableDef& tabela : schema::currentSchema().tables)
            if (tabela.complementar && tabela.name.startsWith(QLatin1String("NFe")))
                nossas.append(tabela.name);
        QCOMPARE(nossas.size(), 6);
        QVERIFY(schema::missingComplementaryTables(banco).isEmpty());
        // The Pessoa row count is taken before the drop and compared after the completion, which
        // shows that existing data is left as it was.
        const qint64 pessoas = contar(banco, QStringLiteral("SELECT COUNT(*) FROM Pessoa"));
        for (const QString& tabela : nossas)
            QVERIFY(banco.exec(SqlStatement(QStringLiteral("DROP TABLE ") + tabela, {})).ok);
        QCOMPARE(schema::missingComplementaryTables(banco), nossas);
        const schema::ApplyResult completada = schema::completeOpenedDatabase(banco);
        QVERIFY2(completada.ok, qPrintable(completada.error + u' ' + completada.statement));
        QVERIFY(schema::missingComplementaryTables(banco).isEmpty());
        QVERIFY(schema::missingIndexes(banco).isEmpty());
        QCOMPARE(contar(banco, QStringLiteral("SELECT COUNT(*) FROM Pessoa")), pessoas);
        // An insert into the recreated NFeCidade shows the table is usable again.
        QVERIFY(banco.exec(SqlStatement(QStringLiteral("INSERT INTO NFeCidade (CidadeID, CodigoIBGE) VALUES (1, 3550308)"), {})).ok);
        // Their text widths are enforced like every other's.
        QVERIFY(!banco.exec(SqlStatement(QStringLiteral("INSERT INTO NFeProduto (ProdutoID, NCM, Origem) VALUES (1, ?, 0)"),
                                         {QStringLiteral("123456789")})).ok);
    }

    // The national list gives the cities their codes by name and UF, accents
    // and signs aside; what does not match is listed to be fixed by hand.
    void codigosDaListaNacional()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        Database& banco = test.db();
        QVERIFY(preencherDadosDemo(banco));
        // SP's state id and the highest city id. The two new cities get ids id+1 and id+2 under
        // unit 7.
        const qint64 sp = contar(banco, QStringLiteral("SELECT MIN(EstadoID) FROM Estado WHERE UF = 'SP'"));
        const qint64 id = contar(banco, QStringLiteral("SELECT MAX(CidadeID) FROM Cidade"));
        // One name carries an accent and an apostrophe and must still match the national list; the
        // other matches nothing.
        for (const auto& [n, nome] : {std::pair{1, "Santa Bárbara d'Oeste"}, std::pair{2, "Cidade Inventada"}})
            QVERIFY(banco.exec(SqlStatement(QStringLiteral("INSERT INTO Cidade (CidadeID, Descricao, EstadoID, "
                                                           "UnidadeOperacionalID) VALUES (?, ?, ?, 7)"),
                                            {id + n, QString::fromUtf8(nome), sp}))
                        .ok);
        const Lido<nfe::ListaMunicipios> lista = nfe::lerListaMunicipios();
        QVERIFY2(lista, qPrintable(lista.erro()));
        QCOMPARE(lista->size(), 5570);
        // List keys are the UF, a bar, then the name upper-cased with accents and spaces removed:
        // "São Paulo" in SP becomes "SP|SAOPAULO".
        QCOMPARE(lista->value(QStringLiteral("SP|SAOPAULO")), qint64(3550308));

        QStringList semCodigo;
        const Resultado r = nfe::preencherCodigosIBGE(contextoDeTeste(&banco), *lista, &semCodigo);
        QVERIFY2(r.ok(), qPrintable(r.mensagem + u' ' + r.detalhe));
        // r.id carries how many cities received a code.
        QCOMPARE(r.id, qint64(5)); // the demo's four cities and Santa Bárbara d'Oeste
        QCOMPARE(semCodigo, QStringList{QStringLiteral("Cidade Inventada (SP)")});
        // Santa Bárbara d'Oeste, id+1, matched despite its accent and apostrophe.
        QCOMPARE(contar(banco, QStringLiteral("SELECT CodigoIBGE FROM NFeCidade WHERE CidadeID = %1").arg(id + 1)),
                 qint64(3545803));
        QCOMPARE(contar(banco, QStringLiteral("SELECT n.CodigoIBGE FROM NFeCidade n, Cidade c WHERE c.CidadeID = n.CidadeID "
                                              "AND c.Descricao = 'Belo Horizonte'")),
                 qint64(3106200));
        // A second run finds no city left to code, so it returns 0, while Cidade Inventada is
        // still unmatched.
        QCOMPARE(nfe::preencherCodigosIBGE(contextoDeTeste(&banco), *lista, &semCodigo).id, qint64(0));
    }

    // Every shape of the demo's goods: both regimes, a company and a person,
    // inside the state and to another, a remittance without ICMS.
    void emiteAsVendasDaDemo_data()
    {
        // Columns: the client's document, the transaction type passed to transacaoDemo, the unit's
        // CRT, and the CFOP and ICMS group the XML must contain.
        QTest::addColumn<QString>("cliente");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("crt");
        QTest::addColumn<QString>("cfop");
        QTest::addColumn<QString>("grupoICMS");
        // Rows with crt 1 expect ICMSSN102 and rows with crt 3 expect ICMS00 or ICMS40; a CFOP
        // starting with 6 marks a sale to another state.
        QTest::newRow("contribuinte no estado, regime normal") << "45278123000127" << 1 << 3 << "5102" << "ICMS00";
        QTest::newRow("pessoa física de outro estado") << "12345678909" << 1 << 3 << "6102" << "ICMS00";
        QTest::newRow("remessa a isento de outro estado") << "60345712000174" << 4 << 3 << "6912" << "ICMS40";
        QTest::newRow("Simples Nacional") << "45278123000127" << 1 << 1 << "5102" << "ICMSSN102";
        QTest::newRow("Simples Nacional, pessoa física") << "12345678909" << 1 << 1 << "6102" << "ICMSSN102";
    }
    void emiteAsVendasDaDemo()
    {
        QFETCH(QString, cliente);
        QFETCH(int, tipo);
        QFETCH(int, crt);
        QFETCH(QString, cfop);
        QFETCH(QString, grupoICMS);
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararDemoNFe(test.db(), m_certificados.valido));
        // CRT is set on every NFeUnidade row, so the row's regime applies to whichever unit the
        // sale belongs to.
        QVERIFY(test.db().exec(SqlStatement(QStringLiteral("UPDATE NFeUnidade SET CRT = ?"), {crt})).ok);
        const qint64 transacao = transacaoDemo(test.db(), cliente, tipo);
        QVERIFY(transacao > 0);

        nfe::NFeEmitida emitida;
        const Resultado r = nfe::emitirNFe(contextoDeTeste(&test.db()), transacao, QStringLiteral("segredo"), emitida);
        QVERIFY2(r.ok(), qPrintable(r.mensagem + u'\n' + r.detalhe));
        // Each data row opens a fresh database, so the first note always gets number 1.
        QCOMPARE(emitida.numero, qint64(1));
        QVERIFY(nfe::chaveAcessoValida(emitida.chave));
        // The 14 characters of the key starting at offset 6 hold the issuer's CNPJ.
        QVERIFY(emitida.chave.mid(6, 14) == QLatin1String(kCnpjDemo));

        // Stored as made, the note marked electronic, under the key.
        QCOMPARE(nfe::xmlArmazenado(test.db(), r.id).valor(), emitida.xml);
        // The stored NF-e row is found by its key and must be in the "assinada" state.
        QCOMPARE(gfNuloTexto(test.db().scalar(SqlStatement(
                     QStringLiteral("SELECT Situacao FROM NFeNotaFiscal WHERE Chave = ?"), {emitida.chave}))),
                 QStringLiteral("assinada"));
        QCOMPARE(gfNuloInteiro(test.db().scalar(SqlStatement(
                     QStringLiteral("SELECT NotafiscalEletronica FROM NotaFiscal WHERE TransacaoID = ?"), {transacao}))),
                 qint64(1));

        // The official schema accepts it; the signature holds, and fails after one changed byte.
        const Lido<QList<nfe::ErroEsquema>> erros = nfe::errosEsquemaNFe(emitida.xml);
        // On failure this shows the first schema error's detail, or the read error when the check
        // itself could not run.
        QVERIFY2(erros && erros->isEmpty(), erros ? qPrintable(erros->value(0).detalhe) : qPrintable(erros.erro()));
        QVERIFY(nfe::assinaturaConfere(emitida.xml).valor());
        QByteArray mudado = emitida.xml;
        // Adding 7 skips the seven characters of "<xProd>" and lands on the first byte of the
        // product's description. An 'X' becomes 'Y' and anything else becomes 'X', so the byte
        // always changes.
        const qsizetype posicao = mudado.indexOf("<xProd>") + 7;
        mudado[posicao] = mudado[posicao] == 'X' ? 'Y' : 'X';
        QVERIFY(!nfe::assinaturaConfere(mudado).valor());

        // The groups the sale asked for, and its total to the cent.
        QCOMPARE(campo(emitida.xml, QStringLiteral("CFOP")), cfop);
        // The ICMS group is checked as an opening tag, e.g. "<ICMS00>".
        QVERIFY2(emitida.xml.contains("<" + grupoICMS.toLatin1() + ">"), emitida.xml.constData());
        QCOMPARE(campo(emitida.xml, QStringLiteral("xNome")).isEmpty(), false);
        QVERIFY(emitida.xml.contains(nfe::kNomeHomologacao));
        // The sale's stored total, formatted by valorNFe, must equal the XML's vNF.
        const Dinheiro total = Dinheiro::deVariant(test.db().scalar(SqlStatement(
            QStringLiteral("SELECT ValorTotalTransacao FROM Transacao WHERE TransacaoID = ?"), {transacao})));
        QCOMPARE(campo(emitida.xml, QStringLiteral("vNF")), nfe::valorNFe(total));
        // idDest follows the CFOP: "6102" gives "2" and "5102" gives "1".
        QCOMPARE(campo(emitida.xml, QStringLiteral("idDest")), cfop.startsWith(u'6') ? QStringLiteral("2") : QStringLiteral("1"));

        // The day's export holds it as stored; the next day's holds nothing.
        QTemporaryDir exportadas;
        QStringList gravados;
        const QDate hoje = tarvelune::clock().today();
        // Exports unit 7's notes from today to today. gravados receives the path of each file
        // written, named after the key plus "-nfe.xml".
        const Resultado exportacao = nfe::exportarNFe(test.db(), 7, hoje, hoje, exportadas.path(), &gravados);
        QVERIFY2(exportacao.ok(), qPrintable(exportacao.mensagem + u' ' + exportacao.detalhe));
        QCOMPARE(gravados, QStringList{exportadas.filePath(emitida.chave + QStringLiteral("-nfe.xml"))});
        QFile exportado(gravados.value(0));
        QVERIFY(exportado.open(QIODevice::ReadOnly));
        QCOMPARE(exportado.readAll(), emitida.xml);
        // A range wholly after or wholly before today has id 0, meaning nothing is exported
        // outside the emission day.
        QCOMPARE(nfe::exportarNFe(test.db(), 7, hoje.addDays(1), hoje.addDays(2), exportadas.path()).id, qint64(0));
        QCOMPARE(nfe::exportarNFe(test.db(), 7, hoje.addDays(-2), hoje.addDays(-1), exportadas.path()).id, qint64(0));

        // The next note takes the next number; the same sale is refused.
        nfe::NFeEmitida outra;
        // The same transaction is emitted again and must be refused, with a message naming the
        // note it already has.
        const Resultado denovo = nfe::emitirNFe(contextoDeTeste(&test.db()), transacao, QStringLiteral("segredo"), outra);
        QVERIFY(!denovo.ok());
        QVERIFY2(denovo.mensagem.contains(QStringLiteral("já possui a Nota Fiscal")), qPrintable(denovo.mensagem));
    }

    // What the document or the certificate lacks is refused before a number
    // is taken, with what to fix.
    void recusaAntesDeNumerar_data()
    {
        // Each row's message is checked as a substring of the refusal, not as the whole text.
        QTest::addColumn<Defeito>("defeito");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("item sem NCM") << Defeito::SemNCM
                                      << "Item 1 (Cadeira de escritório): o item não tem NCM";
        QTest::newRow("cidade sem código IBGE") << Defeito::CidadeSemIBGE
                                                << "a cidade São Paulo não tem um código IBGE válido";
        QTest::newRow("natureza sem tributação") << Defeito::SemTributacao
                                                 << "a natureza de operação não diz a tributação";
        QTest::newRow("GTIN com dígito errado") << Defeito::GtinErrado << "o GTIN 7890000000018 não é válido";
        QTest::newRow("senha errada") << Defeito::SenhaErrada << "A senha do certificado digital está errada";
        // Only this prefix is checked, because the message goes on with the expiry date.
        QTest::newRow("certificado vencido") << Defeito::CertificadoVencido << "O certificado digital venceu em";
        QTest::newRow("certificado de outra empresa") << Defeito::OutraEmpresa
                                                      << "O certificado digital é do C.N.P.J. 99.888.777/0001-66";
    }
    void recusaAntesDeNumerar()
    {
        QFETCH(Defeito, defeito);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        Database& banco = test.db();
        QVERIFY(prepararDemoNFe(banco, m_certificados.valido));
        const qint64 transacao = transacaoDemo(banco, QStringLiteral("45278123000127"), 1);
        // Runs the SQL that introduces one defect, and the check fails if the statement does not
        // succeed.
        const auto executar = [&](const QString& texto, const QVariantList& valores = {}) {
            QVERIFY(banco.exec(SqlStatement(texto, valores)).ok);
        };
        // Every case keeps the right password except SenhaErrada.
        QString senha = QStringLiteral("segredo");
        switch (defeito) {
        case Defeito::SemNCM:
            executar(QStringLiteral("DELETE FROM NFeProduto WHERE ProdutoID IN (SELECT ProdutoID FROM Produto WHERE Codigo = 'CAD-01')"));
            break;
        case Defeito::CidadeSemIBGE:
            executar(QStringLiteral("DELETE FROM NFeCidade WHERE CodigoIBGE = 3550308"));
            break;
        case Defeito::SemTributacao:
            executar(QStringLiteral("DELETE FROM NFeTributacao"));
            break;
        case Defeito::GtinErrado:
            // The demo's valid GTIN is replaced by one that differs only in its last digit.
            executar(QStringLiteral("UPDATE NFeProduto SET GTIN = '7890000000018' WHERE GTIN = '7890000000017'"));
            break;
        case Defeito::SenhaErrada:
            senha = QStringLiteral("errada");
            break;
        case Defeito::CertificadoVencido:
            // Only the certificate path changes; the password passed to emitirNFe stays "segredo".
            executar(QStringLiteral("UPDATE NFeUnidade SET CaminhoCertificado = ?"), {m_certificados.vencido});
            break;
        case Defeito::OutraEmpresa:
            executar(QStringLiteral("UPDATE NFeUnidade SET CaminhoCertificado = ?"), {m_certificados.outraEmpresa});
            break;
        }
        // NotaFiscal is counted before the attempt and compared after it, showing no number was
        // taken; NFeNotaFiscal must still be empty.
        const qint64 notas = contar(banco, QStringLiteral("SELECT COUNT(*) FROM NotaFiscal"));
        nfe::NFeEmitida emitida;
        const Resultado r = nfe::emitirNFe(contextoDeTeste(&banco), transacao, senha, emitida);
        QVERIFY(!r.ok());
        QVERIFY2(r.mensagem.contains(mensagem), qPrintable(r.mensagem));
        QCOMPARE(contar(banco, QStringLiteral("SELECT COUNT(*) FROM NotaFiscal")), notas);
        QCOMPARE(contar(banco, QStringLiteral("SELECT COUNT(*) FROM NFeNotaFiscal")), qint64(0));
    }

    // The schema's refusals name the item and the field, in Portuguese.
    void esquemaRecusaComOCampo()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararDemoNFe(test.db(), m_certificados.valido));
        // Unit 7's configuration. The Lido must read successfully and its optional must hold a
        // value before montarDocumentoNFe can use it.
        const Lido<std::optional<nfe::ConfiguracaoNFe>> configuracao = nfe::lerConfiguracaoNFe(test.db(), 7);
        QVERIFY(configuracao && configuracao->has_value());
        // The document is built without emitting it, so no note number is consumed; number, code,
        // emission time and key are then set by hand.
        const Lido<nfe::DocumentoNFe> montado =
            nfe::montarDocumentoNFe(test.db(), **configuracao, transacaoDemo(test.db(), QStringLiteral("45278123000127"), 1));
        QVERIFY2(montado, qPrintable(montado.erro()));
        nfe::DocumentoNFe d = *montado;
        nfe::DocumentoNFe* documento = &d;
        documento->numero = 1;
        documento->codigoNumerico = QStringLiteral("12345678");
        documento->emissao = QDateTime(QDate(2026, 1, 5), QTime(10, 0), Qt::OffsetFromUTC, -3 * 3600);
        documento->chave = QStringLiteral("35260111222333000181550010000000011123456781");
        const QByteArray xml = nfe::xmlNFe(d);
        // With false, the unsigned XML must pass; with true, the missing signature alone makes it
        // fail.
        const Lido<QList<nfe::ErroEsquema>> semAssinatura = nfe::errosEsquemaNFe(xml, false);
        QVERIFY2(semAssinatura->isEmpty(), qPrintable(semAssinatura->value(0).detalhe));
        QVERIFY(!nfe::errosEsquemaNFe(xml, true)->isEmpty()); // the signature is required

        // Gives the first schema error's message, or an empty string when validation could not run
        // or found nothing.
        const auto primeiro = [](const QByteArray& errado) {
            const Lido<QList<nfe::ErroEsquema>> erros = nfe::errosEsquemaNFe(errado, false);
            return erros && !erros->isEmpty() ? erros->first().mensagem : QString();
        };
        QByteArray semNCM = xml;
        // Removes the demo chair's NCM element entirely, while the next case shortens it to four
        // digits.
        semNCM.replace("<NCM>94013100</NCM>", "");
        QCOMPARE(primeiro(semNCM),
                 QStringLiteral("Item 1 (Cadeira de escritório): o campo NCM é obrigatório e não foi informado antes de CFOP"));
        QByteArray ncmCurto = xml;
        ncmCurto.replace("<NCM>94013100</NCM>", "<NCM>9401</NCM>");
        QCOMPARE(primeiro(ncmCurto),
                 QStringLiteral("Item 1 (Cadeira de escritório): o NCM deve ter 8 dígitos (informado: \"9401\")"));
        QByteArray semMunicipio = xml;
        semMunicipio.replace("<enderDest><xLgr>Rua das Flores</xLgr><nro>120</nro><xBairro>Centro</xBairro><cMun>3550308</cMun>",
                             "<enderDest><xLgr>Rua das Flores</xLgr><nro>120</nro><xBairro>Centro</xBairro>");
        // Guards the replacement: if the enderDest text were not found, the XML would be unchanged
        // and the comparison below would test nothing.
        QVERIFY(semMunicipio != xml);
        QCOMPARE(primeiro(semMunicipio),
                 QStringLiteral("Destinatário: o campo cMun é obrigatório e não foi informado antes de xMun"));
        // validarNFe wraps the same check in a Resultado: situacao Recusado, a header followed by
        // the first error as the message, and a non-empty detalhe.
        const Resultado r = nfe::validarNFe(semNCM, false);
        QCOMPARE(r.situacao, Situacao::Recusado);
        QVERIFY(r.mensagem.startsWith(QStringLiteral("A NF-e não confere com o esquema oficial:\nItem 1")));
        QVERIFY(!r.detalhe.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEmissaoNFe)
#include "tst_emissaonfe.moc"
