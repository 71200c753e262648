// The batch file of electronic service notes: the field rules of its
// records (a table of cases, and what is refused with the field named), the
// golden files of both modes for May 2024, the checks that refuse a whole
// file, the "not accepted" answer undoing every change and the NF-e numbers
// across two connections.
#include "RpsFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/format/Windows1252.h"
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "rps/arquivo/ExportacaoNFe.h"
#include "rps/arquivo/ListaArquivo.h"
#include "rps/arquivo/RegistrosArquivo.h"
#include "rps/numeros/NumeracaoNFe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::rps;
using namespace tarvelune::test;

namespace {

// A receipt of R$ 1.000,00 at 5 % for a company, as the cases start from.
DetalheArquivo detalheBase()
{
    DetalheArquivo d;
    d.transacao = 1;
    d.data = QDateTime(QDate(2024, 5, 3), QTime());
    // Money is held in cents: 100000 is 1.000,00 and 5000 the ISS on it. The single line's total
    // equals d.servicos, so this base passes validarDetalhe with no problem.
    d.servicos = Dinheiro::deCentavos(100000);
    d.issDevido = Dinheiro::deCentavos(5000);
    d.codigoServico = QStringLiteral("02660");
    d.aliquotaISS = Quantidade::inteiro(5);
    // Kind 1 with number 41 is what the "RPS" row of camposDoDetalhe expects: the kind text RPS
    // and 000000000041 in the twelve-digit number.
    d.tipoRPS = 1;
    d.numeroRPS = 41;
    TomadorArquivo& t = d.tomador;
    t.tipoPessoa = 2;
    // The CNPJ is given with punctuation; the record keeps only its digits, after the indicator 2
    // (see the "tomador CNPJ" row).
    t.cpfCnpj = QStringLiteral("12.345.678/0001-95");
    t.ccm = QStringLiteral("87654321");
    t.nome = QStringLiteral("Acme Serviços Ltda");
    t.logradouro = QStringLiteral("Rua das Flores");
    t.numero = QStringLiteral("120");
    t.bairro = QStringLiteral("Centro");
    t.cidade = QStringLiteral("São Paulo");
    t.uf = QStringLiteral("SP");
    // Given with a hyphen, the CEP is written after the UF as 01001000.
    t.cep = QStringLiteral("01001-000");
    d.linhas.append({QStringLiteral("101"), QStringLiteral("Instalação de rede"), {}, d.servicos});
    return d;
}

// Starts from detalheBase and changes only the field the case is about, chosen by the exact text
// of the data tag, so the _data tags must match these strings. A tag with no branch, such as "RPS"
// or "CEP", gets the base receipt unchanged.
DetalheArquivo detalheDoCaso(const QString& caso)
{
    DetalheArquivo d = detalheBase();
    TomadorArquivo& t = d.tomador;
    if (caso == "numérico em branco")
        t.ccm.clear();
    else if (caso == "texto longo cortado")
        t.nome = QString(70, QLatin1Char('N')) + QStringLiteral("12345678901");
    else if (caso == "texto acentuado")
        t.nome = QStringLiteral("José da Conceição Ávila");
    else if (caso == "letra aproximada")
        t.nome = QStringLiteral("Antonín Dvořák");
    else if (caso == "valor 0,01")
        d.servicos = Dinheiro::deCentavos(1);
    else if (caso == "valor 9.999.999,99")
        d.servicos = Dinheiro::deCentavos(999999999);
    else if (caso == "tomador CPF") {
        // For a person, the indicator becomes 1 and the eleven CPF digits are zero-padded on the
        // left to fourteen, giving 100012345678909 at position 73.
        t.tipoPessoa = 1;
        t.cpfCnpj = QStringLiteral("123.456.789-09");
    } else if (caso == "ISS retido")
        d.issRetido = Dinheiro::deCentavos(5000);
    else if (caso == "inscrição estadual curta")
        t.ieRg = QStringLiteral("123.456-7");
    else if (caso == "inscrição estadual de 12 dígitos")
        t.ieRg = QStringLiteral("110.042.490.114");
    else if (caso == "RPS-C")
        d.tipoRPS = 3;
    else if (caso == "separador no nome")
        t.nome = QStringLiteral("Acme | Filial");
    else if (caso == "valor negativo")
        d.servicos = Dinheiro::deCentavos(-100);
    else if (caso == "linha larga demais")
        d.linhas[0].total = Dinheiro::deCentavos(100000000);
    else if (caso == "caractere sem letra")
        t.nome = QStringLiteral("Łódź Serviços");
    else if (caso == "CCM largo demais")
        t.ccm = QStringLiteral("123456789");
    else if (caso == "separador na descrição")
        d.linhas[0].descricao = QStringLiteral("Cabo|Conector");
    return d;
}

// Cuts a field out of a record by its 1-based start and width, as the layout counts positions. The
// measure is in Windows-1252 bytes, so each accented letter counts as one.
QByteArray trecho(const QString& linha, int inicio, int largura)
{
    return paraWindows1252(linha).mid(inicio - 1, largura);
}

QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    // A missing file yields a readable marker instead of an empty array, so a failed golden
    // comparison shows which path was absent.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo: ") + caminho.toUtf8() + ")";
}

