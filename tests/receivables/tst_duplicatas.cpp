// The duplicata rules: the installments waiting for their duplicata, the
// duplicata number, the form's texts, the print marks, and the unified and
// avulsa duplicatas with their refusals, two workstations included.
#include "receivables/DuplicatasFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/format/AmountInWords.h"
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "receivables/duplicatas/DadosDuplicata.h"
#include "receivables/duplicatas/ParcelasDuplicata.h"
#include "receivables/duplicatas/Unificacao.h"

#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::duplicatas;
using namespace tarvelune::test;

namespace {

// Runs the query through Database::current(), not through a handle passed in. It returns the first
// column of the first row, or a null QVariant when there is no row.
QVariant coluna(const QString& consulta, const QVariantList& valores = {})
{
    Rows r = Database::current()->query(SqlStatement(consulta, valores));
    return r.next() ? r.value(0) : QVariant();
}

// Returns the text of the first pair labelled `rotulo`. A missing label yields <ausente>, which
// differs from an empty text, so a test can tell a blank field from an absent one.
QString texto(const QList<QPair<QString, QString>>& textos, const QString& rotulo)
{
    for (const auto& t : textos)
        if (t.first == rotulo)
            return t.second;
    return QStringLiteral("<ausente>");
}

// Three installments of note 000045 to Ana (due in April, May, June), one of
// note 000046 to Bruno, one already printed, one of a cancelled note and one
// of another unit.
bool prepararParcelas()
{
    // Transaction 102 has the cancelled note and transaction 103 belongs to unit -2. Installment 7
    // is stamped as printed with 000046-2, which leaves only identifiers 2, 1, 3 and 4 unprinted
    // in unit 7. Three installments of 411,52 make the note total of 1234,56.
    return prepararDuplicatas() && vendaComNota(100, 50, "000045", 1234.56) && vendaComNota(101, 51, "000046", 99.9)
        && vendaComNota(102, 51, "000047", 10, 7, true) && vendaComNota(103, 51, "000048", 10, -2)
        && parcela(1, 100, 50, 2, 411.52, QDate(2024, 5, 10)) && parcela(2, 100, 50, 1, 411.52, QDate(2024, 4, 10))
        && parcela(3, 100, 50, 3, 411.52, QDate(2024, 6, 10)) && parcela(4, 101, 51, 1, 99.9, QDate(2024, 4, 1))
        && parcela(5, 102, 51, 1, 10, QDate(2024, 4, 1)) && parcela(6, 103, 51, 1, 10, QDate(2024, 4, 1), -2)
        && parcela(7, 101, 51, 2, 0, QDate(2024, 5, 1))
        && executar("UPDATE Lancamento SET DataImpressao = ?, NumeroDocumento = '000046-2' WHERE LancamentoID = 7",
                    {QDate(2024, 3, 5)});
}

// Builds a unified request of party `pessoa` with cost centre 1, issued 10 March 2024, replacing
// the given lancamentos. Avulsa tests reuse it after changing modo and filling the avulsa number
// and value.
NovaDuplicata unificar(qint64 pessoa, const QList<qint64>& substituidas, const QDate& vencimento = QDate(2024, 4, 30))
{
    NovaDuplicata n;
    n.modo = ModoDuplicata::Unificada;
    n.centroCusto = 1;
    n.pessoa = pessoa;
    n.emissao = QDate(2024, 3, 10);
    n.vencimento = vencimento;
    n.substituidas = substituidas;
    return n;
}

} // namespace

// Qt test cases for the duplicata rules. Each case opens its own schema database and fills it
// through the fixture helpers.
class TestDuplicatas : public QObject {
    Q_OBJECT

private slots:
    // Unlike the bank tests, no windows are registered, because these cases call the rules
    // directly.
    void init() { prepararSessaoCadastros(); }

