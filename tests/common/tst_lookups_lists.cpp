// The list fillers: what each lists, in which order, filtered by the typed
// prefix and the unit, and what stays selected.
#include "support/SchemaFixture.h"
#include "tst_lookups_fixture.h"

#include "common/lookups/GeneralLists.h"
#include "common/lookups/ListFill.h"
#include "common/lookups/SpecificLists.h"
#include "common/lookups/UnitList.h"
#include "common/session/Session.h"
#include "common/ui/FieldValues.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QtTest>
#include <QtWidgets>

#include <functional>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// kUnidade is the unit fixed in init. Rows under kFilial belong to another unit and drop out
// wherever a filler filters by unit.
constexpr qint64 kUnidade = 7;
constexpr qint64 kFilial = -2;

// Each name tests one matching rule. Martelo and marreta differ only in case, and Mármore carries
// an accent and belongs to kFilial. O'Brien has an apostrophe. "50% Off" and "50 Cent", and "a_b"
// and "axb", show that % and _ are matched literally.
QString criarMarcas(Database& db)
{
    return inserirLinhas(db, QStringLiteral("Marca"),
                         {QStringLiteral("MarcaID"), QStringLiteral("Descricao"), QStringLiteral("UnidadeOperacionalID")},
                         {{1, "Martelo", kUnidade},
                          {2, "marreta", kUnidade},
                          {3, "Alicate", kUnidade},
                          {4, "O'Brien", kUnidade},
                          {5, "50% Off", kUnidade},
                          {6, "50 Cent", kUnidade},
                          {7, "a_b", kUnidade},
                          {8, "axb", kUnidade},
                          {9, "Mármore", kFilial}});
}

// The company (7) and a second unit (-2) as clients too, beside real clients
// and suppliers; -1 is the final consumer of every new database, 1 its
// reserved client (Zelvarin) and 8 to 11 its banks.
QString criarPessoas(Database& db)
{
    // Gives the company party 7 role 1, so it would count as a client if the units were not left
    // out.
    QString erro = inserirLinhas(db, QStringLiteral("Pessoa_ClassePessoa"),
                                 {QStringLiteral("PessoaID"), QStringLiteral("ClassePessoaID")}, {{kUnidade, 1}});
    if (erro.isEmpty())
        erro = db.exec({QStringLiteral("UPDATE Pessoa SET CpfCnpj = ? WHERE PessoaID = 7"), {"11111111000191"}}).description;
    if (erro.isEmpty())
        erro = inserirPessoa(db, kFilial, QStringLiteral("Unidade Filial"), {1, 4}, QStringLiteral("22222222000191"));
    if (erro.isEmpty())
        erro = inserirPessoa(db, 30, QStringLiteral("Ana Cliente"), {1});
    if (erro.isEmpty())
        erro = inserirPessoa(db, 31, QStringLiteral("Bruno Fornecedor"), {4});
    // Carla holds both roles, and the row "two roles, each party once" expects her name only once.
    if (erro.isEmpty())
        erro = inserirPessoa(db, 32, QStringLiteral("Carla"), {1, 4});
    return erro;
}

// São Paulo, Santa Catarina and Rio de Janeiro belong to country 1 and Buenos Aires to country 2,
// so gfMontarComboEstado(l, 1) lists three states. Two districts named Centro, in cities 1 and 2,
// show that the district-with-city list keeps both.
QString criarLocalidades(Database& db)
{
    const QStringList estado{QStringLiteral("EstadoID"), QStringLiteral("Nome"), QStringLiteral("UF"),
                             QStringLiteral("PaisID"), QStringLiteral("UnidadeOperacionalID")};
    const QStringList cidade{QStringLiteral("CidadeID"), QStringLiteral("Descricao"), QStringLiteral("EstadoID"),
                             QStringLiteral("UnidadeOperacionalID")};
    const QStringList bairro{QStringLiteral("BairroID"), QStringLiteral("Descricao"), QStringLiteral("CidadeID"),
                             QStringLiteral("UnidadeOperacionalID")};
    // Runs before the inserts, which reuse identifiers 1 to 4.
    QString erro = removeSeededLocalities(db);
    if (erro.isEmpty())
        erro = inserirLinhas(db, QStringLiteral("Estado"), estado,
                                 {{1, "São Paulo", "SP", 1, 7},
                                  {2, "Santa Catarina", "SC", 1, 7},
                                  {3, "Rio de Janeiro", "RJ", 1, 7},
                                  {4, "Buenos Aires", "BA", 2, 7}});
    if (erro.isEmpty())
        erro = inserirLinhas(db, QStringLiteral("Cidade"), cidade,
                             {{1, "Santos", 1, 7},
                              {2, "São Paulo", 1, 7},
                              {3, "Campinas", 1, 7},
                              {4, "Florianópolis", 2, 7}});
    if (erro.isEmpty())
        erro = inserirLinhas(db, QStringLiteral("Bairro"), bairro,
                             {{1, "Centro", 2, 7}, {2, "Moema", 2, 7}, {3, "Centro", 1, 7}, {4, "Gonzaga", 1, 7}});
    return erro;
}