int contarLinhas(const QString& tabela, const QString& condicao)
{
    // Builds the SQL by concatenation from the fixed table names and conditions the tests pass,
    // and returns -1 when the query yields no row.
    Rows r = Database::current()->query(SqlStatement("SELECT COUNT(*) FROM " + tabela + " WHERE " + condicao));
    return r.next() ? r.value(0).toInt() : -1;
}

PedidoArquivo pedidoDeMaio(ModoArquivo modo, const QString& pasta, QList<qint64> transacoes, qint64 numero = 1)
{
    // Every request covers 1 to 31 May 2024. numero is the first note number proposed, 1 by
    // default, and the transactions are numbered in the order given.
    return {modo, QDate(2024, 5, 1), QDate(2024, 5, 31), pasta, numero, std::move(transacoes)};
}

// Builds the export's callbacks. Every non-empty step text is collected into etapas when one is
// given, and the acceptance question stores the path it is asked about and answers with aceito.
AcompanhamentoExportacao respondendo(bool aceito, QStringList* etapas = nullptr, QString* perguntado = nullptr)
{
    AcompanhamentoExportacao a;
    a.etapa = [etapas](const QString& e) {
        if (etapas && !e.isEmpty())
            etapas->append(e);
    };
    a.aceito = [aceito, perguntado](const QString& caminho) {
        if (perguntado)
            *perguntado = caminho;
        return aceito;
    };
    return a;
}

} // namespace