    // Lists unit 7's unprinted installments and checks their order and fields. It then checks the
    // fixed-width list line that linhaParcela builds from the second installment.
    void parcelasNaoImpressasDaUnidade()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararParcelas());
        const auto lidas = parcelasNaoImpressas(db.db(), 7);
        QVERIFY2(lidas.ok(), qPrintable(lidas.erro()));
        // Ana's by due date, then Bruno's; no printed, cancelled-note or other-unit installment.
        QList<qint64> ids;
        for (const ParcelaDuplicata& p : *lidas)
            ids << p.lancamentoId;
        // Identifiers 2, 1 and 3 are installments 1, 2 and 3, due in April, May and June, so the
        // order follows the due date rather than the identifier.
        QCOMPARE(ids, (QList<qint64>{2, 1, 3, 4}));
        const ParcelaDuplicata& p = lidas->at(1);
        QCOMPARE(p.numeroNota, QStringLiteral("000045"));
        QCOMPARE(p.parcela, 2);
        // The installment of 411,52 is 41152 centavos.
        QCOMPARE(p.valor, Dinheiro::deCentavos(41152));
        const QString linha = linhaParcela(p);
        // The line has 105 characters: 12 for the note, 43 for the name, 16 for the due date, 4
        // for the installment and 30 for the value.
        QCOMPARE(linha.size(), 12 + 43 + 16 + 4 + 30);
        QCOMPARE(linha.left(12), QStringLiteral("000045      "));
        QCOMPARE(linha.mid(12, 43).trimmed(), QStringLiteral("Ana Souza"));
        QCOMPARE(linha.mid(55, 16), QStringLiteral("10/05/2024      "));
        QCOMPARE(linha.mid(71, 4), QStringLiteral("2   "));
        // Only the first 18 characters of the 30-character value column are compared, and the
        // value is right-aligned within them.
        QCOMPARE(linha.mid(75, 18), QStringLiteral("411,52").rightJustified(18));
        // The note number and the installment number are joined with a hyphen: 000123 and 2 give
        // 000123-2.
        QCOMPARE(numeroDuplicata(QStringLiteral("000123"), 2), QStringLiteral("000123-2"));
    }

    // Builds one row per label of the printed form for installment 1, which is installment 2 of
    // note 000045, plus three rows for installment 4 of party 51.
    void formularioCampoACampo_data()
    {
        QTest::addColumn<qint64>("lancamento");
        QTest::addColumn<QString>("rotulo");
        QTest::addColumn<QString>("esperado");
        // For this amount the words take 53 characters. They are followed by 149 " *" pairs and a
        // final space, 352 characters in all.
        const QString extenso = QStringLiteral("QUATROCENTOS E ONZE REAIS E CINQUENTA E DOIS CENTAVOS")
                                + QStringLiteral(" *").repeated(149) + QLatin1Char(' ');
        // The company block comes from party 7 and its single address, with the city's DDD 11 in
        // brackets. The client block comes from party 50's commercial address in Belo Horizonte,
        // and the billing line comes from its type-3 address. A natural person's document prints
        // as CPF, and lblDuplicatasUnificadas is empty for an installment.
        const QList<std::tuple<const char*, const char*>> ana = {
            {"lblEmpresa", "Tarvelune Comércio Ltda"},
            {"lblEnderecoX", "Praça da Sé, 100 - Sala 5 - Sé - São Paulo - SP"},
            {"lblFoneX", "Fone/Fax: (11) 3333-0000"},
            {"lblEndereco", "Praça da Sé, 100 - Sala 5 - Sé - Fone/Fax: (11) 3333-0000"},
            {"lblMunicipio", "MUNICÍPIO DE SÃO PAULO"},
            {"lblEstado", "ESTADO DE SÃO PAULO"},
            {"lblCnpj", "CNPJ: 11.222.333/0001-81"},
            {"lblInscricao", "Inscrição Estadual: 110.042.490.114"},
            {"lblDataEmissao", "DATA DA EMISSÃO: 10/03/2024"},
            {"lblMes", "Mês de Março de 2024"},
            {"lblFatura", "000045-2"},
            {"lblValor", "411,52"},
            {"lblParcela", "2"},
            {"lblVencimento", "10/05/2024"},
            {"lblNumeroNota", "Nota Fiscal: 000045"},
            {"lblDataNota", "Emissão: 02/03/2024"},
            {"lblValorNota", "Valor Total: 1.234,56"},
            {"lblNomeCliente", "Nome do Sacado: Ana Souza"},
            {"lblEnderecoCliente", "Endereco: Rua das Flores, 12 - Savassi"},
            {"lblMunicipioCliente", "Município: Belo Horizonte"},
            {"lblEstadoCliente", "Estado: Minas Gerais"},
            {"lblCepCliente", "CEP: 30112-000"},
            {"lblEnderecoCobranca", "Endereço p/ Cobrança: Avenida Brasil, 900 - Bloco B - Sé - São Paulo - SP - CEP: 01002-000"},
            {"lblPracaPagamento", "Praça do Pagamento: Belo Horizonte - MG"},
            {"lblBairro", "Bairro: Savassi"},
            {"lblCnpjCliente", "CPF: 111.444.777-35"},
            {"lblInscricaoCliente", "Inscrição Estadual: Isento"},
            {"lblEmpresaX", "Tarvelune Comércio Ltda"},
            {"lblDuplicatasUnificadas", ""},
        };
        // Each row name carries its label, so a failing field is named in the output. The texts
        // are decoded as UTF-8 to keep their accents.
        for (const auto& [rotulo, esperado] : ana)
            QTest::addRow("Ana %s", rotulo) << qint64(1) << QString::fromLatin1(rotulo) << QString::fromUtf8(esperado);
        // The amount-in-words row is added separately because its text is built at run time.
        QTest::addRow("Ana lblValorExtenso") << qint64(1) << QStringLiteral("lblValorExtenso") << extenso;
        // Bruno: a legal person without a billing address.
        QTest::addRow("Bruno CNPJ") << qint64(4) << QStringLiteral("lblCnpjCliente") << QStringLiteral("CNPJ: 11.444.777/0001-61");
        QTest::addRow("Bruno sem cobrança") << qint64(4) << QStringLiteral("lblEnderecoCobranca") << QString();
        QTest::addRow("Bruno fatura") << qint64(4) << QStringLiteral("lblFatura") << QStringLiteral("000046-1");
    }

    // Loads the form data of the row's lancamento for unit 7 on 10 March 2024 and compares one
    // label. The result wraps an optional, hence the ok() check, then has_value(), then the double
    // dereference.
    void formularioCampoACampo()
    {
        QFETCH(qint64, lancamento);
        QFETCH(QString, rotulo);
        QFETCH(QString, esperado);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararParcelas());
        const auto dados = dadosDaParcela(db.db(), lancamento, 7, QDate(2024, 3, 10));
        QVERIFY2(dados.ok(), qPrintable(dados.erro()));
        QVERIFY(dados->has_value());
        QCOMPARE(texto(textosDuplicata(**dados), rotulo), esperado);
    }

    // Words and figures come from one value, whatever the amount.
    void extensoIgualAoValor_data()
    {
        // The amounts range from one centavo to 1.234.567,89, and include exactly 1.000.000,00.
        QTest::addColumn<qint64>("centavos");
        QTest::newRow("um centavo") << qint64(1);
        QTest::newRow("um real") << qint64(100);
        QTest::newRow("milhão") << qint64(100000000);
        QTest::newRow("quebrado") << qint64(123456789);
    }

    // Uses a default DadosDuplicata with only the value set. The figures must equal formatar, and
    // the words must begin with gfValorExtenso in capitals followed by the first padding pair.
    void extensoIgualAoValor()
    {
        QFETCH(qint64, centavos);
        DadosDuplicata d;
        d.valor = Dinheiro::deCentavos(centavos);
        const auto textos = textosDuplicata(d);
        QCOMPARE(texto(textos, QStringLiteral("lblValor")), d.valor.formatar());
        QVERIFY(texto(textos, QStringLiteral("lblValorExtenso")).startsWith(gfValorExtenso(d.valor).toUpper() + QStringLiteral(" * *")));
    }

    // Checks that marking needs write permission and that marking stamps both the document number
    // and the working date. It then checks that a second workstation's marking keeps an earlier
    // mark and reports it.
    void marcasDeImpressao()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararParcelas());
        // Read only: nothing marked.
        QCOMPARE(marcarImpressas(contextoDeTeste(nullptr, 7, PermissaoTela::Leitura), {1}).resultado.situacao,
                 Situacao::SemPermissao);
        QVERIFY(coluna("SELECT DataImpressao FROM Lancamento WHERE LancamentoID = 1").isNull());

        // The default test context dates the marks 10 March 2024. Installments 1 and 4 receive
        // their numbers 000045-2 and 000046-1.
        const MarcacaoImpressao feita = marcarImpressas(contextoDeTeste(), {1, 4});
        QVERIFY2(feita.resultado.ok(), qPrintable(feita.resultado.detalhe));
        QVERIFY(feita.jaImpressas.isEmpty());
        QCOMPARE(coluna("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = 1").toString(), QStringLiteral("000045-2"));
        QCOMPARE(gfNuloData(coluna("SELECT DataImpressao FROM Lancamento WHERE LancamentoID = 1")), QDate(2024, 3, 10));
        QCOMPARE(coluna("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = 4").toString(), QStringLiteral("000046-1"));
        const auto lidas = parcelasNaoImpressas(db.db(), 7);
        // Of the four unprinted installments, only 2 and 3 remain.
        QCOMPARE(lidas->size(), 2);

        // Another workstation printed installment 1 too: its mark stays the first one.
        std::unique_ptr<Database> outra = db.openAnother();
        QVERIFY(outra);
        ContextoOperacao segunda = contextoDeTeste(outra.get());
        segunda.data = QDate(2024, 3, 11);
        // Installment 1 is already marked, so it is reported by its number while installment 2
        // gets the new date. The call as a whole still succeeds.
        const MarcacaoImpressao repetida = marcarImpressas(segunda, {1, 2});
        QVERIFY(repetida.resultado.ok());
        QCOMPARE(repetida.jaImpressas, QStringList{QStringLiteral("000045-2")});
        QCOMPARE(gfNuloData(coluna("SELECT DataImpressao FROM Lancamento WHERE LancamentoID = 1")), QDate(2024, 3, 10));
        QCOMPARE(gfNuloData(coluna("SELECT DataImpressao FROM Lancamento WHERE LancamentoID = 2")), QDate(2024, 3, 11));
    }

    // Unifies three open duplicatas of party 50 into one. Preparation predicts the identifier, the
    // number and the texts without writing anything. gravarDuplicata then writes the new row and
    // retires the three it replaces.
    void unificadaPelaSomaExata()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararDuplicatas());
        QVERIFY(duplicataImpressa(20, 50, "000010-1", 100.00, QDate(2024, 4, 1)));
        QVERIFY(duplicataImpressa(21, 50, "000010-2", 250.50, QDate(2024, 5, 1)));
        // Row 22, in situation 3, is still listed as open. Row 24, in situation 6, and row 23, of
        // party 51, are left out.
        QVERIFY(duplicataImpressa(22, 50, "12", 0.01, QDate(2024, 3, 1), 3));
        QVERIFY(duplicataImpressa(23, 51, "000011-1", 7.00, QDate(2024, 4, 1)));
        QVERIFY(duplicataImpressa(24, 50, "000012-1", 8.00, QDate(2024, 4, 1), 6));

        const auto abertas = duplicatasAbertas(db.db(), 50, 7);
        QVERIFY(abertas.ok());
        QCOMPARE(abertas->size(), 3);
        // The earliest due date comes first, and row 22 is due 1 March 2024.
        QCOMPARE(abertas->at(0).lancamentoId, 22);
        // The typed number 12 is shown in the list as 00012.
        QCOMPARE(numeroNaLista(abertas->at(0).numeroDocumento), QStringLiteral("00012"));
        // 100,00 + 250,50 + 0,01 = 350,51, which is 35051 centavos.
        QCOMPARE(somaDuplicatas(*abertas), Dinheiro::deCentavos(35051));

        // The new duplicata is due 9 March, one day before the working date of 10 March.
        const NovaDuplicata pedido = unificar(50, {20, 21, 22}, QDate(2024, 3, 9));
        const PreparoDuplicata preparo = prepararDuplicata(db.db(), pedido, 7, QDate(2024, 3, 10));
        QVERIFY2(preparo.resultado.ok(), qPrintable(preparo.resultado.mensagem));
        const DuplicataPreparada& p = preparo.duplicata;
        // The predicted identifier here is 24 + 1 = 25. The number pads it to five digits and adds
        // the suffix "- U".
        QCOMPARE(p.lancamentoId, 25);
        QCOMPARE(p.numeroDocumento, QStringLiteral("00025- U"));
        QCOMPARE(p.valor, Dinheiro::deCentavos(35051));
        const auto textos = textosDuplicata(p.dados);
        QCOMPARE(texto(textos, "lblFatura"), QStringLiteral("00025- U"));
        QCOMPARE(texto(textos, "lblValor"), QStringLiteral("350,51"));
        QCOMPARE(texto(textos, "lblValorNota"), QStringLiteral("Valor Total: 350,51"));
        QCOMPARE(texto(textos, "lblParcela"), QStringLiteral("1"));
        // A unified duplicata has no note, so the note label is empty, the note date shows the
        // issue date, and the note value repeats the sum.
        QCOMPARE(texto(textos, "lblNumeroNota"), QString());
        QCOMPARE(texto(textos, "lblDataNota"), QStringLiteral("Emissão: 10/03/2024"));
        // The replaced numbers appear in the same due-date order as the open list, joined by "; ".
        QCOMPARE(texto(textos, "lblDuplicatasUnificadas"),
                 QStringLiteral("Duplicatas Unificadas: 00012; 000010-1; 000010-2"));
        // Nothing is written before the print is confirmed.
        QCOMPARE(coluna("SELECT COUNT(*) FROM Lancamento").toInt(), 5);

        const Resultado gravado = gravarDuplicata(contextoDeTeste(), pedido, p);
        QVERIFY2(gravado.ok(), qPrintable(gravado.mensagem + gravado.detalhe));
        QCOMPARE(gravado.id, 25);
        Rows r = db.db().query(SqlStatement(
            "SELECT SituacaoID, SensoLancamentoID, TipoLancamentoID, PessoaID, Descricao, NumeroDocumento, DataEmissao, "
            "DataVencimento, ValorOriginal, TransacaoID, NotaFiscalID, CentroCustoID, UsuarioInclusao, DataInclusao "
            "FROM Lancamento WHERE LancamentoID = 25"));
        QVERIFY(r.next());
        QCOMPARE(gfNuloInteiro(r.value("SituacaoID")), 3); // due before the working date
        QCOMPARE(gfNuloInteiro(r.value("SensoLancamentoID")), 1);
        QCOMPARE(gfNuloInteiro(r.value("TipoLancamentoID")), 1);
        QCOMPARE(gfNuloInteiro(r.value("PessoaID")), 50);
        QCOMPARE(r.value("Descricao").toString(), QStringLiteral("Valor ref. a Duplicata n.º 00025 Unificada - Ana Souza"));
        QCOMPARE(r.value("NumeroDocumento").toString(), QStringLiteral("00025- U"));
        QCOMPARE(Dinheiro::deVariant(r.value("ValorOriginal")), Dinheiro::deCentavos(35051));
        // The unified row links to no transaction and no note.
        QVERIFY(r.value("TransacaoID").isNull());
        QVERIFY(r.value("NotaFiscalID").isNull());
        // The default test context writes as user 2.
        QCOMPARE(gfNuloInteiro(r.value("UsuarioInclusao")), 2);
        QCOMPARE(gfNuloData(r.value("DataInclusao")), QDate(2024, 3, 10));
        // The three replaced duplicatas move to situation 12, which the refusals test reports as
        // already unified.
        QCOMPARE(coluna("SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 12").toInt(), 3);
        QCOMPARE(duplicatasAbertas(db.db(), 50, 7)->size(), 1); // the unified one
    }

    // Each list of replaced duplicatas breaks one rule, and the message names the offending
    // duplicata by its document number.
    void recusas_data()
    {
        QTest::addColumn<QList<qint64>>("substituidas");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("outro cliente") << QList<qint64>{20, 23} << QStringLiteral("A duplicata 000011-1 não é do cliente escolhido.");
        QTest::newRow("já unificada") << QList<qint64>{20, 25} << QStringLiteral("A duplicata 000013-1 já foi unificada.");
        QTest::newRow("baixada") << QList<qint64>{24, 20} << QStringLiteral("A duplicata 000012-1 já foi baixada.");
        // An empty selection is refused with its own message.
        QTest::newRow("nenhuma") << QList<qint64>{} << QStringLiteral("Nenhuma duplicata foi selecionada na lista.");
    }

    // Prepares and then writes anyway, and both steps must refuse. The four rows stay unchanged,
    // and duplicata 20 remains in situation 5.
    void recusas()
    {
        QFETCH(QList<qint64>, substituidas);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararDuplicatas());
        QVERIFY(duplicataImpressa(20, 50, "000010-1", 100.00, QDate(2024, 4, 1)));
        QVERIFY(duplicataImpressa(23, 51, "000011-1", 7.00, QDate(2024, 4, 1)));
        QVERIFY(duplicataImpressa(24, 50, "000012-1", 8.00, QDate(2024, 4, 1), 6));
        QVERIFY(duplicataImpressa(25, 50, "000013-1", 9.00, QDate(2024, 4, 1), 12));
        const NovaDuplicata pedido = unificar(50, substituidas);
        const PreparoDuplicata preparo = prepararDuplicata(db.db(), pedido, 7, QDate(2024, 3, 10));
        QCOMPARE(preparo.resultado.situacao, Situacao::Recusado);
        QCOMPARE(preparo.resultado.mensagem, mensagem);
        // Written anyway (a window that skipped the check): refused just the same.
        DuplicataPreparada p;
        // Identifier 26 is past the highest row, 25, so the refusal can only come from the
        // replaced duplicatas.
        p.lancamentoId = 26;
        p.numeroDocumento = QStringLiteral("00026- U");
        const Resultado gravado = gravarDuplicata(contextoDeTeste(), pedido, p);
        QCOMPARE(gravado.situacao, Situacao::Recusado);
        QCOMPARE(coluna("SELECT COUNT(*) FROM Lancamento").toInt(), 4);
        QCOMPARE(coluna("SELECT SituacaoID FROM Lancamento WHERE LancamentoID = 20").toInt(), 5);
    }

    // Two workstations print a unified duplicata of the same duplicatas: the
    // second is told, and nothing is written twice.
    void duasEstacoesUnificamAMesma()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararDuplicatas());
        QVERIFY(duplicataImpressa(20, 50, "000010-1", 100.00, QDate(2024, 4, 1)));
        QVERIFY(duplicataImpressa(21, 50, "000010-2", 250.50, QDate(2024, 5, 1)));
        std::unique_ptr<Database> outra = db.openAnother();
        QVERIFY(outra);
        const NovaDuplicata pedido = unificar(50, {20, 21});
        const PreparoDuplicata aqui = prepararDuplicata(db.db(), pedido, 7, QDate(2024, 3, 10));
        // Neither connection has written yet, so both predict the same identifier.
        const PreparoDuplicata la = prepararDuplicata(*outra, pedido, 7, QDate(2024, 3, 10));
        QVERIFY(aqui.resultado.ok() && la.resultado.ok());
        QCOMPARE(aqui.duplicata.lancamentoId, la.duplicata.lancamentoId);
        QVERIFY(gravarDuplicata(contextoDeTeste(), pedido, aqui.duplicata).ok());
        // The second write finds duplicata 20 already unified and refuses, so the table ends with
        // 2 + 1 = 3 rows.
        const Resultado segunda = gravarDuplicata(contextoDeTeste(outra.get()), pedido, la.duplicata);
        QCOMPARE(segunda.situacao, Situacao::Recusado);
        QCOMPARE(segunda.mensagem, QStringLiteral("A duplicata 000010-1 já foi unificada."));
        QCOMPARE(coluna("SELECT COUNT(*) FROM Lancamento").toInt(), 3);

        // Two avulsas printed at once, each with its typed number: both are
        // written, the second under the next free identifier.
        NovaDuplicata avulsa = unificar(50, {});
        avulsa.modo = ModoDuplicata::Avulsa;
        avulsa.numeroAvulsa = QStringLiteral("77");
        avulsa.valorAvulsa = Dinheiro::deCentavos(1000);
        const PreparoDuplicata a1 = prepararDuplicata(db.db(), avulsa, 7, QDate(2024, 3, 10));
        // The avulsa number comes from the typed 77, not from the identifier, so both rows carry
        // 00077- A even though their identifiers differ.
        const PreparoDuplicata a2 = prepararDuplicata(*outra, avulsa, 7, QDate(2024, 3, 10));
        QVERIFY(gravarDuplicata(contextoDeTeste(outra.get()), avulsa, a2.duplicata).ok());
        QVERIFY(gravarDuplicata(contextoDeTeste(), avulsa, a1.duplicata).ok());
        QCOMPARE(coluna("SELECT COUNT(*) FROM Lancamento WHERE NumeroDocumento = '00077- A'").toInt(), 2);
    }

    // A duplicata confirmed after its print while other entries were written
    // meanwhile: written with the number printed (under the predicted
    // identifier while free); refused only when a unified duplicata of the
    // same number was written first.
    void confirmadaDepoisDeOutrosLancamentos_data()
    {
        QTest::addColumn<bool>("avulsa");
        QTest::addColumn<QString>("meioTempo"); // written between the print and the confirmation
        QTest::addColumn<bool>("gravada");
        QTest::addColumn<int>("identificador"); // of the duplicata written
        // A sale installment of party 51 inserted at a chosen identifier, between the print and
        // the confirmation.
        const QString parcela = QStringLiteral("INSERT INTO Lancamento (LancamentoID, SituacaoID, SensoLancamentoID, "
                                               "PessoaID, ValorOriginal, ValorOriginalSaldo, UnidadeOperacionalID) "
                                               "VALUES (%1, 5, 1, 51, 10, 10, 7)");
        // Taking 22, the predicted identifier, pushes the duplicata to 23, while its printed
        // number 00022- U is kept.
        QTest::newRow("unificada, uma parcela de venda com o identificador previsto")
            << false << parcela.arg(22) << true << 23;
        // Row 40 leaves 22 free, so the duplicata keeps its predicted identifier.
        QTest::newRow("unificada, uma parcela de identificador maior") << false << parcela.arg(40) << true << 22;
        // An avulsa moves to 23 in the same way, and its number still comes from the typed 77.
        QTest::newRow("avulsa, uma parcela com o identificador previsto") << true << parcela.arg(22) << true << 23;
        // A unified row already carrying 00022- U makes the printed number unusable, so the write
        // is refused and the identifier column is not checked.
        QTest::newRow("unificada, outra unificada do mesmo número")
            << false
            << QStringLiteral("INSERT INTO Lancamento (LancamentoID, SituacaoID, SensoLancamentoID, PessoaID, "
                              "ValorOriginal, NumeroDocumento, UnidadeOperacionalID) VALUES (22, 5, 1, 50, 5, "
                              "'00022- U', 7)")
            << false << 0;
    }
    // Prepares at the predicted identifier, runs the row's intervening insert, then confirms. It
    // checks the outcome, the identifier written, the stored number and description against what
    // was printed, and how many duplicatas were retired.
    void confirmadaDepoisDeOutrosLancamentos()
    {
        QFETCH(bool, avulsa);
        QFETCH(QString, meioTempo);
        QFETCH(bool, gravada);
        QFETCH(int, identificador);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararDuplicatas());
        QVERIFY(duplicataImpressa(20, 50, "000010-1", 100.00, QDate(2024, 4, 1)));
        QVERIFY(duplicataImpressa(21, 50, "000010-2", 250.50, QDate(2024, 5, 1)));
        NovaDuplicata pedido = unificar(50, avulsa ? QList<qint64>{} : QList<qint64>{20, 21});
        if (avulsa) {
            pedido.modo = ModoDuplicata::Avulsa;
            pedido.numeroAvulsa = QStringLiteral("77");
            pedido.valorAvulsa = Dinheiro::deCentavos(1000);
        }
        const PreparoDuplicata preparo = prepararDuplicata(db.db(), pedido, 7, QDate(2024, 3, 10));
        QVERIFY(preparo.resultado.ok());
        // Rows 20 and 21 exist, so 22 is predicted.
        QCOMPARE(preparo.duplicata.lancamentoId, 22);
        QVERIFY(executar(meioTempo));
        const Resultado r = gravarDuplicata(contextoDeTeste(), pedido, preparo.duplicata);
        QCOMPARE(r.ok(), gravada);
        const QString numero = avulsa ? QStringLiteral("00077- A") : QStringLiteral("00022- U");
        if (!gravada) {
            QCOMPARE(r.situacao, Situacao::Recusado);
            QCOMPARE(r.mensagem, QStringLiteral("O número 00022- U foi usado por outra estação de trabalho. "
                                                "Imprima a duplicata novamente."));
            // A refused unified write retires none of the duplicatas it would have replaced.
            QCOMPARE(coluna("SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 12").toInt(), 0);
            return;
        }
        QCOMPARE(r.id, qint64(identificador));
        QCOMPARE(coluna(QStringLiteral("SELECT NumeroDocumento FROM Lancamento WHERE LancamentoID = %1")
                            .arg(identificador))
                     .toString(),
                 numero);
        QCOMPARE(coluna(QStringLiteral("SELECT Descricao FROM Lancamento WHERE LancamentoID = %1").arg(identificador))
                     .toString(),
                 preparo.duplicata.descricao);
        // A unified write retires its two duplicatas, while an avulsa replaces none.
        QCOMPARE(coluna("SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 12").toInt(), avulsa ? 0 : 2);
    }

    // Prepares and writes an avulsa of 1.234,56 for party 51 and checks its number, texts and open
    // situation. It then shows that a missing value is refused on txtValorDuplicata and that a
    // read-only context cannot write.
    void avulsa()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararDuplicatas());
        NovaDuplicata pedido = unificar(51, {}, QDate(2024, 3, 10));
        pedido.modo = ModoDuplicata::Avulsa;
        pedido.numeroAvulsa = QStringLiteral("77");
        pedido.valorAvulsa = Dinheiro::deCentavos(123456);
        const PreparoDuplicata preparo = prepararDuplicata(db.db(), pedido, 7, QDate(2024, 3, 10));
        QVERIFY2(preparo.resultado.ok(), qPrintable(preparo.resultado.mensagem));
        // The typed 77 is padded to five digits and given the suffix "- A".
        QCOMPARE(preparo.duplicata.numeroDocumento, QStringLiteral("00077- A"));
        const auto textos = textosDuplicata(preparo.duplicata.dados);
        QCOMPARE(texto(textos, "lblDuplicatasUnificadas"), QString());
        QCOMPARE(texto(textos, "lblValor"), QStringLiteral("1.234,56"));
        QVERIFY(texto(textos, "lblValorExtenso").startsWith(QStringLiteral("UM MIL E DUZENTOS E TRINTA E QUATRO REAIS")));
        QVERIFY(gravarDuplicata(contextoDeTeste(), pedido, preparo.duplicata).ok());
        // Due on the working date itself, the avulsa is written in situation 5, unlike the unified
        // one due the day before, which went to situation 3.
        QCOMPARE(coluna("SELECT SituacaoID FROM Lancamento WHERE NumeroDocumento = '00077- A'").toInt(), 5);
        QCOMPARE(coluna("SELECT COUNT(*) FROM Lancamento WHERE SituacaoID = 12").toInt(), 0);

        NovaDuplicata semValor = pedido;
        // A default Dinheiro counts as no value, and the refusal names the value field.
        semValor.valorAvulsa = Dinheiro();
        QCOMPARE(prepararDuplicata(db.db(), semValor, 7, QDate(2024, 3, 10)).resultado.campo,
                 QStringLiteral("txtValorDuplicata"));
        // Read permission cannot write, even with a valid prepared duplicata.
        QCOMPARE(gravarDuplicata(contextoDeTeste(nullptr, 7, PermissaoTela::Leitura), pedido, preparo.duplicata).situacao,
                 Situacao::SemPermissao);
    }
};

// Generates main, which runs every private slot of TestDuplicatas and calls init before each one.
QTEST_MAIN(TestDuplicatas)
#include "tst_duplicatas.moc"
