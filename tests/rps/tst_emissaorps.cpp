// RPS receipts: the kinds a company offers, the list of a period in both
// modes, the numbering (per kind and unit, refused when another connection
// took a number first) and the rows of the printed receipt.
#include "RpsFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "platform/db/Database.h"
#include "rps/emissao/EmissaoRPS.h"
#include "rps/emissao/RelatorioRPS.h"
#include "rps/numeros/NumeroNota.h"

#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::rps;
using namespace tarvelune::test;

namespace {

// Keeps the transaction ids in the list's order.
QList<qint64> transacoesDe(const QList<EntradaRPS>& entradas)
{
    QList<qint64> ids;
    for (const EntradaRPS& e : entradas)
        ids << e.transacao;
    return ids;
}

// Lists the May 2024 transactions of unit 7 of the given kind that have no receipt yet; false
// selects those not issued.
QList<qint64> naoEmitidos(Database& banco, TipoRPS tipo = TipoRPS::Servicos)
{
    return transacoesDe(*listarTransacoesRPS(banco, 7, false, tipo, QDate(2024, 5, 1), QDate(2024, 5, 31)));
}

// Returns every receipt as its transaction and number, lowest number first.
QList<QPair<qint64, qint64>> recibos(Database& banco)
{
    QList<QPair<qint64, qint64>> r;
    Rows rows = banco.query(SqlStatement("SELECT TransacaoID, NumeroRPS FROM RPS ORDER BY NumeroRPS"));
    while (rows.next())
        r.append({rows.value(0).toLongLong(), rows.value(1).toLongLong()});
    return r;
}

} // namespace

class tst_emissaorps : public QObject {
    Q_OBJECT

private slots:
    void tiposDaEmpresa_data()
    {
        QTest::addColumn<QString>("tipoEmpresa");
        QTest::addColumn<bool>("unificada");
        // In these rows no kind is enabled without 3 in the company type. With 3, services or
        // mixed is enabled according to unificada, and coupons are added when 4 is also present,
        // so 124 enables nothing.
        QTest::addColumn<QString>("habilitados"); // S services, M mixed, C coupons
        QTest::newRow("sem serviços") << "124" << false << "";
        QTest::newRow("serviços") << "3" << false << "S";
        QTest::newRow("serviços e balcão") << "134" << false << "SC";
        QTest::newRow("notas unificadas") << "23" << true << "M";
        QTest::newRow("unificadas e balcão") << "34" << true << "MC";
    }
    void tiposDaEmpresa()
    {
        QFETCH(QString, tipoEmpresa);
        QFETCH(bool, unificada);
        QFETCH(QString, habilitados);
        const TiposHabilitados t = tiposHabilitados(tipoEmpresa, unificada);
        QString obtidos;
        if (t.servicos) obtidos += 'S';
        if (t.mista) obtidos += 'M';
        if (t.cupom) obtidos += 'C';
        QCOMPARE(obtidos, habilitados);
        // primeiro() has a value exactly when at least one kind is enabled.
        QCOMPARE(t.primeiro().has_value(), !habilitados.isEmpty());
    }

    void numeroFormatado()
    {
        // The mask 00000 zero-pads to five digits, a longer number is not cut, and an empty mask
        // gives the plain number. lerNumeroNota reads leading zeros but gives no number for an
        // empty text.
        QCOMPARE(formatarNumeroNota(1, "00000"), QStringLiteral("00001"));
        QCOMPARE(formatarNumeroNota(123456, "00000"), QStringLiteral("123456"));
        QCOMPARE(formatarNumeroNota(7, {}), QStringLiteral("7"));
        QCOMPARE(lerNumeroNota("00042"), std::optional<qint64>(42));
        QCOMPARE(lerNumeroNota(""), std::nullopt);
    }

    // Three checked transactions from 41 get 41, 42 and 43; they leave the
    // list of transactions without a receipt and appear, highest first, in
    // the list of issued ones.
    void geracaoNumerada()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(banco);
        QVERIFY(prepararServicosRPS());
        // 104 is a manual note, 105 is kind 3 with no line, and 106 falls in June, so none of them
        // is among the unissued service transactions.
        QVERIFY(criarTransacaoServico(104, 51, QDate(2024, 5, 21), 10, 0, 0) && criarLinhaServico(1041, 104, 1, 1, 10));
        QVERIFY(executar("UPDATE Transacao SET NotaFiscalManual = 1 WHERE TransacaoID = 104"));
        QVERIFY(criarTransacaoServico(105, 51, QDate(2024, 5, 22), 10, 0, 0, {}, 3));
        QVERIFY(criarTransacaoServico(106, 51, QDate(2024, 6, 1), 10, 0, 0));
        // With no receipt yet, the next service number is 1.
        QCOMPARE(*proximoNumeroRPS(banco.db(), 7, TipoRPS::Servicos), 1);
        QCOMPARE(naoEmitidos(banco.db()), (QList<qint64>{101, 102, 103}));
        // Transaction 105, of kind 3, is listed only under Mista.
        QCOMPARE(naoEmitidos(banco.db(), TipoRPS::Mista), (QList<qint64>{105}));