// Checks the batch file at two levels: the record builders on in-memory DetalheArquivo values,
// then exportarArquivoNFe on a fresh schema database filled by prepararServicosRPS.
class tst_arquivonfe : public QObject {
    Q_OBJECT

private slots:
    void camposDoDetalhe_data()
    {
        // Each row gives a field's 1-based start and width in the RPS detail record, and the exact
        // Windows-1252 bytes expected there.
        QTest::addColumn<int>("inicio");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QByteArray>("esperado");
        // An empty numeric field is filled with blanks, not zeros: the eight-place CCM becomes
        // eight spaces at 88.
        QTest::newRow("numérico em branco") << 88 << 8 << QByteArray("        ");
        // The 81-character name is cut to its 75 places, 108 to 182. The 78 bytes read therefore
        // hold 70 N, then 12345, then the start of the street, which begins at 183.
        QTest::newRow("texto longo cortado") << 108 << 78 << (QByteArray(70, 'N') + "12345Rua");
        // These bytes are the Windows-1252 codes of é, ç, ã and Á, and the name is padded with
        // blanks.
        QTest::newRow("texto acentuado") << 108 << 25 << QByteArray("Jos\xe9 da Concei\xe7\xe3o \xc1vila  ");
        // í and á keep their Windows-1252 codes, while ř, which has none, is written as a plain r.
        QTest::newRow("letra aproximada") << 108 << 16 << QByteArray("Anton\xedn Dvor\xe1k  ");
        // Values are in cents, zero-padded to 15 digits: 0,01 is 1 and 9.999.999,99 is 999999999.
        QTest::newRow("valor 0,01") << 33 << 15 << QByteArray("000000000000001");
        QTest::newRow("valor 9.999.999,99") << 33 << 15 << QByteArray("000000999999999");
        QTest::newRow("tomador CPF") << 73 << 15 << QByteArray("100012345678909");
        QTest::newRow("tomador CNPJ") << 73 << 15 << QByteArray("212345678000195");
        // A single flag at 72 is 1 when ISS is withheld and 2 when it is not.
        QTest::newRow("ISS retido") << 72 << 1 << QByteArray("1");
        QTest::newRow("ISS não retido") << 72 << 1 << QByteArray("2");
        // The five-digit service code 02660 is followed by the rate in hundredths over four
        // digits, so 5 % gives 0500.
        QTest::newRow("código e alíquota") << 63 << 9 << QByteArray("026600500");
        // The seven digits of 123.456-7 are right-aligned in eleven zero-filled places with a
        // blank in the twelfth, while twelve digits fill the whole field.
        QTest::newRow("inscrição estadual curta") << 96 << 12 << QByteArray("00001234567 ");
        QTest::newRow("inscrição estadual de 12 dígitos") << 96 << 12 << QByteArray("110042490114");
        QTest::newRow("tipo de logradouro") << 183 << 14 << QByteArray("Rua das Flores");
        // Record type 2, then the kind RPS blank-padded over places 2 to 6, five blank places, and
        // number 41 zero-padded to twelve digits.
        QTest::newRow("RPS") << 1 << 23 << QByteArray("2RPS       000000000041");
        QTest::newRow("RPS-C") << 2 << 5 << QByteArray("RPS-C");
        // The UF takes 356 to 357, followed by the CEP 01001-000 as eight digits.
        QTest::newRow("CEP") << 356 << 10 << QByteArray("SP01001000");
    }
    void camposDoDetalhe()
    {
        QFETCH(int, inicio);
        QFETCH(int, largura);
        QFETCH(QByteArray, esperado);
        const RegistroMontado r = registroDetalheRPS(detalheDoCaso(QString::fromUtf8(QTest::currentDataTag())));
        QVERIFY2(r.ok(), qPrintable(r.problemas.value(0).mensagem));
        // Every record keeps the byte length kTamanhoDetalhe, whatever accented letters or cut
        // texts it holds.
        QCOMPARE(paraWindows1252(r.linha).size(), kTamanhoDetalhe);
        QCOMPARE(trecho(r.linha, inicio, largura), esperado);
    }