// Cash account 2 and bank account 3 belong to kFilial, so the unit's lists leave them out. Parties
// 20 and 21 get role 7, and each bank account is shown as "bank - agency - number", for example
// "Itaú - 0001 - 123".
QString criarContas(Database& db)
{
    QString erro = inserirLinhas(db, QStringLiteral("ContaCaixa"),
                                 {QStringLiteral("ContaCaixaID"), QStringLiteral("PessoaID"), QStringLiteral("Descricao"),
                                  QStringLiteral("UnidadeOperacionalID")},
                                 {{2, 7, "Caixa da Filial", kFilial}, {3, 7, "Adiantamentos", kUnidade}});
    if (erro.isEmpty())
        erro = inserirPessoa(db, 20, QStringLiteral("Banco do Brasil"), {7});
    if (erro.isEmpty())
        erro = inserirPessoa(db, 21, QStringLiteral("Itaú"), {7});
    if (erro.isEmpty())
        erro = inserirLinhas(db, QStringLiteral("ContaMovimento"),
                             {QStringLiteral("ContaMovimentoID"), QStringLiteral("PessoaID"), QStringLiteral("Agencia"),
                              QStringLiteral("Numero"), QStringLiteral("UnidadeOperacionalID")},
                             {{1, 21, "0001", "123", kUnidade}, {2, 20, "1234", "5678-9", kUnidade},
                              {3, 20, "0002", "1", kFilial}});
    return erro;
}

// Natures vary in SensoID and TipoNatureza, and payment conditions in TipoLancamentoID (10 and 11
// have 1, 12 has 5). Products include a negative id, -5.
QString criarCadastros(Database& db)
{
    QString erro = inserirLinhas(db, QStringLiteral("Servico"),
                                 {QStringLiteral("ServicoID"), QStringLiteral("Codigo"), QStringLiteral("Descricao"),
                                  QStringLiteral("UnidadeOperacionalID"), QStringLiteral("CentroCustoID")},
                                 {{1, "S1", "Manutenção", 7, 1},
                                  {2, "S2", "Instalação", 7, 1},
                                  {3, "S3", "Montagem", 7, 1}});
    if (erro.isEmpty())
        erro = inserirLinhas(db, QStringLiteral("Natureza"),
                             {QStringLiteral("NaturezaID"), QStringLiteral("Descricao"), QStringLiteral("Codigo"),
                              QStringLiteral("SensoID"), QStringLiteral("InfluenciaEstoque"),
                              QStringLiteral("TipoNatureza"), QStringLiteral("UnidadeOperacionalID")},
                             {{1, "Venda de mercadoria", "5.102", 2, 1, 2, 7},
                              {2, "Venda fora do estado", "6.102", 2, 1, 2, 7},
                              {3, "Devolução de compra", "5.202", 1, 1, 2, 7},
                              {4, "Prestação de serviço", "5.933", 2, 0, 3, 7},
                              {5, "Compra", "1.102", 1, 1, 1, 7}});
    if (erro.isEmpty())
        erro = inserirLinhas(db, QStringLiteral("CondicaoPagamento"),
                             {QStringLiteral("CondicaoPagamentoID"), QStringLiteral("Descricao"),
                              QStringLiteral("TipoLancamentoID"), QStringLiteral("UnidadeOperacionalID")},
                             {{10, "30 dias", 1, 7}, {11, "30/60 dias", 1, 7}, {12, "À vista", 5, 7}});
    // Item -5 "Mesa antiga" matches the prefix "mesa", yet the "stock items" row expects only Mesa
    // and Mesa de centro, so negative ids are left out.
    if (erro.isEmpty())
        erro = inserirLinhas(db, QStringLiteral("Produto"),
                             {QStringLiteral("ProdutoID"), QStringLiteral("Descricao"), QStringLiteral("Codigo"),
                              QStringLiteral("ExibirSaida"), QStringLiteral("UnidadeOperacionalID"),
                              QStringLiteral("CentroCustoID")},
                             {{1, "Mesa", "M1", 1, 7, 1},
                              {2, "Mesa de centro", "M2", 0, 7, 1},
                              {3, "Cadeira", "C1", 1, 7, 1},
                              {-5, "Mesa antiga", "M0", 1, 7, 1}});
    if (erro.isEmpty())
        erro = inserirLinhas(db, QStringLiteral("ProdutoComposicao"),
                             {QStringLiteral("ProdutoComposicaoID"), QStringLiteral("ProdutoOriginalID"),
                              QStringLiteral("ProdutoCompostoID"), QStringLiteral("Quantidade"),
                              QStringLiteral("UnidadeOperacionalID")},
                             {{1, 1, 3, 4.0, 7}, {2, 1, 2, 1.0, 7}});
    return erro;
}

