// The postal-code look-up: the address read from Cep.db beside the company
// database, and the state, city and district found or added under the unit.
#include "support/SchemaFixture.h"
#include "tst_lookups_fixture.h"

#include "common/lookups/PostalCode.h"
#include "common/lookups/UnitList.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QtTest>
#include <QtWidgets>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// The look-up runs with this unit, fixed in init, and the tests expect each state, city and
// district it adds to carry it. Rows the tests insert themselves use unit 7 instead.
constexpr qint64 kFilial = -2;

// Makes Cep.db in `pasta` with the given rows (CEP8_LOG, TIPO_LOG, LOGRADOURO,
// COMPLE_LOG, BAIRRO, CIDADE, ESTADO); without the table when asked.
QString criarBaseCep(const QString& pasta, const QList<QVariantList>& linhas, bool comTabela = true)
{
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("Cep.db"));
    // Opening the file for writing creates it empty, so the file exists even when the table is
    // left out; erroNaBaseCep relies on this to check the file's presence.
    QFile(arquivo).open(QIODevice::WriteOnly);
    Database base;
    ConnectionParameters parametros;
    parametros.dialect = Dialect::Sqlite;
    parametros.sqliteFile = arquivo;
    // The helpers return an empty string on success and error text otherwise, so callers compare
    // the result with QString().
    if (!base.open(parametros))
        return base.openError();
    // Stops after opening, which leaves an empty Cep.db with no Ceps table.
    if (!comTabela)
        return {};
    const DbResult criada = base.exec(QStringLiteral(
        "CREATE TABLE Ceps (CEP8_LOG TEXT PRIMARY KEY, TIPO_LOG TEXT, LOGRADOURO TEXT, COMPLE_LOG TEXT, "
        "BAIRRO TEXT, CIDADE TEXT, ESTADO TEXT)"));
    if (!criada.ok)
        return criada.description;
    // The rows go in the column order listed in the comment above criarBaseCep.
    return inserirLinhas(base, QStringLiteral("Ceps"),
                         {QStringLiteral("CEP8_LOG"), QStringLiteral("TIPO_LOG"), QStringLiteral("LOGRADOURO"),
                          QStringLiteral("COMPLE_LOG"), QStringLiteral("BAIRRO"), QStringLiteral("CIDADE"),
                          QStringLiteral("ESTADO")},
                         linhas);
}

// The three rows cover three cases: a complement, a Null complement, and apostrophes in both the
// street and the city name.
const QList<QVariantList> kCeps{
    {"01310100", "Avenida", "Paulista", "lado ímpar", "Bela Vista", "São Paulo", "SP"},
    {"01415000", "Rua", "Haddock Lobo", QVariant(), "Cerqueira César", "São Paulo", "SP"},
    {"13450000", "Rua", "D'Ávila", QVariant(), "Centro", "Santa Bárbara d'Oeste", "SP"},
};

qint64 contar(Database& db, const QString& tabela)
{
    // gfNuloInteiro turns a Null count into 0.
    return gfNuloInteiro(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela));
}

// Holds the three out-parameters of gfBuscarCEP together with its return value.
struct Busca {
    bool achou = false;
    QString logradouro;
    QString complemento;
    qint64 bairro = 0;
};

Busca buscar(const QString& cep)
{
    Busca busca;
    busca.achou = gfBuscarCEP(cep, busca.logradouro, busca.complemento, busca.bairro);
    return busca;
}

// A search that finds nothing must leave the results as they were.
bool naoAcha(const QString& cep)
{
    Busca busca;
    // The preset values catch a look-up that writes results and then fails. The complement is not
    // checked.
    busca.bairro = 77;
    busca.logradouro = QStringLiteral("antes");
    busca.achou = gfBuscarCEP(cep, busca.logradouro, busca.complemento, busca.bairro);
    return !busca.achou && busca.bairro == 77 && busca.logradouro == QStringLiteral("antes");
}

} // namespace

