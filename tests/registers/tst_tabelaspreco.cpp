// Price tables: one price per item (and per service) in a table, the
// proposed price from the item's own value, the copy of a table into another
// (all or nothing, twins skipped and counted), and the price lists' origin
// filters and search.
#include "PrecosFixture.h"
#include "RegistersFixture.h"
#include "common/sql/Statements.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/prices/CopiaTabelaPreco.h"
#include "registers/prices/ListaPrecos.h"
#include "registers/prices/RegrasTabelaPreco.h"

#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::precos;
using namespace tarvelune::test;

namespace {

// Items 1..4 and two services; tables 1 "Varejo" and 2 "Atacado".
bool prepararPrecos()
{
    // The && chain stops at the first failed step. The two services must get keys 1 and 2, because
    // the tests below price services by those keys.
    return prepararCadastrosServico() && inserirProduto(1, "P-001", "Parafuso sextavado", 0.35)
        && inserirProduto(2, "P-002", "Porca borboleta média", 0.2, true, false)
        && inserirProduto(3, "M-010", "Motor importado", 1234.5, false, true)
        && inserirProduto(4, "C-777", "Cabo misto", 12.345, true, true)
        && gravarServicoTeste(novoServico("AUD-1", "Auditoria contábil", 800)) == 1
        && gravarServicoTeste(novoServico("PER-1", "Perícia técnica", 1500)) == 2 && inserirTabela(1, "Varejo")
        && inserirTabela(2, "Atacado");
}

// Inserts a price row directly with an explicit key, bypassing the rules. The tests set exactly
// one of the item and service keys, leaving the other 0.
bool inserirPreco(qint64 id, qint64 tabela, qint64 produto, qint64 servico, double valor)
{
    return executar("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ServicoID, ValorVenda) "
                    "VALUES (?, ?, ?, ?, ?)",
                    {id, tabela, produto, servico, valor});
}

// The prices of a table as "P<item>=<value>" / "S<service>=<value>", by item.
QStringList precosDe(qint64 tabela)
{
    // A row with a nonzero item key is labelled P, any other row S, with the value formatted as
    // money.
    QStringList linhas;
    Rows rows = bancoAtual().query(SqlStatement(
        "SELECT ProdutoID, ServicoID, ValorVenda FROM TabelaPreco WHERE GrupoTabelaPrecoID = ? "
        "ORDER BY ProdutoID, ServicoID",
        {tabela}));
    while (rows.next()) {
        const qint64 produto = gfNuloInteiro(rows.value(0));
        linhas << (produto != 0 ? QStringLiteral("P%1").arg(produto)
                                : QStringLiteral("S%1").arg(gfNuloInteiro(rows.value(1))))
                      + "=" + Dinheiro::deVariant(rows.value(2)).formatar();
    }
    // Sorted as text so the order doesn't depend on the query; note that "P10" sorts before "P2".
    linhas.sort();
    return linhas;
}

} // namespace

class TestTabelasPreco : public QObject {
    Q_OBJECT

private slots:
    void init() { prepararSessaoCadastros(); }