    // What cannot go in as it stands refuses the record, naming the field.
    void camposRecusados_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::newRow("valor negativo") << "Valor dos serviços";
        // A line total of 1.000.000,00 needs twelve characters and overflows the eleven-character
        // amount column of the discrimination, where 999.999,99 still fits.
        QTest::newRow("linha larga demais") << "Valor do serviço";
        // Łódź holds letters with no Windows-1252 code, and the name is refused rather than
        // approximated as ř is in "letra aproximada".
        QTest::newRow("caractere sem letra") << "Nome do tomador";
        // Nine digits do not fit the eight-place CCM field.
        QTest::newRow("CCM largo demais") << "Inscrição municipal do tomador";
        // Only in the discrimination does "|" refuse the record, because there it ends each line.
        QTest::newRow("separador na descrição") << "Descrição do serviço";
    }
    void camposRecusados()
    {
        QFETCH(QString, campo);
        const DetalheArquivo d = detalheDoCaso(QString::fromUtf8(QTest::currentDataTag()));
        // The RPS record and the note record must both refuse the case, each with an empty line
        // and the field named first.
        for (const RegistroMontado& r : {registroDetalheRPS(d), registroDetalheNota(d, QStringLiteral("12345678"), 1)}) {
            QVERIFY(!r.ok());
            QVERIFY(r.linha.isEmpty());
            QCOMPARE(r.problemas.first().campo, campo);
        }
    }

    // The separator "|" in a text field other than the discrimination does
    // not refuse the record: it becomes a blank and is told as a warning.
    void separadorForaDaDiscriminacao_data()
    {
        QTest::addColumn<QString>("campo");
        QTest::addColumn<int>("inicio"); // of the field in the RPS detail record
        QTest::addColumn<QByteArray>("esperado");
        // The bar becomes one blank between the two already there, so "Acme | Filial" reads "Acme
        // Filial".
        QTest::newRow("nome") << "Nome do tomador" << 108 << QByteArray("Acme   Filial");
        QTest::newRow("complemento") << "Complemento" << 246 << QByteArray("Sala 4   fundos");
        // In the e-mail no blanks surround the bar, and it alone becomes the blank.
        QTest::newRow("e-mail") << "E-mail" << 366 << QByteArray("a b@acme.com.br");
    }
    void separadorForaDaDiscriminacao()
    {
        QFETCH(QString, campo);
        QFETCH(int, inicio);
        QFETCH(QByteArray, esperado);
        DetalheArquivo d = detalheBase();
        if (campo == QStringLiteral("Nome do tomador"))
            d.tomador.nome = QStringLiteral("Acme | Filial");
        else if (campo == QStringLiteral("Complemento"))
            d.tomador.complemento = QStringLiteral("Sala 4 | fundos");
        else
            d.tomador.email = QStringLiteral("a|b@acme.com.br");
        // Each builder reports exactly one warning naming the field and still produces a
        // full-length record.
        for (const RegistroMontado& r : {registroDetalheRPS(d), registroDetalheNota(d, QStringLiteral("12345678"), 1)}) {
            QVERIFY2(r.ok(), qPrintable(r.problemas.value(0).mensagem));
            QCOMPARE(paraWindows1252(r.linha).size(), kTamanhoDetalhe);
            QCOMPARE(r.avisos.size(), 1);
            QCOMPARE(r.avisos.first().campo, campo);
        }
        // Positions are checked only in the RPS record, the layout that the starts in the data
        // table refer to.
        QCOMPARE(trecho(registroDetalheRPS(d).linha, inicio, esperado.size()), esperado);
    }

    void discriminacaoDosServicos()
    {
        DetalheArquivo d = detalheBase();
        // There are two lines: code 101 with a complement, and code S-7 with an 80-character
        // description and the largest amount the column holds.
        d.linhas = {{QStringLiteral("101"), QStringLiteral("Instalação"), QStringLiteral("Rack"), Dinheiro::deCentavos(123456)},
                    {QStringLiteral("S-7"), QString(80, QLatin1Char('D')), {}, Dinheiro::deCentavos(99999999)}};
        d.outrasInformacoes = QStringLiteral("ABC\r\nDEF");
        QList<ProblemaCampo> problemas;
        const QString texto = discriminacao(d, problemas);
        QVERIFY(problemas.isEmpty());
        // Each line is the code's digits zero-padded to six (S-7 gives 000007) and three blanks.
        // Then comes the description with " - " and the complement, left-justified or cut to 74,
        // then the amount in Brazilian format right-aligned in eleven, and "|".
        const QString linha1 = QStringLiteral("000101   ") + QStringLiteral("Instalação - Rack").leftJustified(74)
            + QStringLiteral("   1.234,56|");
        const QString linha2 = QStringLiteral("000007   ") + QString(74, QLatin1Char('D')) + QStringLiteral(" 999.999,99|");
        // The observations follow after one more "|", with their CRLF turned into "|", so
        // "ABC\r\nDEF" ends the text as "|ABC|DEF".
        QCOMPARE(texto, linha1 + linha2 + QStringLiteral("|ABC|DEF"));

        // Without observations no extra separator is added, and with no lines the whole text is
        // empty.
        d.outrasInformacoes.clear();
        QCOMPARE(discriminacao(d, problemas), linha1 + linha2);
        d.linhas.clear();
        QCOMPARE(discriminacao(d, problemas), QString());
    }

    void cabecalhoERodape()
    {
        const RegistroMontado cabecalho = registroCabecalho(QStringLiteral("1234567-8"), QDate(2024, 5, 1), QDate(2024, 5, 31));
        // The header holds type 1, then 001, the CCM's digits without the hyphen, both dates as
        // yyyyMMdd and two closing blanks. An empty CCM refuses the header.
        QCOMPARE(cabecalho.linha, QStringLiteral("1001123456782024050120240531  "));
        QVERIFY(!registroCabecalho({}, QDate(2024, 5, 1), QDate(2024, 5, 31)).ok());
        const RegistroMontado rodape = registroRodape(3, Dinheiro::deCentavos(30000), Dinheiro::deCentavos(1500));
        // The footer holds type 9, the first argument 3 in seven digits, then four fifteen-digit
        // cent fields (300,00, zero, 15,00, zero) and two blanks.
        QCOMPARE(rodape.linha, QStringLiteral("9") + "0000003" + "000000000030000" + QString(15, QLatin1Char('0'))
                                   + "000000000001500" + QString(15, QLatin1Char('0')) + "  ");
        // The name is the prefix RPS or NFE by mode, the start as ddMM, an A and the end as ddMM,
        // so 1 to 31 May gives 0105A3105.
        QCOMPARE(nomeArquivoNFe(ModoArquivo::LoteRPS, QDate(2024, 5, 1), QDate(2024, 5, 31)), QStringLiteral("RPS0105A3105.txt"));
        QCOMPARE(nomeArquivoNFe(ModoArquivo::Transacao, QDate(2024, 5, 1), QDate(2024, 5, 31)), QStringLiteral("NFE0105A3105.txt"));
    }

    void validacaoDoDetalhe()
    {
        DetalheArquivo d = detalheBase();
        // Problems come back in a fixed field order, not in the order the fields were spoiled
        // below.
        QVERIFY(validarDetalhe(d).isEmpty());
        // The check digits 90 instead of 95 make the CNPJ fail. The value 1.000,01 no longer
        // equals its one line of 1.000,00.
        d.tomador.cpfCnpj = QStringLiteral("12.345.678/0001-90");
        d.temEndereco = false;
        d.servicos = Dinheiro::deCentavos(100001);
        d.aliquotaISS.reset();
        QStringList campos;
        for (const ProblemaCampo& p : validarDetalhe(d))
            campos << p.campo;
        QCOMPARE(campos, QStringList({"Endereço do tomador", "CPF/CNPJ do tomador", "Alíquota do ISS", "Valor dos serviços"}));
        d = detalheBase();
        // A well-formed fourteen-digit CNPJ under person type 1 is still refused on the document
        // field.
        d.tomador.tipoPessoa = 1; // a CNPJ given as a person's document
        QCOMPARE(validarDetalhe(d).value(0).campo, QStringLiteral("CPF/CNPJ do tomador"));
    }

    // The golden files: May 2024 in each mode, byte for byte.
    void arquivoDourado_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("dourado");
        // Each mode writes its own file name, which is also the golden file's name.
        QTest::newRow("Transação") << int(ModoArquivo::Transacao) << "NFE0105A3105.txt";
        QTest::newRow("RPS - Lote") << int(ModoArquivo::LoteRPS) << "RPS0105A3105.txt";
    }
    void arquivoDourado()
    {
        QFETCH(int, modo);
        QFETCH(QString, dourado);
        TARVELUNE_OPEN_SCHEMA_DATABASE(banco);
        QVERIFY(prepararServicosRPS());
        const ModoArquivo m = ModoArquivo(modo);
        QList<qint64> transacoes{101, 102, 103};
        if (m == ModoArquivo::LoteRPS) {
            // In batch mode every transaction already has a receipt, and 103's earlier note 00003
            // is to be replaced. The transactions are then sent as 102, 101, 103, so the numbers
            // checked below follow that order.
            QVERIFY(criarRPS(1, 101, 1, 41) && criarRPS(2, 102, 3, 7) && criarRPS(3, 103, 1, 42, "00003"));
            transacoes = {102, 101, 103};
        }
        QTemporaryDir pasta;
        {
            QFile antigo(pasta.filePath(dourado)); // replaced whole by the new file
            QVERIFY(antigo.open(QIODevice::WriteOnly) && antigo.write(QByteArray(5000, 'x')) == 5000);
        }
        QStringList etapas;
        QString perguntado;
        // The first note number proposed is 4, and every step and the question are recorded.
        const ExportacaoArquivo feito =
            exportarArquivoNFe(contextoDeTeste(), pedidoDeMaio(m, pasta.path(), transacoes, 4), respondendo(true, &etapas, &perguntado));
        QVERIFY2(feito.resultado.ok(), qPrintable(feito.resultado.mensagem + feito.problemas.value(0).mensagem));
        QVERIFY(feito.aceito);
        QCOMPARE(feito.caminho, pasta.filePath(dourado));
        // The acceptance question is asked with the path of the file just written.
        QCOMPARE(perguntado, feito.caminho);
        const QByteArray esperado = lerArquivo(QFINDTESTDATA("dourados/" + dourado));
        const QByteArray gerado = lerArquivo(feito.caminho);
        // Setting TARVELUNE_GRAVAR_DOURADOS rewrites the golden file in the source tree on a
        // mismatch. The comparison below still fails in that run, and the next run checks the new
        // file.
        if (gerado != esperado && qEnvironmentVariableIsSet("TARVELUNE_GRAVAR_DOURADOS")) {
            QFile f(QStringLiteral(TARVELUNE_FONTE_TESTES "/dourados/") + dourado);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(gerado) == gerado.size());
        }
        QCOMPARE(gerado, esperado);
        // Three transactions produce five reported steps, starting with the header and ending with
        // the footer.
        QCOMPARE(etapas.first(), QStringLiteral("Gerando Registro 1 - Cabeçalho"));
        QCOMPARE(etapas.last(), QStringLiteral("Gerando Registro 9 - Rodapé. Aguarde."));
        QCOMPARE(etapas.size(), 5);

        if (m == ModoArquivo::Transacao) {
            // New electronic notes 4 and 5; transaction 103 keeps its note 7.
            QCOMPARE(contarLinhas("NotaFiscal", "NotafiscalEletronica <> 0 AND NumeroNota IN ('4', '5') "
                                                "AND TransacaoID IN (101, 102)"), 2);
            QCOMPARE(contarLinhas("NotaFiscal", "TransacaoID = 103"), 1);
            // 101 and 102 take 4 and 5 in the order sent, stored without leading zeros. 103
            // consumes no number, so 6 is next.
            QCOMPARE(feito.proximoNumero, 6);
        } else {
            // Batch mode writes the notes into the RPS rows as five digits in the order sent: 102
            // gets 00004, 101 gets 00005, and 103 gets 00006 in place of 00003. 7 is next.
            QCOMPARE(contarLinhas("RPS", "(TransacaoID = 102 AND NumeroNota = '00004') OR (TransacaoID = 101 AND "
                                         "NumeroNota = '00005') OR (TransacaoID = 103 AND NumeroNota = '00006')"), 3);
            QCOMPARE(feito.proximoNumero, 7);
        }
        // The highest NF-e number stored for unit 7 agrees with the next number the export
        // reports.
        QCOMPARE(*maiorNumeroNFe(banco.db(), 7), feito.proximoNumero - 1);
    }

    // "No" to the question undoes every change; the file stays on disk.
    void naoAceitoDesfazTudo_data()
    {
        QTest::addColumn<int>("modo");
        QTest::newRow("Transação") << int(ModoArquivo::Transacao);
        QTest::newRow("RPS - Lote") << int(ModoArquivo::LoteRPS);
    }
    void naoAceitoDesfazTudo()
    {
        QFETCH(int, modo);
        TARVELUNE_OPEN_SCHEMA_DATABASE(banco);
        QVERIFY(prepararServicosRPS());
        // 101 already carries note 00009 and 102 has none, and the refusal must leave both as they
        // are.
        QVERIFY(criarRPS(1, 101, 1, 41, "00009") && criarRPS(2, 102, 1, 42));
        // Batch mode sends the two receipts, and transaction mode sends 103, which holds the
        // fixture's note 7.
        const QList<qint64> transacoes = modo == int(ModoArquivo::LoteRPS) ? QList<qint64>{101, 102} : QList<qint64>{103};
        QTemporaryDir pasta;
        // The first number 10 is above the 9 already used, so the export reaches the question,
        // which answers no.
        const ExportacaoArquivo feito = exportarArquivoNFe(
            contextoDeTeste(), pedidoDeMaio(ModoArquivo(modo), pasta.path(), transacoes, 10), respondendo(false));
        QCOMPARE(feito.resultado.situacao, Situacao::Recusado);
        // The file is written before the question and stays; only the database changes are undone.
        QVERIFY(feito.gravado && !feito.aceito);
        QVERIFY(QFile::exists(feito.caminho));
        QCOMPARE(contarLinhas("NotaFiscal", "1 = 1"), 1);
        QCOMPARE(contarLinhas("RPS", "NumeroNota = '00009' AND TransacaoID = 101"), 1);
        QCOMPARE(contarLinhas("RPS", "NumeroNota IS NULL AND TransacaoID = 102"), 1);
        // The highest number is 9, from 101's RPS note, so RPS notes count toward the NF-e
        // maximum.
        QCOMPARE(*maiorNumeroNFe(banco.db(), 7), 9);
    }

    // Any problem refuses the whole file: each transaction's problems are
    // listed and nothing is written or numbered.
    void problemasPorTransacao()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(banco);
        QVERIFY(prepararServicosRPS());
        // Client 51 gets a CPF the export refuses, and 101 a total of 999,00 against its line of
        // 1.000,00.
        QVERIFY(executar("UPDATE Pessoa SET CpfCnpj = '12345678901' WHERE PessoaID = 51"));
        QVERIFY(executar("UPDATE Transacao SET ValorTotalServicos = 999 WHERE TransacaoID = 101"));
        // A "|" in 103's observations raises no problem, which is why 103 is absent from the
        // expected list.
        QVERIFY(executar("UPDATE Transacao SET OutrasInformacoes = 'Lote | 2' WHERE TransacaoID = 103"));
        QTemporaryDir pasta;
        // A file of an earlier export under the same name stays as it was.
        const QString anterior = pasta.filePath("NFE0105A3105.txt");
        {
            QFile f(anterior);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("anterior\r\n") == 10);
        }
        bool perguntou = false;
        AcompanhamentoExportacao a;
        // Sets the flag and answers yes, so any call to the question would show in perguntou.
        a.aceito = [&perguntou](const QString&) { return perguntou = true; };
        const ExportacaoArquivo feito =
            exportarArquivoNFe(contextoDeTeste(), pedidoDeMaio(ModoArquivo::Transacao, pasta.path(), {101, 102, 103}), a);
        QCOMPARE(feito.resultado.situacao, Situacao::Recusado);
        QList<QPair<qint64, QString>> problemas;
        for (const ProblemaArquivo& p : feito.problemas)
            problemas.append({p.transacao, p.campo});
        // Problems are listed per transaction in the order sent, each with its field.
        QCOMPARE(problemas, (QList<QPair<qint64, QString>>{{101, "Valor dos serviços"}, {102, "CPF/CNPJ do tomador"}}));
        QVERIFY(!perguntou);
        QVERIFY(!feito.gravado);
        QCOMPARE(lerArquivo(anterior), QByteArray("anterior\r\n"));
        // No other file, temporary or final, is left in the folder.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{"NFE0105A3105.txt"});
        // Nothing was numbered: only the fixture's note remains.
        QCOMPARE(contarLinhas("NotaFiscal", "1 = 1"), 1);
    }

    // The period's days are whole: a transaction stored with a time of day on
    // the last day is listed and sent. A transaction without a service line
    // is told as such; a "|" in the client's name is a warning, and the file
    // is written.
    void transacoesDoPeriodo()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(banco);
        QVERIFY(prepararServicosRPS());
        QVERIFY(criarTransacaoServico(104, 51, QDate(2024, 5, 31), 100, 5, 0));
        QVERIFY(criarLinhaServico(1041, 104, 2, 1, 100));
        // A QDateTime is bound so that the column holds a time of day wherever the engine keeps
        // one.
        QVERIFY(executar("UPDATE Transacao SET Data = ? WHERE TransacaoID = 104",
                         {QDateTime(QDate(2024, 5, 31), QTime(17, 45, 10))}));
        // Lido converts to true when the list was read.
        const Lido<QList<EntradaRPS>> lista =
            listarArquivoNFe(banco.db(), 7, ModoArquivo::Transacao, QDate(2024, 5, 1), QDate(2024, 5, 31));
        QVERIFY(lista);
        QList<qint64> listadas;
        for (const EntradaRPS& e : *lista)
            listadas << e.transacao;
        QCOMPARE(listadas, (QList<qint64>{101, 102, 103, 104}));

        // 105 has a zero total and no service line. It alone is reported, under "Serviços", while
        // 104 in the same request raises nothing.
        QVERIFY(criarTransacaoServico(105, 50, QDate(2024, 5, 15), 0, 0, 0));
        QTemporaryDir pasta;
        ExportacaoArquivo feito = exportarArquivoNFe(
            contextoDeTeste(), pedidoDeMaio(ModoArquivo::Transacao, pasta.path(), {104, 105}, 10), respondendo(true));
        QCOMPARE(feito.problemas.size(), 1);
        QCOMPARE(feito.problemas.first().transacao, qint64(105));
        QCOMPARE(feito.problemas.first().campo, QStringLiteral("Serviços"));

        QVERIFY(executar("UPDATE Pessoa SET Nome = 'José | Ávila' WHERE PessoaID = 51"));
        QList<ProblemaArquivo> avisados;
        AcompanhamentoExportacao a = respondendo(true);
        // Warnings reach the avisos callback and are also returned in feito.avisos.
        a.avisos = [&avisados](const QList<ProblemaArquivo>& avisos) { avisados = avisos; };
        feito = exportarArquivoNFe(contextoDeTeste(), pedidoDeMaio(ModoArquivo::Transacao, pasta.path(), {104}, 10), a);
        QVERIFY2(feito.resultado.ok(), qPrintable(feito.resultado.mensagem));
        QCOMPARE(avisados.size(), 1);
        QCOMPARE(avisados.first().transacao, qint64(104));
        QCOMPARE(avisados.first().campo, QStringLiteral("Nome do tomador"));
        QCOMPARE(feito.avisos, avisados);
        // Records are split at "\n", so entry 1 is the first detail after the header.
        const QList<QByteArray> linhas = lerArquivo(feito.caminho).split('\n');
        // The date as stored (an engine whose column holds no time of day keeps the day).
        const QDateTime guardada = gfNuloDataHora(banco.db().scalar(SqlStatement("SELECT Data FROM Transacao WHERE "
                                                                                 "TransacaoID = 104")));
        QCOMPARE(guardada.date(), QDate(2024, 5, 31));
        // The date and time sit at bytes 18 to 31 (mid offset 17) as yyyyMMddHHmmss.
        QCOMPARE(linhas.at(1).mid(17, 14), guardada.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1());
        // In this mode's detail record the name starts at byte 184, and the bar becomes a blank,
        // so "José | Ávila" reads "José   Ávila".
        QCOMPARE(linhas.at(1).mid(183, 12), paraWindows1252(QStringLiteral("José   Ávila")));
    }

    void pastaInvalida()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(banco);
        QVERIFY(prepararServicosRPS());
        // A folder that does not exist fails the export, and the checks below show nothing was
        // numbered.
        const ExportacaoArquivo feito = exportarArquivoNFe(
            contextoDeTeste(), pedidoDeMaio(ModoArquivo::Transacao, "/nao/existe", {101}), respondendo(true));
        QCOMPARE(feito.resultado.situacao, Situacao::Falhou);
        QCOMPARE(feito.resultado.mensagem, QStringLiteral("Caminho para gravação do arquivo invalido."));
        QCOMPARE(contarLinhas("NotaFiscal", "1 = 1"), 1);
    }

    // Another workstation sent a file first: the number it proposed is taken,
    // so this one is refused and the numbers never repeat across files.
    void numerosEntreDuasConexoes()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(banco);
        QVERIFY(prepararServicosRPS());
        // A second connection to the same database stands for another workstation.
        std::unique_ptr<Database> outra = banco.openAnother();
        QVERIFY(outra && outra->isOpen());
        QTemporaryDir pasta1, pasta2;
        // The other connection sends 101 with the default first number 1 and commits it.
        const ExportacaoArquivo primeira = exportarArquivoNFe(
            contextoDeTeste(outra.get()), pedidoDeMaio(ModoArquivo::Transacao, pasta1.path(), {101}), respondendo(true));
        QVERIFY2(primeira.resultado.ok(), qPrintable(primeira.resultado.mensagem));
        const ExportacaoArquivo segunda = exportarArquivoNFe(
            contextoDeTeste(), pedidoDeMaio(ModoArquivo::Transacao, pasta2.path(), {102}), respondendo(true));
        // This connection also proposes 1, for 102. It is refused on the note-number field and
        // told the lowest allowed is 2, and no file exists at the path it reports.
        QCOMPARE(segunda.resultado.situacao, Situacao::Recusado);
        QCOMPARE(segunda.resultado.campo, QStringLiteral("panNota"));
        QCOMPARE(segunda.resultado.mensagem, QStringLiteral("O número da Nota Fiscal deve ser maior ou igual a 2"));
        QVERIFY(!QFile::exists(segunda.caminho));
        // Proposing 2 succeeds, and 102 gets note 2.
        const ExportacaoArquivo terceira = exportarArquivoNFe(
            contextoDeTeste(), pedidoDeMaio(ModoArquivo::Transacao, pasta2.path(), {102}, 2), respondendo(true));
        QVERIFY(terceira.resultado.ok());
        QCOMPARE(contarLinhas("NotaFiscal", "NumeroNota = '2' AND TransacaoID = 102"), 1);
    }
};

// Runs the slots under a QCoreApplication without a GUI. The .moc include supplies the meta-object
// code for a Q_OBJECT class defined in this .cpp.
QTEST_GUILESS_MAIN(tst_arquivonfe)
#include "tst_arquivonfe.moc"