// An editable list with typed text, as the user leaves it before opening it.
struct ListaDigitada {
    // The list is made editable before its edit text is set, since setEditText only takes effect
    // on an editable combo box.
    explicit ListaDigitada(const QString& digitado = QString())
    {
        lista.setEditable(true);
        lista.setEditText(digitado);
    }
    QComboBox lista;
};

} // namespace

class TestLookupLists : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function. Fixing the unit to kUnidade is what makes the unit filter
    // keep 7 and drop kFilial.
    void init()
    {
        resetSessao();
        sessao().nomeUsuario = QStringLiteral("MARIA");
        sessao().grupoUsuarioId = 1;
        definirListaUnidadesAtual(nullptr);
        definirUnidadeOperacionalFixa(kUnidade);
    }

    // By default entries are ordered by text without regard to case, so marreta (mar-r) comes
    // before Martelo (mar-t). porUnidade drops Mármore of kFilial, and porId orders by identifier:
    // 1, 2, 9.
    void pesquisa_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("porUnidade");
        QTest::addColumn<bool>("porId");
        QTest::addColumn<QStringList>("esperado");

        QTest::newRow("prefix, any case") << "ma" << false << false << QStringList{"marreta", "Martelo"};
        QTest::newRow("prefix trimmed") << "  MAR  " << false << false << QStringList{"marreta", "Martelo"};
        // Matching ignores case for accented letters too: "MÁ" finds Mármore.
        QTest::newRow("accented prefix") << "MÁ" << false << false << QStringList{"Mármore"};
        QTest::newRow("apostrophe") << "O'B" << false << false << QStringList{"O'Brien"};
        QTest::newRow("percent is literal") << "50%" << false << false << QStringList{"50% Off"};
        // "a_" finds only a_b, not axb, so the underscore is not a single-character wildcard.
        QTest::newRow("underscore is literal") << "a_" << false << false << QStringList{"a_b"};
        QTest::newRow("no match") << "zz" << false << false << QStringList{};
        QTest::newRow("prefix in the unit") << "m" << true << false << QStringList{"marreta", "Martelo"};
        QTest::newRow("ordered by identifier") << "m" << false << true << QStringList{"Martelo", "marreta", "Mármore"};
    }

    // After filling, nothing is selected and the typed text stays in the edit field, so the user
    // can keep typing.
    void pesquisa()
    {
        QFETCH(QString, digitado);
        QFETCH(bool, porUnidade);
        QFETCH(bool, porId);
        QFETCH(QStringList, esperado);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarMarcas(db.db()), QString());

        ListaDigitada lista(digitado);
        QVERIFY(gfMontarComboPesquisa(&lista.lista, nullptr, QStringLiteral("Marca"), QStringLiteral("MarcaID"),
                                      QStringLiteral("Descricao"), QString(), porUnidade, porId));
        QCOMPARE(textosLista(lista.lista), esperado);
        QCOMPARE(lista.lista.currentIndex(), -1);
        QCOMPARE(lista.lista.currentText(), digitado); // the typed text stays
    }

    // An empty typed text and no unit filter: every row of the table.
    void pesquisaSemTextoListaTudo()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarMarcas(db.db()), QString());
        ListaDigitada lista;
        QVERIFY(gfMontarComboPesquisa(&lista.lista, nullptr, QStringLiteral("Marca"), QStringLiteral("MarcaID"),
                                      QStringLiteral("Descricao")));
        QCOMPARE(lista.lista.count(), 9);
        QList<qint64> ids = idsLista(lista.lista);
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
        // By text without regard to case; accents after the letters.
        const QStringList textos = textosLista(lista.lista);
        QVERIFY(textos.indexOf("Alicate") < textos.indexOf("Mármore"));
        QVERIFY(textos.indexOf("Mármore") < textos.indexOf("marreta"));
        QVERIFY(textos.indexOf("marreta") < textos.indexOf("Martelo"));

        // The entry's item data is its identifier.
        QCOMPARE(lista.lista.itemData(textos.indexOf("O'Brien")).toLongLong(), 4);
    }

    // The extra column is appended to each entry as "description - extra". The unit flag drops
    // Litro, which belongs to kFilial.
    void pesquisaComColunaExtra()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(inserirLinhas(db.db(), QStringLiteral("UnidadeMedida"),
                               {"UnidadeMedidaID", "Descricao", "Simbologia", "UnidadeOperacionalID"},
                               {{1, "Quilograma", "kg", 7}, {2, "Metro", "m", 7}, {3, "Litro", "l", kFilial}}),
                 QString());
        QComboBox lista;
        QVERIFY(gfMontarComboPesquisa(&lista, nullptr, QStringLiteral("UnidadeMedida"),
                                      QStringLiteral("UnidadeMedidaID"), QStringLiteral("Descricao"),
                                      QStringLiteral("Simbologia"), true));
        QCOMPARE(textosLista(lista), (QStringList{"Metro - m", "Quilograma - kg"}));
    }

    // The fixed list does not look at the typed text.
    void fixaPesquisa()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarMarcas(db.db()), QString());
        ListaDigitada lista(QStringLiteral("zz"));
        QVERIFY(gfMontarComboFixaPesquisa(&lista.lista, nullptr, QStringLiteral("Marca"), QStringLiteral("MarcaID"),
                                          QStringLiteral("Descricao"), false));
        QCOMPARE(lista.lista.count(), 9);

        QVERIFY(gfMontarComboFixaPesquisa(&lista.lista, nullptr, QStringLiteral("Marca"), QStringLiteral("MarcaID"),
                                          QStringLiteral("Descricao"), true, QStringLiteral("MarcaID")));
        QCOMPARE(lista.lista.count(), 8);
        QVERIFY(!textosLista(lista.lista).contains("Mármore - 9"));
        QVERIFY(textosLista(lista.lista).contains("Martelo - 1"));
    }

    // The list holds only the requested record, and it becomes selected, so its text replaces the
    // typed "algo".
    void item()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarMarcas(db.db()), QString());
        ListaDigitada lista(QStringLiteral("algo"));
        QVERIFY(gfMontarComboItem(&lista.lista, nullptr, QStringLiteral("Marca"), QStringLiteral("MarcaID"),
                                  QStringLiteral("Descricao"), 4));
        QCOMPARE(textosLista(lista.lista), QStringList{"O'Brien"});
        QCOMPARE(lista.lista.currentIndex(), 0);
        QCOMPARE(lista.lista.currentData().toLongLong(), 4);
        QCOMPARE(lista.lista.currentText(), QStringLiteral("O'Brien"));
    }

    // A missing identifier leaves the list empty with nothing selected.
    void itemAusente()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarMarcas(db.db()), QString());
        ListaDigitada lista;
        QVERIFY(gfMontarComboItem(&lista.lista, nullptr, QStringLiteral("Marca"), QStringLiteral("MarcaID"),
                                  QStringLiteral("Descricao"), 4));
        QVERIFY(gfMontarComboItem(&lista.lista, nullptr, QStringLiteral("Marca"), QStringLiteral("MarcaID"),
                                  QStringLiteral("Descricao"), 999));
        QCOMPARE(lista.lista.count(), 0);
        QCOMPARE(lista.lista.currentIndex(), -1);
        QCOMPARE(lista.lista.currentText(), QString());
    }

    // Positioning selects the entry whose item data is the id: 2 gives marreta.
    void posicionar()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarMarcas(db.db()), QString());
        QComboBox lista;
        QVERIFY(gfMontarComboFixaPesquisa(&lista, nullptr, QStringLiteral("Marca"), QStringLiteral("MarcaID"),
                                          QStringLiteral("Descricao"), false));
        QVERIFY(gfPosicionarComboFixa(&lista, 2));
        QCOMPARE(lista.currentText(), QStringLiteral("marreta"));

        // A missing identifier keeps the selection.
        QSignalSpy mudancas(&lista, &QComboBox::currentIndexChanged);
        QVERIFY(!gfPosicionarComboFixa(&lista, 999));
        QCOMPARE(lista.currentText(), QStringLiteral("marreta"));
        // The spy shows that a failed positioning emits no index change, not just that the text
        // looks the same.
        QCOMPARE(mudancas.count(), 0);
    }

    // Any seeded party whose id is not positive, such as -1, 7 or kFilial, is listed only when
    // incluirUnidades is true. somenteUnidades keeps only the company and kFilial, and an empty
    // role string lists nothing even with units included.
    void pessoa_data()
    {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("classes");
        QTest::addColumn<bool>("incluirUnidades");
        QTest::addColumn<bool>("somenteUnidades");
        QTest::addColumn<QStringList>("esperado");

        QTest::newRow("clients without the units") << "" << "1" << false << false << QStringList{"Ana Cliente", "Carla", "Zelvarin"};
        QTest::newRow("two roles, each party once")
            << "" << "1,4" << false << false << QStringList{"Ana Cliente", "Bruno Fornecedor", "Carla", "Zelvarin"};
        QTest::newRow("clients with the units")
            << "" << "1" << true << false
            << QStringList{"Ana Cliente", "Carla", "Consumidor Final", kTestCompanyName, "Unidade Filial", "Zelvarin"};
        QTest::newRow("units only") << "" << "1" << true << true << QStringList{kTestCompanyName, "Unidade Filial"};
        // somenteUnidades with incluirUnidades false leaves nothing, since every remaining party
        // is a unit.
        QTest::newRow("units only, units excluded") << "" << "1,4" << false << true << QStringList{};
        QTest::newRow("typed prefix") << "c" << "1" << false << false << QStringList{"Carla"};
        // "UNI" matches Unidade Filial regardless of case, and role 4 excludes the company, which
        // only gained role 1.
        QTest::newRow("typed prefix, units included")
            << "UNI" << "4" << true << false << QStringList{"Unidade Filial"};
        QTest::newRow("no role") << "" << "" << true << false << QStringList{};
    }

    // With the include flag false neither the company (7) nor a unit is listed.
    void pessoa()
    {
        QFETCH(QString, digitado);
        QFETCH(QString, classes);
        QFETCH(bool, incluirUnidades);
        QFETCH(bool, somenteUnidades);
        QFETCH(QStringList, esperado);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarPessoas(db.db()), QString());

        ListaDigitada lista(digitado);
        QVERIFY(gfMontarComboPessoa(&lista.lista, nullptr, classes, incluirUnidades, somenteUnidades));
        QCOMPARE(textosLista(lista.lista), esperado);
        // Each listed id must be positive and not 7, which covers the company, kFilial and -1.
        if (!incluirUnidades) {
            for (qint64 id : idsLista(lista.lista))
                QVERIFY2(id > 0 && id != 7, qPrintable(QString::number(id)));
        }
    }

    // Units are listed with the company (7) first and kFilial after. The first entry is selected
    // and its text starts with the company's name.
    void unidade()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarPessoas(db.db()), QString());
        QComboBox lista;
        QVERIFY(gfMontarComboUnidade(&lista));
        QCOMPARE(idsLista(lista), (QList<qint64>{7, kFilial}));
        QCOMPARE(lista.currentIndex(), 0);
        QVERIFY(lista.currentText().startsWith(QString::fromUtf8(kTestCompanyName)));
    }

    // caso is the index of the filler lambda in especificas, so the rows and the lambda list must
    // stay in the same order.
    void especificas_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QStringList>("esperado");

        QTest::newRow("districts with their city")
            << 0 << "" << QStringList{"Centro - Santos", "Centro - São Paulo", "Gonzaga - Santos", "Moema - São Paulo"};
        QTest::newRow("districts with their city, by prefix")
            << 1 << "ce" << QStringList{"Centro - Santos", "Centro - São Paulo"};
        // Buenos Aires is left out because it belongs to country 2.
        QTest::newRow("states of a country") << 2 << "" << QStringList{"Rio de Janeiro", "Santa Catarina", "São Paulo"};
        QTest::newRow("states by prefix") << 2 << "s" << QStringList{"Santa Catarina", "São Paulo"};
        QTest::newRow("cities of a state") << 3 << "" << QStringList{"Campinas", "Santos", "São Paulo"};
        QTest::newRow("districts of a city") << 4 << "" << QStringList{"Centro", "Moema"};
        QTest::newRow("cash accounts of the unit") << 5 << "" << QStringList{"Adiantamentos", "Caixa"};
        QTest::newRow("bank accounts of the unit")
            << 6 << "" << QStringList{"Banco do Brasil - 1234 - 5678-9", "Itaú - 0001 - 123"};
        QTest::newRow("accounts of a direction") << 7 << "juros" << QStringList{"Juros Recebidos"};
        QTest::newRow("account groups") << 8 << "" << QStringList{"Despesas"};
        QTest::newRow("account subgroups") << 9 << "re" << QStringList{"Receitas Financeiras"};
        QTest::newRow("services by prefix") << 10 << "m" << QStringList{"Manutenção", "Montagem"};
        // With the last argument false, only natures 1 and 2 match: both have SensoID 2 and
        // TipoNatureza 2. Entries read "description - code".
        QTest::newRow("natures of direction and kind")
            << 11 << "" << QStringList{"Venda de mercadoria - 5.102", "Venda fora do estado - 6.102"};
        // With the last argument true, nature 3 (SensoID 1) is also listed, and the order follows
        // the code: 5.102, 5.202, 6.102. Compra (TipoNatureza 1) and nature 4 (TipoNatureza 3)
        // stay out.
        QTest::newRow("natures of a kind by code")
            << 12 << ""
            << QStringList{"Venda de mercadoria - 5.102", "Devolução de compra - 5.202", "Venda fora do estado - 6.102"};
        QTest::newRow("natures by prefix") << 12 << "venda f" << QStringList{"Venda fora do estado - 6.102"};
        QTest::newRow("payment conditions") << 13 << "" << QStringList{"30 dias", "30/60 dias"};
        QTest::newRow("payment conditions by prefix") << 13 << "30/" << QStringList{"30/60 dias"};
        // The flag adds a "- Diversos" entry ahead of the rest. À vista has TipoLancamentoID 5, so
        // filtering by 1 leaves it out of both rows.
        QTest::newRow("payment conditions with the free one")
            << 14 << "" << QStringList{"- Diversos", "30 dias", "30/60 dias"};
        QTest::newRow("stock items") << 15 << "mesa" << QStringList{"Mesa", "Mesa de centro"};
        // M2 has ExibirSaida 0 and -5 is negative, so only Cadeira and Mesa remain.
        QTest::newRow("stock items of exits") << 16 << "" << QStringList{"Cadeira", "Mesa"};
        QTest::newRow("composed stock items") << 17 << "" << QStringList{"Mesa"};
        // Only Mesa has components, and it does not start with "c", so the list is empty.
        QTest::newRow("composed stock items by prefix") << 17 << "c" << QStringList{};
    }

    // All three data sets are loaded for every row, because the filler lambdas draw on different
    // tables. No filler may select an entry.
    void especificas()
    {
        QFETCH(int, caso);
        QFETCH(QString, digitado);
        QFETCH(QStringList, esperado);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarLocalidades(db.db()), QString());
        QCOMPARE(criarContas(db.db()), QString());
        QCOMPARE(criarCadastros(db.db()), QString());

        const QList<std::function<bool(QComboBox*)>> montadores{
            [](QComboBox* l) { return gfMontarComboBairroCidade(l, false); },
            [](QComboBox* l) { return gfMontarComboBairroCidade(l, true); },
            [](QComboBox* l) { return gfMontarComboEstado(l, 1); },
            [](QComboBox* l) { return gfMontarComboCidade(l, 1); },
            [](QComboBox* l) { return gfMontarComboBairro(l, 2); },
            [](QComboBox* l) { return gfMontarComboContaCaixa(l); },
            [](QComboBox* l) { return gfMontarComboContaMovimento(l); },
            [](QComboBox* l) { return gfMontarComboPlanoConta(l, 1); },
            [](QComboBox* l) { return gfMontarComboGrupoConta(l, 2); },
            [](QComboBox* l) { return gfMontarComboSubGrupoConta(l, 1); },
            [](QComboBox* l) { return gfMontarComboServico(l); },
            [](QComboBox* l) { return gfMontarComboNatureza(l, 2, 2, false); },
            [](QComboBox* l) { return gfMontarComboNatureza(l, 2, 2, true); },
            [](QComboBox* l) { return gfMontarComboCondicaoPagamento(l, 1, false); },
            [](QComboBox* l) { return gfMontarComboCondicaoPagamento(l, 1, true); },
            [](QComboBox* l) { return gfMontarComboProduto(l, false, false); },
            [](QComboBox* l) { return gfMontarComboProduto(l, false, true); },
            [](QComboBox* l) { return gfMontarComboProduto(l, true, false); },
        };
        ListaDigitada lista(digitado);
        QVERIFY(montadores.at(caso)(&lista.lista));
        QCOMPARE(textosLista(lista.lista), esperado);
        QCOMPARE(lista.lista.currentIndex(), -1);
    }

    // The series every new database holds; they have no order of their own
    // and the entries show the description.
    void seriesDoModelo()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QComboBox lista;
        QVERIFY(gfMontarComboSerieNF(&lista, 1));
        QList<qint64> ids = idsLista(lista);
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (QList<qint64>{4, 5, 6, 7}));
        QCOMPARE(lista.itemText(idsLista(lista).indexOf(6)), QStringLiteral("Série 2"));
    }

    // A failed query shows the standard error box and leaves the list empty.
    void erroDeConsulta()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogos;
        QComboBox lista;
        lista.addItem(QStringLiteral("antiga"), 1);
        QVERIFY(!gfMontarComboPesquisa(&lista, nullptr, QStringLiteral("TabelaQueNaoExiste"),
                                       QStringLiteral("TabelaQueNaoExisteID"), QStringLiteral("Descricao")));
        QCOMPARE(lista.count(), 0);
        QCOMPARE(dialogos.shown().size(), 1);
        QCOMPARE(dialogos.shown().first().icon, DialogIcon::Error);
        QVERIFY(dialogos.shown().first().text.contains(QStringLiteral("gfMontarComboPesquisa")));
        QCOMPARE(dialogos.shown().first().title, QStringLiteral("MARIA"));
    }

    // The list gets a new model in one go; the old one goes, and another
    // filler can still add entries to it.
    void modeloSubstituido()
    {
        QComboBox lista;
        QPointer<QAbstractItemModel> antigo = lista.model();
        EntradasLista entradas;
        for (int i = 0; i < 3000; ++i)
            entradas.append({QStringLiteral("Item %1").arg(i), QVariant::fromValue<qint64>(i + 1)});
        QSignalSpy mudancas(&lista, &QComboBox::currentIndexChanged);
        preencherLista(&lista, entradas);
        QVERIFY(antigo.isNull());
        QCOMPARE(lista.count(), 3000);
        QCOMPARE(lista.itemData(2999).toLongLong(), 3000);
        QCOMPARE(lista.currentIndex(), -1);
        QCOMPARE(mudancas.count(), 0);
        lista.addItem(QStringLiteral("mais um"), 5000);
        QCOMPARE(lista.count(), 3001);
    }

    // Wildcards %, _ and [ are each preceded by "!", a "!" is doubled, and % is appended. For
    // example, "5%_[x" becomes "5!%!_![x%". The apostrophe is left as it is.
    void padraoDePrefixo_data()
    {
        QTest::addColumn<QString>("prefixo");
        QTest::addColumn<QString>("padrao");
        QTest::newRow("plain") << "Mar" << "Mar%";
        QTest::newRow("empty") << "" << "%";
        QTest::newRow("wildcards") << "5%_[x" << "5!%!_![x%";
        QTest::newRow("escape mark") << "Oi!" << "Oi!!%";
        QTest::newRow("apostrophe") << "D'Á" << "D'Á%";
    }

    void padraoDePrefixo()
    {
        QFETCH(QString, prefixo);
        QFETCH(QString, padrao);
        QCOMPARE(padraoPrefixo(prefixo), padrao);
    }
};

// Creates the application object and runs every private slot in turn, with init before each one.
QTEST_MAIN(TestLookupLists)
#include "tst_lookups_lists.moc"
