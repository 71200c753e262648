// What choosing a client, an item or a service brings to a transaction and
// the texts the window's companions make, read by the rules with no window.
#include "JanelaVendaFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "platform/db/Database.h"
#include "transactions/sales/ConsultasVenda.h"
#include "transactions/sales/PadroesCliente.h"
#include "transactions/sales/PadroesLinha.h"

#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::transacoes;
using namespace tarvelune::test;

namespace {

// The transaction of client 50 as the window has it once the client is chosen.
Transacao daCliente50(Database& banco)
{
    Transacao t = novaVenda();
    aplicarPadroesCliente(t.cabecalho, 50, *lerPadroesCliente(banco, 50));
    return t;
}

} // namespace

class TestPadroesVenda : public QObject {
    Q_OBJECT

private slots:
    void init() { prepararSessaoCadastros(2, 1); }

    // The client's commercial address becomes the delivery address, the
    // billing address the other information; carrier, salesman, payment type,
    // condition and price table come from its preferences. A client without
    // a commercial address leaves none behind from the one chosen before.
    void theClientsDefaults()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        const CabecalhoTransacao c = daCliente50(db.db()).cabecalho;
        QCOMPARE(c.logradouro, QStringLiteral("Rua das Flores"));
        QCOMPARE(c.bairro, qint64(1));
        QCOMPARE(c.pontoDeReferencia, QStringLiteral("Esquina"));
        QCOMPARE(c.outrasInformacoes, QStringLiteral("Avenida Paulista, 1000 - Sala 5\r\nCep: 01310-100 - Centro/SP"));
        QCOMPARE(c.transportador, qint64(70));
        QCOMPARE(c.vendedor, qint64(60));
        QCOMPARE(c.condicaoPagamento, qint64(10));
        QCOMPARE(c.grupoTabelaPreco, qint64(1));
        QVERIFY(verificarEnderecoEntrega(c).ok());