class TestLookupCep : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test. The user name and the company name both appear as dialog titles: the
    // user's in erroNaBaseCep and the company's in nomeLongoDemaisNaoGrava.
    void init()
    {
        resetSessao();
        sessao().nomeUsuario = QStringLiteral("MARIA");
        sessao().nomeEmpresa = QStringLiteral("Empresa de Teste Ltda");
        definirListaUnidadesAtual(nullptr);
        definirUnidadeOperacionalFixa(kFilial);
        // Clears the status bar so that each test sees only the messages raised during that test.
        gfExibirMensagemStatus(QString());
    }

    // A code whose city is new: state, city (prefix "00") and district are
    // added under the current unit, and the new district is returned.
    void cidadeNova()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // The look-up reads Cep.db from this network path, so it points at the folder where
        // criarBaseCep writes the file.
        sessao().config.caminhoRede = db.folder();
        QCOMPARE(criarBaseCep(db.folder(), kCeps), QString());
        // After removal only the Rio state, id 4, remains. The join below therefore returns rows
        // added by the look-up alone.
        QCOMPARE(removeSeededLocalities(db.db()), QString());
        QCOMPARE(inserirLinhas(db.db(), QStringLiteral("Estado"),
                               {"EstadoID", "Nome", "UF", "PaisID", "UnidadeOperacionalID"},
                               {{4, "Rio de Janeiro", "RJ", 1, 7}}),
                 QString());
        ScriptedDialogs dialogos;

        const Busca busca = buscar(QStringLiteral("01310100"));
        QVERIFY(busca.achou);
        QCOMPARE(busca.logradouro, QStringLiteral("Avenida Paulista"));
        QCOMPARE(busca.complemento, QStringLiteral("lado ímpar"));

        Rows linhas = db.db().query({QStringLiteral(
            "SELECT a.BairroID, a.Descricao as DescricaoBairro, a.UnidadeOperacionalID as UnidadeBairro,"
            " b.CidadeID, b.Descricao as DescricaoCidade, b.PrefixoDDD, b.UnidadeOperacionalID as UnidadeCidade,"
            " c.EstadoID, c.Nome, c.UF, c.PaisID, c.UnidadeOperacionalID as UnidadeEstado"
            " FROM Bairro a, Cidade b, Estado c WHERE a.CidadeID = b.CidadeID AND b.EstadoID = c.EstadoID")});
        QVERIFY(linhas.next());
        QCOMPARE(gfNuloInteiro(linhas.value("BairroID")), busca.bairro);
        QCOMPARE(gfNuloTexto(linhas.value("DescricaoBairro")), QStringLiteral("Bela Vista"));
        QCOMPARE(gfNuloTexto(linhas.value("DescricaoCidade")), QStringLiteral("São Paulo"));
        QCOMPARE(gfNuloTexto(linhas.value("PrefixoDDD")), QStringLiteral("00"));
        QCOMPARE(gfNuloInteiro(linhas.value("EstadoID")), 5); // after the highest existing
        QCOMPARE(gfNuloTexto(linhas.value("UF")), QStringLiteral("SP"));
        // The file carries only the abbreviation, so the new state's name is also "SP".
        QCOMPARE(gfNuloTexto(linhas.value("Nome")), QStringLiteral("SP"));
        QCOMPARE(gfNuloInteiro(linhas.value("PaisID")), 1);
        // Each added row takes kFilial, not the unit 7 of the Rio row.
        for (const char* unidade : {"UnidadeBairro", "UnidadeCidade", "UnidadeEstado"})
            QCOMPARE(gfNuloInteiro(linhas.value(QString::fromLatin1(unidade))), kFilial);
        // A second row would mean more than one district was added.
        QVERIFY(!linhas.next());
        QVERIFY(dialogos.shown().isEmpty());
        QCOMPARE(currentStatusText(), QStringLiteral(" "));
    }

    // Names already there are found without regard to case; only what is
    // missing is added.
    void localidadesExistentes()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        sessao().config.caminhoRede = db.folder();
        QCOMPARE(criarBaseCep(db.folder(), kCeps), QString());
        QCOMPARE(removeSeededLocalities(db.db()), QString());
        // The state's UF, the city and the district are stored in a different case from the Cep
        // file: "sp", "SÃO PAULO" and "bela vista". The city differs even in an accented capital.
        QCOMPARE(inserirLinhas(db.db(), QStringLiteral("Estado"),
                               {"EstadoID", "Nome", "UF", "PaisID", "UnidadeOperacionalID"},
                               {{5, "São Paulo", "sp", 1, 7}}),
                 QString());
        QCOMPARE(inserirLinhas(db.db(), QStringLiteral("Cidade"),
                               {"CidadeID", "Descricao", "EstadoID", "PrefixoDDD", "UnidadeOperacionalID"},
                               {{8, "SÃO PAULO", 5, "11", 7}, {9, "Santa Bárbara d'Oeste", 5, "19", 7}}),
                 QString());
        QCOMPARE(inserirLinhas(db.db(), QStringLiteral("Bairro"),
                               {"BairroID", "Descricao", "CidadeID", "UnidadeOperacionalID"},
                               {{20, "bela vista", 8, 7}}),
                 QString());

        Busca busca = buscar(QStringLiteral("01310100"));
        QVERIFY(busca.achou);
        // All three names matched, so district 20 is returned and the counts stay at 1, 2 and 1.
        QCOMPARE(busca.bairro, 20);
        QCOMPARE(contar(db.db(), QStringLiteral("Estado")), 1);
        QCOMPARE(contar(db.db(), QStringLiteral("Cidade")), 2);
        QCOMPARE(contar(db.db(), QStringLiteral("Bairro")), 1);

        // A new district in a city that exists; a Null complement is empty.
        busca = buscar(QStringLiteral("01415000"));
        QVERIFY(busca.achou);
        // 21 is one above the highest district, 20; it is placed under the existing city 8.
        QCOMPARE(busca.bairro, 21);
        QCOMPARE(busca.logradouro, QStringLiteral("Rua Haddock Lobo"));
        QCOMPARE(busca.complemento, QString());
        QCOMPARE(gfNuloInteiro(db.db().scalar({QStringLiteral("SELECT CidadeID FROM Bairro WHERE BairroID = 21")})), 8);
        QCOMPARE(contar(db.db(), QStringLiteral("Cidade")), 2);

        // Apostrophes in the names.
        busca = buscar(QStringLiteral("13450000"));
        QVERIFY(busca.achou);
        QCOMPARE(busca.logradouro, QStringLiteral("Rua D'Ávila"));
        // The city with an apostrophe matches the existing city 9; the check query binds the
        // district as a parameter.
        QCOMPARE(gfNuloInteiro(db.db().scalar({QStringLiteral("SELECT CidadeID FROM Bairro WHERE BairroID = ?"),
                                               {busca.bairro}})),
                 9);
    }

    // On a new database the state found is the federative unit it came with.
    void estadoDaBaseNova()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        sessao().config.caminhoRede = db.folder();
        QCOMPARE(criarBaseCep(db.folder(), kCeps), QString());
        // The seeded states stay in place, so an unchanged count shows that "SP" matched the
        // seeded state named São Paulo.
        const qint64 estados = contar(db.db(), QStringLiteral("Estado"));
        ScriptedDialogs dialogos;

        const Busca busca = buscar(QStringLiteral("01310100"));
        QVERIFY(busca.achou);
        QCOMPARE(contar(db.db(), QStringLiteral("Estado")), estados);
        QCOMPARE(gfNuloTexto(db.db().scalar(
                     {QStringLiteral("SELECT c.Nome FROM Bairro a, Cidade b, Estado c WHERE a.CidadeID = b.CidadeID"
                                     " AND b.EstadoID = c.EstadoID AND a.BairroID = ?"),
                      {busca.bairro}})),
                 QStringLiteral("São Paulo"));
        QVERIFY(dialogos.shown().isEmpty());
    }

    // A code that is not in the postal-code database: false, silently.
    void cepAusente()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        sessao().config.caminhoRede = db.folder();
        QCOMPARE(criarBaseCep(db.folder(), kCeps), QString());
        const qint64 estados = contar(db.db(), QStringLiteral("Estado"));
        ScriptedDialogs dialogos;
        // A code not in Cep.db leaves the results untouched, shows no dialog, writes no error
        // status and adds no rows.
        QVERIFY(naoAcha(QStringLiteral("99999999")));
        QVERIFY(dialogos.shown().isEmpty());
        QCOMPARE(currentStatusText(), QStringLiteral(" "));
        QCOMPARE(contar(db.db(), QStringLiteral("Estado")), estados);
    }

    // A name from the postal-code file too long for its column (a state
    // written out in full, for the two-letter UF): told once, naming the
    // column, and nothing is added.
    void nomeLongoDemaisNaoGrava()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        sessao().config.caminhoRede = db.folder();
        // "São Paulo" in the ESTADO column has 9 characters and goes to the two-character UF
        // column.
        QCOMPARE(criarBaseCep(db.folder(), {{"01310100", "Avenida", "Paulista", QVariant(), "Bela Vista", "São Paulo",
                                             "São Paulo"}}),
                 QString());
        const qint64 estados = contar(db.db(), QStringLiteral("Estado"));
        ScriptedDialogs dialogos;
        QVERIFY(naoAcha(QStringLiteral("01310100")));
        QCOMPARE(dialogos.shown().size(), 1);
        QCOMPARE(dialogos.shown().first().text,
                 QStringLiteral("O campo UF aceita no máximo 2 caracteres; o texto informado tem 9."));
        QCOMPARE(dialogos.shown().first().icon, DialogIcon::Error);
        QCOMPARE(dialogos.shown().first().title, QStringLiteral("Empresa de Teste Ltda"));
        // One error box and one beep; this box is titled with the company name.
        QCOMPARE(dialogos.beeps(), 1);
        QCOMPARE(currentStatusText(), QStringLiteral("Erro ao tentar acessar a base de dados de Cep. "));
        QCOMPARE(contar(db.db(), QStringLiteral("Estado")), estados);
        // No city row exists afterwards either.
        QCOMPARE(contar(db.db(), QStringLiteral("Cidade")), 0);
    }

    void erroNaBaseCep_data()
    {
        QTest::addColumn<bool>("comArquivo");
        QTest::newRow("no Cep.db") << false;
        QTest::newRow("no Ceps table") << true;
    }

    // Any error: the status-bar message and the description in a box.
    void erroNaBaseCep()
    {
        QFETCH(bool, comArquivo);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // A directory separate from the database folder, so Cep.db is present only when the case
        // creates it.
        QTemporaryDir pasta;
        sessao().config.caminhoRede = pasta.path();
        if (comArquivo)
            QCOMPARE(criarBaseCep(pasta.path(), {}, false), QString());
        const qint64 estados = contar(db.db(), QStringLiteral("Estado"));
        ScriptedDialogs dialogos;

        const Busca busca = buscar(QStringLiteral("01310100"));
        QVERIFY(!busca.achou);
        QCOMPARE(currentStatusText(), QStringLiteral("Erro ao tentar acessar a base de dados de Cep. "));
        QCOMPARE(dialogos.shown().size(), 1);
        QCOMPARE(dialogos.shown().first().icon, DialogIcon::Error);
        QCOMPARE(dialogos.shown().first().title, QStringLiteral("MARIA"));
        QVERIFY(!dialogos.shown().first().text.isEmpty());
        // Checks that a missing Cep.db is not created by the failed look-up.
        QCOMPARE(QFileInfo::exists(arquivoBaseCep()), comArquivo); // never created by the look-up
        QCOMPARE(contar(db.db(), QStringLiteral("Estado")), estados);
    }
};

QTEST_MAIN(TestLookupCep)
#include "tst_lookups_cep.moc"