    // Table 1 already prices item 1 and service 1 (inserted by the test). Items and services are
    // checked apart, and a missing table or item (key 0) is Recusado.
    void onePricePerItemAndTable_data()
    {
        QTest::addColumn<bool>("servico");
        QTest::addColumn<qint64>("tabela");
        QTest::addColumn<qint64>("item");
        QTest::addColumn<bool>("editarExistente");
        QTest::addColumn<int>("situacao");
        // Table 1 already prices item 1 and service 1.
        QTest::newRow("same item, same table") << false << qint64(1) << qint64(1) << false << int(Situacao::Duplicado);
        QTest::newRow("same item, other table") << false << qint64(2) << qint64(1) << false << int(Situacao::Ok);
        QTest::newRow("other item, same table") << false << qint64(1) << qint64(2) << false << int(Situacao::Ok);
        QTest::newRow("its own row edited") << false << qint64(1) << qint64(1) << true << int(Situacao::Ok);
        QTest::newRow("same service, same table") << true << qint64(1) << qint64(1) << false << int(Situacao::Duplicado);
        QTest::newRow("service with an item's number") << true << qint64(1) << qint64(2) << false << int(Situacao::Ok);
        QTest::newRow("no table chosen") << false << qint64(0) << qint64(3) << false << int(Situacao::Recusado);
        QTest::newRow("no item chosen") << false << qint64(1) << qint64(0) << false << int(Situacao::Recusado);
    }
    void onePricePerItemAndTable()
    {
        QFETCH(bool, servico);
        QFETCH(qint64, tabela);
        QFETCH(qint64, item);
        QFETCH(bool, editarExistente);
        QFETCH(int, situacao);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararPrecos());
        QVERIFY(inserirPreco(1, 1, 1, 0, 0.3));
        QVERIFY(inserirPreco(2, 1, 0, 1, 750));
        const TipoPreco tipo = servico ? TipoPreco::Servico : TipoPreco::Produto;
        // Row key 1 is table 1's price for item 1, so repeating item 1 there edits its own row and
        // is not a duplicate.
        const qint64 linha = editarExistente ? 1 : 0;
        ScriptedDialogs dialogs;
        const Resultado r = gravarPreco(tipo, linha, tabela, item, Dinheiro::deDouble(9.99), contextoDeTeste());
        // Compared as int because the data column holds the status as an int.
        QCOMPARE(int(r.situacao), situacao);
        if (r.situacao == Situacao::Duplicado) {
            QCOMPARE(r.mensagem, QStringLiteral("Registro já existe no banco de dados central."));
            QCOMPARE(contar("TabelaPreco"), 2);
        }
        if (r.ok())
            QCOMPARE(contar("TabelaPreco"), editarExistente ? 2 : 3);
    }

    void anEditedPriceKeepsItsValueAndTheNextSaveAdds()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararPrecos());
        ScriptedDialogs dialogs;
        const Resultado primeiro = gravarPreco(TipoPreco::Produto, 0, 1, 1, Dinheiro::deDouble(0.3), contextoDeTeste());
        QVERIFY(primeiro.ok());
        // Passing the first row's key updates it from 0,30 to 0,32, while key 0 on the next line
        // adds a new row.
        QVERIFY(gravarPreco(TipoPreco::Produto, primeiro.id, 1, 1, Dinheiro::deDouble(0.32), contextoDeTeste()).ok());
        QVERIFY(gravarPreco(TipoPreco::Produto, 0, 1, 2, Dinheiro::deDouble(0.18), contextoDeTeste()).ok());
        QCOMPARE(precosDe(1), QStringList({"P1=0,32", "P2=0,18"}));
        const QList<LinhaPreco> linhas = precosDaTabela(bancoAtual(), 1, TipoPreco::Produto);
        QCOMPARE(linhas.size(), 2);
        // The listing joins each item's reference code to its price.
        QCOMPARE(linhas.first().codigo, QStringLiteral("P-001"));
        QCOMPARE(linhas.first().valor.formatar(), QStringLiteral("0,32"));
    }

    // A negative price is refused, for an item as for a service.
    void aNegativePriceIsRefused()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararPrecos());
        for (const TipoPreco tipo : {TipoPreco::Produto, TipoPreco::Servico}) {
            // -2750 centavos is -27,50. Both kinds are refused with the same message, and table 1
            // stays empty.
            const Resultado r = gravarPreco(tipo, 0, 1, 1, Dinheiro::deCentavos(-2750), contextoDeTeste());
            QCOMPARE(r.situacao, Situacao::Recusado);
            QCOMPARE(r.mensagem, QStringLiteral("O campo \"Valor Unitário\" não pode ser negativo."));
        }
        QCOMPARE(precosDe(1), QStringList());
    }

    // The proposal is the item's or service's stored value, formatted in two decimals. For
    // example, 1234.5 gives "1.234,50" and 12.345 gives "12,35". An unknown code, the other kind's
    // code, or a blank code gives no item.
    void theProposedPriceIsTheItemsOwnValue_data()
    {
        QTest::addColumn<bool>("servico");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("proposto");
        QTest::newRow("item") << false << "P-001" << "Parafuso sextavado" << "0,35";
        QTest::newRow("thousands") << false << "M-010" << "Motor importado" << "1.234,50";
        QTest::newRow("half a centavo rounds up") << false << "C-777" << "Cabo misto" << "12,35";
        QTest::newRow("reference with blanks") << false << "  P-002 " << "Porca borboleta média" << "0,20";
        QTest::newRow("service") << true << "PER-1" << "Perícia técnica" << "1.500,00";
        QTest::newRow("unknown reference") << false << "X-1" << "" << "";
        QTest::newRow("an item's reference on the services page") << true << "P-001" << "" << "";
        QTest::newRow("empty reference") << false << "  " << "" << "";
    }
    void theProposedPriceIsTheItemsOwnValue()
    {
        QFETCH(bool, servico);
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        QFETCH(QString, proposto);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararPrecos());
        const std::optional<ItemPreco> item =
            itemParaPrecoPorCodigo(bancoAtual(), servico ? TipoPreco::Servico : TipoPreco::Produto, codigo);
        // An empty expected description marks the rows where no item may be found.
        QCOMPARE(item.has_value(), !descricao.isEmpty());
        if (!item)
            return;
        QCOMPARE(item->descricao, descricao);
        // The item keeps the trimmed code: "  P-002 " gives "P-002".
        QCOMPARE(item->codigo, codigo.trimmed());
        QCOMPARE(item->precoProposto.formatar(), proposto);
        // A lookup by key proposes the same price as the lookup by code.
        const std::optional<ItemPreco> porChave = itemParaPreco(bancoAtual(), servico ? TipoPreco::Servico : TipoPreco::Produto, item->id);
        QVERIFY(porChave);
        QCOMPARE(porChave->precoProposto, item->precoProposto);
    }

    // The copy adds only what the destination lacks. In "some of them", P1 and S1 are copied (2),
    // while P2 and S2 keep 0,19 and 1.300,00 (2 skipped), and P3 stays as it was.
    void copyAddsToTheDestinationSkippingTwins_data()
    {
        QTest::addColumn<qint64>("origem");
        QTest::addColumn<qint64>("destino");
        QTest::addColumn<QStringList>("destinoAntes");
        QTest::addColumn<QStringList>("destinoDepois");
        QTest::addColumn<int>("copiadas");
        QTest::addColumn<int>("ignoradas");
        // The source (table 1): P1=0,30 P2=0,15 S1=750,00 S2=1.400,00.
        const QStringList origem{"P1=0,30", "P2=0,15", "S1=750,00", "S2=1.400,00"};
        QTest::newRow("empty destination") << qint64(1) << qint64(2) << QStringList() << origem << 4 << 0;
        QTest::newRow("destination pricing some of them")
            << qint64(1) << qint64(2) << QStringList({"P2=0,19", "P3=1.100,00", "S2=1.300,00"})
            << QStringList({"P1=0,30", "P2=0,19", "P3=1.100,00", "S1=750,00", "S2=1.300,00"}) << 2 << 2;
        QTest::newRow("destination pricing all of them")
            << qint64(1) << qint64(2) << QStringList({"P1=1,00", "P2=1,00", "S1=1,00", "S2=1,00"})
            << QStringList({"P1=1,00", "P2=1,00", "S1=1,00", "S2=1,00"}) << 0 << 4;
        QTest::newRow("empty source") << qint64(3) << qint64(2) << QStringList({"P1=1,00"})
                                      << QStringList({"P1=1,00"}) << 0 << 0;
    }
    void copyAddsToTheDestinationSkippingTwins()
    {
        QFETCH(qint64, origem);
        QFETCH(qint64, destino);
        QFETCH(QStringList, destinoAntes);
        QFETCH(QStringList, destinoDepois);
        QFETCH(int, copiadas);
        QFETCH(int, ignoradas);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararPrecos());
        QVERIFY(inserirTabela(3, "Vazia"));
        QVERIFY(inserirPreco(1, 1, 1, 0, 0.3));
        QVERIFY(inserirPreco(2, 1, 2, 0, 0.15));
        QVERIFY(inserirPreco(3, 1, 0, 1, 750));
        QVERIFY(inserirPreco(4, 1, 0, 2, 1400));
        // Destination rows start at key 10 so they never collide with the source's keys 1 to 4.
        qint64 id = 10;
        for (const QString& preco : destinoAntes) {
            // For "P2=0,19": the key is the text between the letter and "=", giving 2. The value
            // read from "0,19" is 0.19, and P puts the key in ProdutoID.
            const qint64 chave = preco.mid(1, preco.indexOf('=') - 1).toLongLong();
            const double valor = Dinheiro::ler(preco.mid(preco.indexOf('=') + 1))->paraDouble();
            QVERIFY(inserirPreco(id++, destino, preco.startsWith('P') ? chave : 0, preco.startsWith('S') ? chave : 0,
                                 valor));
        }
        const QStringList origemAntes = precosDe(origem);
        ScriptedDialogs dialogs;
        const ResultadoCopia copia = copiarTabela(origem, destino, contextoDeTeste());
        QVERIFY(copia.resultado.ok());
        QCOMPARE(copia.copiadas, copiadas);
        QCOMPARE(copia.ignoradas, ignoradas);
        QCOMPARE(precosDe(destino), destinoDepois);
        // The source table is left as it was.
        QCOMPARE(precosDe(origem), origemAntes);
        QVERIFY(dialogs.texts().isEmpty());
        // Copied rows take new keys above every existing one.
        QCOMPARE(gfNuloInteiro(bancoAtual().scalar(SqlStatement("SELECT COUNT(DISTINCT TabelaPrecoID) FROM TabelaPreco"))),
                 qint64(contar("TabelaPreco")));
    }

    // Key 0 means no table chosen. Each refusal names the field, Origem or Destino, and writes
    // nothing.
    void copyRefusals_data()
    {
        QTest::addColumn<qint64>("origem");
        QTest::addColumn<qint64>("destino");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("destination equal to source")
            << qint64(1) << qint64(1) << "Destino" << "A tabela de destino deve ser diferente da origem.";
        QTest::newRow("no source") << qint64(0) << qint64(2) << "Origem" << "Escolha a tabela de origem e a de destino.";
        QTest::newRow("no destination") << qint64(1) << qint64(0) << "Destino"
                                        << "Escolha a tabela de origem e a de destino.";
    }
    void copyRefusals()
    {
        QFETCH(qint64, origem);
        QFETCH(qint64, destino);
        QFETCH(QString, campo);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararPrecos());
        QVERIFY(inserirPreco(1, 1, 1, 0, 0.3));
        const ResultadoCopia copia = copiarTabela(origem, destino, contextoDeTeste());
        QCOMPARE(copia.resultado.situacao, Situacao::Recusado);
        QCOMPARE(copia.resultado.campo, campo);
        QCOMPARE(copia.resultado.mensagem, mensagem);
        QCOMPARE(contar("TabelaPreco"), 1);
    }

    void aCopyThatFailsHalfwayLeavesTheDestinationAsItWas()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararPrecos());
        // 450 prices: the copy needs several statements; the one holding the
        // price 666 is refused by the database.
        for (int i = 1; i <= 450; ++i)
            QVERIFY(inserirPreco(i, 1, 1000 + i, 0, i == 400 ? 666.0 : double(i)));
        QVERIFY(inserirPreco(1000, 2, 1, 0, 5));
        // Each dialect's trigger refuses only a 666 price in table 2. The source rows above pass,
        // and only the copy of item 1400 fails.
        if (bancoAtual().engine() == Dialect::PostgreSql) {
            QVERIFY(executar("CREATE FUNCTION recusar_666() RETURNS trigger AS $$ BEGIN "
                             "IF NEW.ValorVenda = 666 AND NEW.GrupoTabelaPrecoID = 2 THEN RAISE EXCEPTION 'recusado'; "
                             "END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
            QVERIFY(executar("CREATE TRIGGER trg_666 BEFORE INSERT ON TabelaPreco FOR EACH ROW "
                             "EXECUTE FUNCTION recusar_666()"));
        } else {
            QVERIFY(executar("CREATE TRIGGER trg_666 BEFORE INSERT ON TabelaPreco "
                             "WHEN NEW.ValorVenda = 666 AND NEW.GrupoTabelaPrecoID = 2 "
                             "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
        }
        ScriptedDialogs dialogs;
        const ResultadoCopia copia = copiarTabela(1, 2, contextoDeTeste());
        // Although the other 449 prices carry no refused value, none is kept: the destination
        // still holds only its P1=5,00.
        QCOMPARE(copia.resultado.situacao, Situacao::Falhou);
        QCOMPARE(copia.copiadas, 0);
        QCOMPARE(precosDe(2), QStringList{"P1=5,00"});
        // The database's refusal comes back for the window to show; the rule shows nothing.
        QVERIFY(copia.resultado.detalhe.contains("recusado"));
        QVERIFY(dialogs.texts().isEmpty());
    }

    void aReadOnlyGroupCopiesNothing()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararPrecos());
        QVERIFY(inserirPreco(1, 1, 1, 0, 0.3));
        ScriptedDialogs dialogs;
        // Read-only permission refuses the whole copy with the save message, shows no dialog, and
        // leaves table 2 empty.
        const ResultadoCopia copia = copiarTabela(1, 2, contextoDeTeste(nullptr, 7, PermissaoTela::Leitura));
        QCOMPARE(copia.resultado.situacao, Situacao::SemPermissao);
        QCOMPARE(copia.resultado.mensagem, QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
        QVERIFY(dialogs.texts().isEmpty());
        QCOMPARE(precosDe(2), QStringList());
    }

    // Items carry separate national and imported marks. Cabo misto has both, so it appears under
    // either filter, and with neither filter set nothing is listed.
    void originFiltersOfThePriceList_data()
    {
        QTest::addColumn<bool>("nacional");
        QTest::addColumn<bool>("importado");
        QTest::addColumn<QStringList>("referencias");
        // Listed by description: Cabo misto (both), Motor importado (imported),
        // Parafuso sextavado and Porca borboleta (national).
        QTest::newRow("national only") << true << false << QStringList({"C-777", "P-001", "P-002"});
        QTest::newRow("imported only") << false << true << QStringList({"C-777", "M-010"});
        QTest::newRow("both") << true << true << QStringList({"C-777", "M-010", "P-001", "P-002"});
        QTest::newRow("neither") << false << false << QStringList();
    }
    void originFiltersOfThePriceList()
    {
        QFETCH(bool, nacional);
        QFETCH(bool, importado);
        QFETCH(QStringList, referencias);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararPrecos());
        ModeloListaPrecos modelo;
        // The filter gives the list class, then whether national items are included, then imported
        // ones.
        QVERIFY(modelo.carregar(bancoAtual(), {ClasseLista::Produtos, nacional, importado}));
        QStringList lidas;
        for (int i = 0; i < modelo.rowCount(); ++i)
            lidas << modelo.referencia(i);
        QCOMPARE(lidas, referencias);
        if (modelo.rowCount() > 0) {
            // In every non-empty case the first row is Cabo misto. Its stored 12.345 shows as
            // "12,35", and its first extra column reads "Sim".
            QCOMPARE(modelo.texto(0, ModeloListaPrecos::ColValor), QStringLiteral("12,35"));
            QCOMPARE(modelo.texto(0, ModeloListaPrecos::ColExtra1), QStringLiteral("Sim"));
        }
    }

    // For services the extra columns carry ISS and IRRF. The second row is Perícia técnica, key 2,
    // showing the rates set by the update above.
    void theServiceListShowsTheRates()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararPrecos());
        QVERIFY(executar("UPDATE Servico SET PercentualISS = 5, PercentualIRRF = 1.5 WHERE ServicoID = 2"));
        ModeloListaPrecos modelo;
        QVERIFY(modelo.carregar(bancoAtual(), {ClasseLista::Servicos, false, false}));
        QCOMPARE(modelo.rowCount(), 2);
        QCOMPARE(modelo.headerData(ModeloListaPrecos::ColExtra1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("% ISS"));
        QCOMPARE(modelo.texto(1, ModeloListaPrecos::ColDescricao), QStringLiteral("Perícia técnica"));
        QCOMPARE(modelo.texto(1, ModeloListaPrecos::ColValor), QStringLiteral("1.500,00"));
        QCOMPARE(modelo.texto(1, ModeloListaPrecos::ColExtra1), QStringLiteral("5,00"));
        QCOMPARE(modelo.texto(1, ModeloListaPrecos::ColExtra2), QStringLiteral("1,50"));
        QCOMPARE(modelo.chave(1), qint64(2));
    }

    // Row numbers as loaded below, with -1 meaning not found. Case and accents are ignored
    // ("MÉDIA" finds "média"), and "o" returns the first matching row, 0.
    void searchOfThePriceList_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("porReferencia");
        QTest::addColumn<int>("linha");
        // Rows: 0 Cabo misto C-777, 1 Motor importado M-010, 2 Parafuso sextavado P-001, 3 Porca borboleta P-002.
        QTest::newRow("description, part of a word") << "sext" << false << 2;
        QTest::newRow("description, other case") << "MOTOR" << false << 1;
        QTest::newRow("first of several") << "o" << false << 0;
        QTest::newRow("reference") << "p-002" << true << 3;
        QTest::newRow("reference text is not searched in descriptions") << "Porca" << true << -1;
        QTest::newRow("description text is not searched in references") << "M-010" << false << -1;
        QTest::newRow("found nowhere") << "xyz" << false << -1;
        QTest::newRow("empty") << "" << false << -1;
        QTest::newRow("accented letters") << "MÉDIA" << false << 3;
    }
    void searchOfThePriceList()
    {
        QFETCH(QString, texto);
        QFETCH(bool, porReferencia);
        QFETCH(int, linha);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararPrecos());
        ModeloListaPrecos modelo;
        QVERIFY(modelo.carregar(bancoAtual(), {ClasseLista::Produtos, true, true}));
        // Returns the row index of the match, or -1.
        QCOMPARE(procurarNaLista(modelo, texto, porReferencia), linha);
    }
};

// Needs a widget application, like the services tests.
QTEST_MAIN(TestTabelasPreco)
#include "tst_tabelaspreco.moc"