        QVERIFY(executar("DELETE FROM PessoaEndereco WHERE PessoaID = 50"));
        CabecalhoTransacao outro = c;
        aplicarPadroesCliente(outro, 50, *lerPadroesCliente(db.db(), 50));
        QVERIFY(outro.logradouro.isEmpty());
        QCOMPARE(outro.bairro, qint64(0));
        const Resultado r = verificarEnderecoEntrega(outro);
        QCOMPARE(r.mensagem, QString::fromUtf8(kEnderecoIncompleto));
        QCOMPARE(verificarTransportadora(CabecalhoTransacao{}, true).mensagem, QString::fromUtf8(kSemTransportadora));
        QVERIFY(verificarTransportadora(CabecalhoTransacao{}, false).ok());
    }

    // An item's list price and the discount the client has on it.
    void anItemsPriceAndDiscount_data()
    {
        QTest::addColumn<bool>("comTabela");
        QTest::addColumn<QString>("descontoItem");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("unitario");
        QTest::addColumn<QString>("aliquotaICMS");
        QTest::newRow("price table") << true << "" << "12,50" << "12,50000" << "18,00000";
        QTest::newRow("register price, no discount") << false << "" << "10,00" << "10,00000" << "18,00000";
        QTest::newRow("client's item discount of 10 %") << false << "10" << "10,00" << "9,00000" << "18,00000";
    }
    void anItemsPriceAndDiscount()
    {
        QFETCH(bool, comTabela);
        QFETCH(QString, descontoItem);
        QFETCH(QString, lista);
        QFETCH(QString, unitario);
        QFETCH(QString, aliquotaICMS);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        if (!descontoItem.isEmpty())
            QVERIFY(executar("INSERT INTO DescontoClienteProduto (DescontoClienteProdutoID, ClienteID, ProdutoID, "
                             "PercentualDesconto) VALUES (1, 50, 1, ?)",
                             {descontoItem.toDouble()}));
        Transacao t = daCliente50(db.db());
        if (!comTabela)
            t.cabecalho.grupoTabelaPreco = 0;
        const Lido<PadroesItem> p = padroesDoItem(db.db(), t, 1, ParametrosFiscais{}, 7);
        QVERIFY2(p.ok(), qPrintable(p.erro()));
        QCOMPARE(p->linha.valorItemOriginal.formatar(), lista);
        QCOMPARE(p->linha.valorUnitario.formatar(), unitario);
        QCOMPARE(p->linha.tributacao.aliquotaIPI, Quantidade::inteiro(10));
        QCOMPARE(p->aliquotaICMS.value_or(Quantidade()).formatar(), aliquotaICMS);
        QCOMPARE(p->linha.centroCusto, qint64(1));
    }

    // Without a billing address the line keeps the ICMS rate typed; an item
    // out of its table is priced 0; an operation abroad pays no ICMS.
    void whereTheICMSRateComesFrom()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        Transacao t = daCliente50(db.db());
        QCOMPARE(padroesDoItem(db.db(), t, 3, ParametrosFiscais{}, 7)->linha.valorItemOriginal, Dinheiro());
        QVERIFY(executar("INSERT INTO Natureza (NaturezaID, Descricao, Codigo, SensoID, InfluenciaEstoque, "
                         "TipoNatureza, UnidadeOperacionalID) VALUES (9, 'Exportação', '7101', 2, 1, 2, 7)"));
        t.cabecalho.natureza = 9;
        QCOMPARE(padroesDoItem(db.db(), t, 1, ParametrosFiscais{}, 7)->aliquotaICMS.value_or(Quantidade::inteiro(99)),
                 Quantidade());
        QVERIFY(executar("DELETE FROM PessoaEndereco WHERE TipoEnderecoID = 3"));
        QVERIFY(!padroesDoItem(db.db(), t, 1, ParametrosFiscais{}, 7)->aliquotaICMS.has_value());
    }

    // A service's ISS rate from the city of the billing address, else its own.
    void aServicesRateAndPrice()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararJanelaVenda());
        Transacao t = daCliente50(db.db());
        Lido<LinhaServico> s = padroesDoServico(db.db(), t, 1);
        QVERIFY(s.ok());
        QCOMPARE(s->valorUnitario, Quantidade::inteiro(100));
        QCOMPARE(s->tributacao.iss, Quantidade::inteiro(5));
        QVERIFY(s->tributacao.retemISS && s->tributacao.retemINSS && s->tributacao.retemIRRF);
        QVERIFY(executar("INSERT INTO ServicoAliquota (ServicoAliquotaID, ServicoID, CidadeID, AliquotaISS, "
                         "UnidadeOperacionalID) VALUES (1, 1, 1, 2, 7)"));
        QCOMPARE(padroesDoServico(db.db(), t, 1)->tributacao.iss, Quantidade::inteiro(2));
        t.cabecalho.grupoTabelaPreco = 0;
        QVERIFY(executar("UPDATE Servico SET ValorReais = 80 WHERE ServicoID = 1"));
        QCOMPARE(padroesDoServico(db.db(), t, 1)->valorUnitario, Quantidade::inteiro(80));
    }

    // The ICMS withheld by substitution, one line per margin.
    void theWithheldICMSText()
    {
        Transacao t;
        const auto linha = [](const char* margem, const char* preco, qint64 retido) {
            LinhaItem l;
            l.quantidade = Quantidade::inteiro(1);
            l.valorUnitario = *Quantidade::ler(QString::fromLatin1(preco), 5);
            l.tributacao.margemSubstituicao = *Quantidade::ler(QString::fromLatin1(margem), 2);
            l.valorSubstituicao = Dinheiro::deCentavos(retido);
            return l;
        };
        QCOMPARE(textoSubstituicao(t), QString());
        t.itens << linha("40", "200", 1440) << linha("30", "50", 500) << linha("40", "80", 0) << linha("40", "1000", 10000);
        QCOMPARE(textoSubstituicao(t),
                 QStringLiteral("BC ICMS RETIDO - IVA 30,00% R$      50,00 ICMS RETIDO R$       5,00\r\n"
                                "BC ICMS RETIDO - IVA 40,00% R$   1.200,00 ICMS RETIDO R$     114,40\r\n"));
    }
};

QTEST_MAIN(TestPadroesVenda)
#include "tst_padroesvenda.moc"