        // Numbers go in the order passed: from 41, 102 gets 41, 101 gets 42 and 103 gets 43, and
        // 44 is next.
        const GeracaoRPS feita = gerarRPS(contextoDeTeste(), TipoRPS::Servicos, 41, {102, 101, 103});
        QVERIFY2(feita.resultado.ok(), qPrintable(feita.resultado.mensagem));
        QCOMPARE(feita.proximo, 44);
        QCOMPARE(recibos(banco.db()), (QList<QPair<qint64, qint64>>{{102, 41}, {101, 42}, {103, 43}}));
        QCOMPARE(*proximoNumeroRPS(banco.db(), 7, TipoRPS::Servicos), 44);
        // Coupon numbering is separate and still starts at 1.
        QCOMPARE(*proximoNumeroRPS(banco.db(), 7, TipoRPS::Cupom), 1);
        QVERIFY(naoEmitidos(banco.db()).isEmpty());

        QVERIFY(gerarRPS(contextoDeTeste(), TipoRPS::Mista, 1, {105}).resultado.ok());
        const Lido<QList<EntradaRPS>> emitidos =
            listarTransacoesRPS(banco.db(), 7, true, TipoRPS::Servicos, QDate(2024, 5, 1), QDate(2024, 5, 31));
        // The issued list of kind Servicos also holds 105's mixed receipt number 1, running from
        // the highest number down: 103 (43), 101 (42), 102 (41), 105 (1).
        QCOMPARE(transacoesDe(*emitidos), (QList<qint64>{103, 101, 102, 105}));
        QCOMPARE(emitidos->first().numeroRPS, std::optional<qint64>(43));
        // 103's total of 300,00 is 30000 cents.
        QCOMPARE(emitidos->first().total, Dinheiro::deCentavos(30000));
        QCOMPARE(emitidos->first().cliente, QStringLiteral("Acme Serviços Ltda"));
    }

    // Two workstations proposed the same number: the second is refused,
    // told the next free number, and writes nothing.
    void numerosEntreDuasConexoes()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(banco);
        QVERIFY(prepararServicosRPS());
        std::unique_ptr<Database> outra = banco.openAnother();
        QVERIFY(outra && outra->isOpen());
        // Both connections see 1 as the next number before either one issues.
        QCOMPARE(*proximoNumeroRPS(*outra, 7, TipoRPS::Servicos), 1);
        QCOMPARE(*proximoNumeroRPS(banco.db(), 7, TipoRPS::Servicos), 1);
        // The other workstation issues 1 and 2 to 101 and 102.
        QVERIFY(gerarRPS(contextoDeTeste(outra.get()), TipoRPS::Servicos, 1, {101, 102}).resultado.ok());

        // Proposing 1 again is refused on the number field, and the message names 3, the next free
        // number.
        const GeracaoRPS recusada = gerarRPS(contextoDeTeste(), TipoRPS::Servicos, 1, {103});
        QCOMPARE(recusada.resultado.situacao, Situacao::Recusado);
        QCOMPARE(recusada.resultado.campo, QStringLiteral("panNota"));
        QCOMPARE(recusada.resultado.mensagem, QStringLiteral("O RPS número 1 já foi emitido. O próximo número livre é 3."));
        // The same transaction issued meanwhile by the other one.
        const GeracaoRPS repetida = gerarRPS(contextoDeTeste(), TipoRPS::Servicos, 3, {103, 101});
        QCOMPARE(repetida.resultado.mensagem, QStringLiteral("A transação 101 já tem RPS emitido."));
        QCOMPARE(recibos(banco.db()), (QList<QPair<qint64, qint64>>{{101, 1}, {102, 2}}));

        QVERIFY(gerarRPS(contextoDeTeste(), TipoRPS::Servicos, 3, {103}).resultado.ok());
        QCOMPARE(recibos(banco.db()).last(), (QPair<qint64, qint64>{103, 3}));
    }

    // The printed rows: the kind's title, the numbers in the unit's format,
    // the first ten service lines of twelve, a line without complement.
    void linhasDoRecibo()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(banco);
        QVERIFY(prepararServicosRPS());
        // Eleven zero-value lines of service 2 bring 101 to twelve lines, and only ten reach the
        // printed row.
        for (int i = 0; i < 11; ++i)
            QVERIFY(criarLinhaServico(2000 + i, 101, 2, 1, 0));
        // 102 gets the coupon kind 3 with number 4, and 101 the plain kind with 5. 103 stays
        // without a receipt.
        QVERIFY(criarRPS(1, 101, 1, 5) && criarRPS(2, 102, 3, 4));
        QVERIFY(executar("UPDATE Transacao SET Logradouro = 'Rua das Flores', Numero = '120', Complemento = 'Sala 4', "
                         "Cep = '01001000' WHERE TransacaoID = 101"));
        const ImpressaoRPS impressao = montarRelatorioRPS(contextoDeTeste(), {101, 102, 103});
        QVERIFY2(impressao.resultado.ok(), qPrintable(impressao.resultado.detalhe));
        QCOMPARE(impressao.linhas.size(), 2); // 103 has no receipt
        const QVariantMap& cupom = impressao.linhas[0];
        // The number is shown in the unit's five-digit format, so 4 appears as 00004.
        QCOMPARE(cupom.value("Numero").toString(), QStringLiteral("00004"));
        QCOMPARE(cupom.value("Titulo").toString(), QStringLiteral("RPS/C - RECIBO PROVISÓRIO DE SERVIÇOS SIMPLIFICADO"));
        // A person's CPF is shown, formatted, in the same CNPJTomador field.
        QCOMPARE(cupom.value("CNPJTomador").toString(), QStringLiteral("123.456.789-09"));
        // The code is zero-padded to five, and an empty complement still leaves the blank after
        // the description.
        QCOMPARE(cupom.value("DiscriminacaoLinha1").toString(), QStringLiteral("00102 - Manutenção preventiva "));
        QCOMPARE(cupom.value("Qtde1").toString(), QStringLiteral("2,00"));
        // 2 x 150,00 gives the line's 300,00.
        QCOMPARE(cupom.value("ValorServicoLinha1").toString(), QStringLiteral("300,00"));
        QCOMPARE(cupom.value("ValorRetidoISS").toString(), QStringLiteral("25,00"));
        // ISS due is shown as 25,00, which is 5 % of 500,00, although 102's stored
        // ValorTotalISSDevido is 0.
        QCOMPARE(cupom.value("ValorDevidoISS").toString(), QStringLiteral("25,00"));
        QCOMPARE(cupom.value("ValorTotalServico").toString(),
                 QStringLiteral("VALOR TOTAL DA PRESTAÇÃO DE SERVIÇOS    R$ 500,00"));
        QCOMPARE(cupom.value("CodigoDescricaoServico").toString(), QStringLiteral("02660 - Informática"));
        QCOMPARE(cupom.value("AliquotaISS").toString(), QStringLiteral("5,00"));

        const QVariantMap& recibo = impressao.linhas[1];
        QCOMPARE(recibo.value("Titulo").toString(), QStringLiteral("RPS - RECIBO PROVISÓRIO DE SERVIÇOS"));
        QCOMPARE(recibo.value("DiscriminacaoLinha1").toString(), QStringLiteral("00101 - Instalação de rede Rack 42U"));
        QCOMPARE(recibo.value("DiscriminacaoLinha10").toString(), QStringLiteral("00102 - Manutenção preventiva "));
        // Line keys stop at DiscriminacaoLinha10, and the coupon, with two lines, has a null
        // third.
        QVERIFY(!recibo.contains("DiscriminacaoLinha11"));
        QVERIFY(cupom.value("DiscriminacaoLinha3").isNull());
        // The CEP 01001000 is shown as 01001-000, followed by the district name.
        QCOMPARE(recibo.value("EnderecoTomador").toString(),
                 QStringLiteral("Rua das Flores, 120 - Sala 4 - CEP: 01001-000 - Centro"));
        QCOMPARE(recibo.value("MunicipioTomador").toString(), QStringLiteral("São Paulo"));
        QCOMPARE(recibo.value("OutrasInformacoes").toString(), QStringLiteral("Pedido 77\r\nEntrega no local"));

        // The work table holds the same receipts, texts cut to their columns.
        Rows rows = banco.db().query(SqlStatement("SELECT Numero, OutrasInformacoes FROM RelatorioRPS ORDER BY Numero"));
        // The second row of RelatorioRPS, ordered by number, is 101's receipt 00005.
        QVERIFY(rows.next() && rows.next());
        QCOMPARE(rows.value(0).toString(), QStringLiteral("00005"));
        // The observations are cut to 20 characters, with CR and LF counting one each: "Pedido 77"
        // (9) + CRLF (2) + "Entrega n" (9).
        QCOMPARE(rows.value(1).toString(), QStringLiteral("Pedido 77\r\nEntrega n"));
        QVERIFY(!rows.next());
    }
};

// Runs the slots under a QCoreApplication without a GUI. The .moc include supplies the meta-object
// code for this file's Q_OBJECT class.
QTEST_GUILESS_MAIN(tst_emissaorps)
#include "tst_emissaorps.moc"
