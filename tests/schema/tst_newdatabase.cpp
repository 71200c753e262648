// A new company database on the engine under test: every table and column of
// the model, the fixed rows, the company, and the administrator's password.
#include "LiveSchema.h"
#include "support/SchemaFixture.h"
#include "support/TestDatabase.h"

#include "common/security/PasswordHash.h"
#include "schema/create/NewDatabase.h"
#include "schema/model/Schema.h"
#include "schema/model/SchemaApply.h"

#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;

// Qt test class whose private slots QtTest runs in declaration order. initTestCase builds one
// shared database, and its schema snapshot feeds the read-only table-driven checks. The other
// tests open their own local database through the macros, so their inserts and failed creations
// never touch the shared one.
class tst_NewDatabase : public QObject {
    Q_OBJECT

private slots:
    // Runs once before every other slot. If its QVERIFY2 fails, QtTest skips all test functions,
    // so no check reads a half-built m_shared.
    void initTestCase();
    // Destroys the shared database after the last test function has run.
    void cleanupTestCase() { m_shared.reset(); }
    void holdsEveryTableAndColumnOfTheModel();
    // QtTest calls namedColumns once for each row added here, with the row's table, column and
    // present values ready for QFETCH.
    void namedColumns_data();
    void namedColumns();
    // Rows for fixedRows: a query text and the value it must return.
    void fixedRows_data();
    void fixedRows();
    void everyFixedRowSetIsThere();
    void companyGroupAndAdministrator();
    void passwordIsStoredHashed();
    void foreignKeysAreEnforced();
    void failureLeavesTheDatabaseEmpty();
    void stepChangesFromVersion40GiveTheSameSchema();

private:
    // One new database that the read-only table-driven checks share.
    std::unique_ptr<TestDatabase> m_shared;
    // Snapshot read once from m_shared. Going by its use here, it maps a lowercased table name to
    // the set of that table's lowercased column names.
    LiveSchema m_sharedSchema;
};

void tst_NewDatabase::initTestCase()
{
    // The database is built from version68Template(). When it is not ready, error() gives the
    // failure message printed on the next line.
    m_shared = std::make_unique<TestDatabase>(version68Template());
    QVERIFY2(m_shared->isReady(), qPrintable(m_shared->error()));
    // Reading the schema once here lets each namedColumns row look at the snapshot instead of
    // reading the database again.
    m_sharedSchema = readLiveSchema(m_shared->db());
}

// Checks in both directions. The loop proves that each model table exists with exactly the model's
// columns, and the final compare proves that the database has no table the model lacks. Names are
// lowercased on both sides, so "Pessoa" in the model matches "pessoa" in the snapshot.
void tst_NewDatabase::holdsEveryTableAndColumnOfTheModel()
{
    TARVELUNE_OPEN_SCHEMA_DATABASE(database);
    const LiveSchema live = readLiveSchema(database.db());

    QSet<QString> modelTables;
    for (const schema::TableDef& table : schema::currentSchema().tables) {
        const QString name = table.name.toLower();
        modelTables.insert(name);
        // Checked before the compare so that a missing table reports its name instead of a
        // mismatch against an empty column set.
        QVERIFY2(live.contains(name), qPrintable("missing table " + table.name));
        QSet<QString> columns;
        for (const schema::ColumnDef& column : table.columns)
            columns.insert(column.name.toLower());
        // Set equality, so both an extra column and a missing one fail for this table.
        QCOMPARE(live.value(name), columns);
    }
    // The snapshot's key set must equal the model's table names; any table created outside the
    // model fails here.
    QCOMPARE(QSet<QString>(live.keyBegin(), live.keyEnd()), modelTables);
}

// Named tables and columns, checked one by one so that a model omission shows.
void tst_NewDatabase::namedColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("present");

    // Rows with present false assert absence: for example, Configuracao must have no NomeEmpresa
    // column and Producao no NumeroNota.
    const struct { const char* table; const char* column; bool present; } cases[] = {
        {"Pessoa", "FinanceiroSenha", true},
        {"Pessoa", "Email", true},
        {"PessoaCliente", "DescontoPadraoBaseIPI", true},
        {"PessoaCliente", "GrupoTabelaPrecoID", true},
        {"PessoaUsuario", "NovaVersao", true},
        {"Configuracao", "GerarCodigoProduto", true},
        {"Configuracao", "NomeEmpresa", false},
        {"Configuracao", "SaltoLinhaItem", false},
        {"ConfiguracaoUnidadeOperacional", "TamanhoPadrao", true},
        {"Unidade_GrupoUsuario", "Padrao", true},
        {"RoteiroBairro", "Posicao", true},
        {"Ocorrencia", "Detalhamento", true},
        {"Produto", "SepararICMSSubst", true},
        {"ProdutoSerie", "Observacao", true},
        {"ProdutoFormatacaoPreco", "FPrecoCalculado", true},
        {"ProdutoWeb", "NaoEnviar", true},
        {"TipoObjeto", "Campo12", true},
        {"PacoteVendaItem", "Quantidade", true},
        {"Transacao", "Unificadora", true},
        {"Transacao", "PercentualComissaoVenda", true},
        {"TransacaoProduto", "ValorICMSSubst", true},
        {"PreviaTransacao", "PlanoContaID", true},
        {"OrdemServico", "HoraConclusao", true},
        {"NotaFiscal", "NFEGerado", true},
        {"CoordenadaNota", "ConteudoImpresso", true},
        {"CoordenadaPedido", "DescricaoCampo", true},
        {"SaldoProduto", "Acertados", true},
        {"Producao", "OrdemServico", true},
        {"Producao", "NumeroNota", false},
        {"Lancamento", "DevolucaoTituloNegociado", true},
        {"Lancamento", "NossoNumero", true},
        {"CarteiraCobranca", "Observacao6", true},
        {"MensagemBoleto", "Mensagem14", true},
        {"Contrato", "JornadaDomingoFeriado", true},
        {"ContratoObjeto", "OutrasInformacoes", true},
        {"PreviaContratoParcela", "NumeroCheque", true},
        {"TempNotaProduto", "ClassificacaoFiscal", true},
        {"TempNotaDuplicata", "Numero", true},
        {"RelatorioTransacao", "NumeroPedido", true},
        {"RelatorioClienteAnalitico", "ReferenciaEntrega", true},
        {"RelatorioRPS", "ValorServicoLinha10", true},
        {"RelatorioFluxoCaixaResumido", "ValorRealizado", true},
        {"RelatorioFluxoCaixaResumido", "Valor", false},
        {"EtiquetaMalaPadrao", "ColunaCLinha5", true},
        {"EtiquetaMala", "UnidadeOperacionalID", true},
        {"RelatorioAuditoriaEstoque", "Origem", true},
        {"EstacaoTrabalho", "UltimoNomeAcesso", true},
    };
    // addRow builds the row tag from the format, so a failure is reported as, for example,
    // "Pessoa.Email".
    for (const auto& c : cases)
        QTest::addRow("%s.%s", c.table, c.column) << c.table << c.column << c.present;
}

void tst_NewDatabase::namedColumns()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, present);
    // Reads the shared snapshot; nothing in this test writes to the database.
    const LiveSchema& live = m_sharedSchema;
    // Lowercased because the snapshot's keys and column names are lowercased.
    QVERIFY2(live.contains(table.toLower()), qPrintable("missing table " + table));
    // Compares against present, so a row listed as false passes only when the column is missing.
    QCOMPARE(live.value(table.toLower()).contains(column.toLower()), present);
}

void tst_NewDatabase::fixedRows_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QVariant>("expected");

    // The C++ type of each expected literal picks the comparison in fixedRows. 68 becomes an Int,
    // 465.35 a Double, and a quoted text a string. That includes "00000000000" and "1058", whose
    // digits are compared as text.
    const struct { const char* name; const char* query; QVariant expected; } cases[] = {
        {"version", "SELECT Versao FROM Configuracao", 68},
        {"screens", "SELECT COUNT(*) FROM Tela", 121},
        {"screen 120", "SELECT NomeForm FROM Tela WHERE TelaID = 120", "frmUnirVenda"},
        {"screen 84", "SELECT Descricao FROM Tela WHERE TelaID = 84", "Desconto de Títulos"},
        {"screen 1 absent", "SELECT COUNT(*) FROM Tela WHERE TelaID IN (1, 4, 5, 17, 19, 22, 26, 35)", 0},
        {"person classes", "SELECT COUNT(*) FROM ClassePessoa WHERE ClassePessoaID BETWEEN 1 AND 11", 11},
        {"class 11", "SELECT Descricao FROM ClassePessoa WHERE ClassePessoaID = 11", "Responsável"},
        {"final consumer", "SELECT CpfCnpj FROM Pessoa WHERE PessoaID = -1", "00000000000"},
        {"final consumer client", "SELECT COUNT(*) FROM PessoaCliente WHERE PessoaID = -1", 1},
        {"reserved party 1", "SELECT Nome FROM Pessoa WHERE PessoaID = 1", "Zelvarin"},
        {"reserved party is a client", "SELECT ClassePessoaID FROM Pessoa_ClassePessoa WHERE PessoaID = 1", 1},
        {"reserved party has no login", "SELECT COUNT(*) FROM PessoaUsuario WHERE PessoaID = 1", 0},
        {"banks", "SELECT COUNT(*) FROM Pessoa a, Pessoa_ClassePessoa b, PessoaBanco c WHERE a.PessoaID = b.PessoaID"
                  " AND b.ClassePessoaID = 7 AND c.PessoaID = a.PessoaID AND c.UnidadeOperacionalID = 7", 4},
        {"bank 341", "SELECT Nome FROM Pessoa WHERE Codigo = '341'", "Banco Itaú S/A"},
        {"bank 000", "SELECT NomeFantasia FROM Pessoa WHERE Codigo = '000'", "Safra"},
        {"banks are legal persons", "SELECT COUNT(*) FROM Pessoa WHERE Codigo IN ('000', '001', '237', '341')"
                                    " AND TipoPessoaID = 2 AND CpfCnpj = '00000000000000'", 4},
        {"parties after the banks", "SELECT MAX(PessoaID) FROM Pessoa", 11},
        {"cost centre", "SELECT Codigo FROM CentroCusto WHERE CentroCustoID = 1", "GER-001"},
        {"situation 13", "SELECT Descricao FROM Situacao WHERE SituacaoID = 13", "Cancelado"},
        {"direction 5", "SELECT Descricao FROM Senso WHERE SensoID = 5", "Transferencia - Saida"},
        {"transaction types", "SELECT COUNT(*) FROM TipoTransacao", 6},
        {"type 4", "SELECT Descricao FROM TipoTransacao WHERE TipoTransacaoID = 4", "Outra Saída"},
        {"payment types", "SELECT COUNT(*) FROM TipoLancamento", 13},
        {"free conditions", "SELECT COUNT(*) FROM CondicaoPagamento WHERE Descricao = '- Diversos'", 13},
        {"free condition of type 13", "SELECT CondicaoPagamentoID FROM CondicaoPagamento WHERE TipoLancamentoID = 13", -12},
        {"no condition of type 7", "SELECT COUNT(*) FROM CondicaoPagamento WHERE TipoLancamentoID = 7", 0},
        {"note models", "SELECT COUNT(*) FROM ModeloNF", 14},
        {"series", "SELECT COUNT(*) FROM SerieNF", 19},
        {"series 19", "SELECT ModeloNFID FROM SerieNF WHERE SerieNFID = 19", 102},
        {"layout fields", "SELECT COUNT(*) FROM CampoNota", 85},
        {"field 85", "SELECT NomeCampo FROM CampoNota WHERE CampoNotaID = 85", "Classificação Fiscal por Produto"},
        {"field 85 on services", "SELECT COUNT(*) FROM CoordenadaNota WHERE CampoNotaID = 85 AND TipoNotaID = 2", 0},
        {"field 82 on products", "SELECT Linha FROM CoordenadaNota WHERE CampoNotaID = 82 AND TipoNotaID = 1", 15100},
        {"field 79 column", "SELECT Coluna FROM CoordenadaNota WHERE CampoNotaID = 79 AND TipoNotaID = 2", 9800},
        {"one layout row per field", "SELECT COUNT(*) FROM (SELECT CampoNotaID, TipoNotaID FROM CoordenadaNota"
                                     " GROUP BY CampoNotaID, TipoNotaID, UnidadeOperacionalID HAVING COUNT(*) > 1) d", 0},
        {"unified layout", "SELECT COUNT(*) FROM CoordenadaNota WHERE TipoNotaID = 3 AND UnidadeOperacionalID = 7", 85},
        {"order layout", "SELECT COUNT(*) FROM CoordenadaPedido", 44},
        {"order row 29", "SELECT Imprimir FROM CoordenadaPedido WHERE CoordenadaPedidoID = 29", 0},
        {"order row 44", "SELECT Coluna FROM CoordenadaPedido WHERE CoordenadaPedidoID = 44", 250},
        {"portfolio 2", "SELECT Codigo FROM CarteiraCobranca WHERE CarteiraCobrancaID = 2", "09"},
        {"retention messages", "SELECT RetencaoPis FROM MensagemRetencao", "Retenção de Pis, Cofins e CSSL (Lei 10.833/2003)"},
        {"label settings", "SELECT EspacamentoEtiquetasVertical FROM ConfiguracaoMala WHERE ConfiguracaoMalaID = 1", 680},
        {"warranty row", "SELECT COUNT(*) FROM TermoGarantia", 1},
        {"accounts", "SELECT COUNT(*) FROM PlanoConta", 47},
        {"account 46", "SELECT Descricao FROM PlanoConta WHERE PlanoContaID = 46", "Desepesas Bancárias"},
        {"income accounts", "SELECT COUNT(*) FROM PlanoConta WHERE SensoPlanoID = 1", 3},
        {"sub-group 11", "SELECT Numero FROM SubGrupoConta WHERE SubGrupoContaID = 11", "2.12"},
        {"group 3", "SELECT Descricao FROM GrupoConta WHERE GrupoContaID = 3", "Fiscal - Não Financeiro"},
        {"cash account", "SELECT PessoaID FROM ContaCaixa WHERE ContaCaixaID = 1", 7},
        {"income tax", "SELECT ValorDeducao FROM TabelaPF WHERE TabelaPFID = 3", 465.35},
        {"adjustment reason -2", "SELECT UnidadeOperacionalID FROM MotivoAcerto WHERE MotivoAcertoID = -2", -1},
        {"weekly", "SELECT NumeroDias FROM Periodicidade WHERE PeriodicidadeID = 3", 7},
        {"currency", "SELECT Simbolo FROM Moeda WHERE MoedaID = 1", "US$"},
        {"extra project", "SELECT Descricao FROM Projeto WHERE ProjetoID = -1", "Extra-Projetos"},
        {"pre-transaction type 5", "SELECT Descricao FROM TipoPreviaTransacao WHERE TipoPreviaTransacaoID = 5", "Entrada"},
        {"continents", "SELECT COUNT(*) FROM Continente", 8},
        {"Brasil", "SELECT Codigo FROM Pais WHERE Descricao = 'Brasil' AND ContinenteID = 1", "1058"},
        {"federative units", "SELECT COUNT(DISTINCT UF) FROM Estado WHERE PaisID = 1", 27},
        {"São Paulo", "SELECT UF FROM Estado WHERE Nome = 'São Paulo' AND PaisID = 1", "SP"},
        {"Distrito Federal", "SELECT UF FROM Estado WHERE Nome = 'Distrito Federal' AND PaisID = 1", "DF"},
        {"rates left to the company", "SELECT COUNT(*) FROM Estado WHERE COALESCE(PercentualICMS, 1) <> 0"
                                      " OR COALESCE(PercentualICMSRevenda, 1) <> 0", 0},
        {"activity -1", "SELECT Descricao FROM AtividadeComercial WHERE AtividadeComercialID = -1", "Diversos"},
    };
    // The query is converted from UTF-8 because several queries hold non-ASCII literals, such as
    // 'São Paulo'.
    for (const auto& c : cases)
        QTest::newRow(c.name) << QString::fromUtf8(c.query) << c.expected;
}

void tst_NewDatabase::fixedRows()
{
    QFETCH(QString, query);
    QFETCH(QVariant, expected);
    // Every row runs against the shared database, so none of these queries may change it.
    const QVariant value = m_shared->db().scalar(query);
    // An invalid result fails the row and prints the query that produced it.
    QVERIFY2(value.isValid(), qPrintable(query));
    // Double expectations compare as doubles (465.35). Int expectations compare through
    // toLongLong, so 68 matches whatever integer type the driver returns. Everything else compares
    // as a string, which keeps leading zeros such as "09" significant.
    if (expected.typeId() == QMetaType::Double)
        QCOMPARE(value.toDouble(), expected.toDouble());
    else if (expected.typeId() == QMetaType::Int)
        QCOMPARE(value.toLongLong(), expected.toLongLong());
    else
        QCOMPARE(value.toString(), expected.toString());
}

// Each table holds exactly the model's fixed rows (one unit), plus the company's own rows.
void tst_NewDatabase::everyFixedRowSetIsThere()
{
    // The macro provides a local database, named database, that this test reads.
    TARVELUNE_OPEN_SCHEMA_DATABASE(database);
    // Starting counts are the company's own rows, created on top of the model's fixed rows: for
    // example, two Pessoa rows and one PessoaUsuario.
    QMap<QString, int> expected{{"Pessoa", 2}, {"Pessoa_ClassePessoa", 1}, {"GrupoUsuario", 1},
                                {"PessoaUsuario", 1}, {"Configuracao", 1}, {"ConfiguracaoUnidadeOperacional", 1}};
    // operator[] inserts 0 for a table missing from the map before adding. Several row sets for
    // the same table add up, so Pessoa ends at 2 plus all of the model's Pessoa rows.
    for (const schema::FixedRowSet& set : schema::currentSchema().rows)
        expected[set.table] += int(set.rows.size());
    // Every table in the map is counted; a count that is too high or too low fails.
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(database.db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(it.key())).toInt(), it.value());
}

void tst_NewDatabase::companyGroupAndAdministrator()
{
    TARVELUNE_OPEN_SCHEMA_DATABASE(database);
    Database& db = database.db();
    // Configuracao.ClienteID must point at the Pessoa row carrying the test company's name.
    QCOMPARE(db.scalar("SELECT b.Nome FROM Configuracao a, Pessoa b WHERE a.ClienteID = b.PessoaID").toString(),
             QString::fromUtf8(kTestCompanyName));
    // The unit id 7 checked here is the same UnidadeOperacionalID expected on the single
    // ConfiguracaoUnidadeOperacional row below.
    QCOMPARE(db.scalar("SELECT UnidadeOperacionalID FROM Pessoa WHERE PessoaID = 7").toInt(), 7);
    QCOMPARE(db.scalar("SELECT PercentualICMS FROM Configuracao").toDouble(), -1.0);
    QCOMPARE(db.scalar("SELECT ApresentarTipoEmpresaID FROM Configuracao").toInt(), 1);

    // Exactly one unit row: next() must succeed once and then fail.
    Rows unit = db.query("SELECT * FROM ConfiguracaoUnidadeOperacional");
    QVERIFY(unit.next());
    QCOMPARE(unit.value("UnidadeOperacionalID").toInt(), 7);
    QCOMPARE(unit.value("FormatacaoNumeroNota").toString(), QStringLiteral("00000"));
    QCOMPARE(unit.value("SaltoLinhaItem").toInt(), 200);
    QCOMPARE(unit.value("Agrupamento").toString(), QStringLiteral("U"));
    QCOMPARE(unit.value("EspacamentoDuplicata").toInt(), 5300);
    QCOMPARE(unit.value("TamanhoPadrao").toInt(), 1);
    QVERIFY(!unit.next());

    QCOMPARE(db.scalar("SELECT Descricao FROM GrupoUsuario WHERE GrupoUsuarioID = 1").toString(),
             QStringLiteral("Administradores"));
    // Exactly one login row, belonging to PessoaID 2 and to group 1, the Administradores group
    // checked just above.
    Rows user = db.query("SELECT * FROM PessoaUsuario");
    QVERIFY(user.next());
    QCOMPARE(user.value("PessoaID").toInt(), 2);
    QCOMPARE(user.value("NomeAcesso").toString(), QString::fromUtf8(kTestAdminLogin));
    QCOMPARE(user.value("GrupoUsuarioID").toInt(), 1);
    QCOMPARE(user.value("NivelExperiencia").toInt(), 1);
    QVERIFY(!user.next());
    // The administrator's Pessoa row is linked to ClassePessoa 5.
    QCOMPARE(db.scalar("SELECT ClassePessoaID FROM Pessoa_ClassePessoa WHERE PessoaID = 2").toInt(), 5);
    // The administrators' group works in every unit without unit rows.
    QCOMPARE(db.scalar("SELECT COUNT(*) FROM Unidade_GrupoUsuario").toInt(), 0);
}

// Creates the company itself on a local database, so the password chosen here is the one to check.
void tst_NewDatabase::passwordIsStoredHashed()
{
    TARVELUNE_OPEN_TEST_DATABASE(database);
    // From their use below, the third field is the password (senha) and the fourth is the
    // administrator's name; the fifth is left empty.
    schema::NewCompany company{"Padaria Pão Quente", "gerente", "Segredo#2026", "Maria Gerente", {}};
    const schema::ApplyResult result = schema::createCompanyDatabase(database.db(), company);
    QVERIFY2(result.ok, qPrintable(result.error));

    const QString stored = database.db().scalar("SELECT SenhaSistema FROM PessoaUsuario WHERE PessoaID = 2").toString();
    // The stored value must have the hash format and must not contain the plain password as a
    // substring.
    QVERIFY(isPasswordHash(stored));
    QVERIFY(!stored.contains(company.senha));
    QVERIFY(verifyPassword(company.senha, stored));
    // Changing only the case of the first letter is rejected, so verification is case-sensitive.
    QVERIFY(!verifyPassword(QStringLiteral("segredo#2026"), stored));
    QCOMPARE(database.db().scalar("SELECT Nome FROM Pessoa WHERE PessoaID = 2").toString(), company.nomeAdministrador);
    // Salted: the same password hashes differently each time.
    QVERIFY(hashPassword(company.senha) != stored);
    // The plain password is not accepted as a stored value, so a column holding plaintext could
    // not pass verifyPassword.
    QVERIFY(!verifyPassword(company.senha, company.senha));
}

// The first insert references GrupoContaID 1, which exists. The second references 99, which does
// not, and its rejection shows that the foreign key is enforced.
void tst_NewDatabase::foreignKeysAreEnforced()
{
    TARVELUNE_OPEN_SCHEMA_DATABASE(database);
    Database& db = database.db();
    QVERIFY(db.exec({"INSERT INTO SubGrupoConta (SubGrupoContaID, SensoID, GrupoContaID, Descricao, Numero,"
                     " UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?, ?)",
                     {12, 1, 1, "Outras Receitas", "1.04", 7}})
                .ok);
    QVERIFY(!db.exec({"INSERT INTO SubGrupoConta (SubGrupoContaID, SensoID, GrupoContaID, Descricao, Numero,"
                      " UnidadeOperacionalID) VALUES (?, ?, ?, ?, ?, ?)",
                      {13, 1, 99, "Sem grupo", "9.01", 7}})
                 .ok);
    // NOT NULL with the cost centre's default.
    QVERIFY(db.exec({"INSERT INTO Pedido (PedidoID, UnidadeOperacionalID) VALUES (?, ?)", {1, 7}}).ok);
    // The insert gave no CentroCustoID, yet the row holds 1.
    QCOMPARE(db.scalar("SELECT CentroCustoID FROM Pedido WHERE PedidoID = 1").toInt(), 1);
    // Leaving out UnidadeOperacionalID makes the insert fail.
    QVERIFY(!db.exec({"INSERT INTO Pedido (PedidoID) VALUES (?)", {2}}).ok);
}

// Uses a local database: a table with the same name as a model table is created first, so creation
// fails partway.
void tst_NewDatabase::failureLeavesTheDatabaseEmpty()
{
    TARVELUNE_OPEN_TEST_DATABASE(database);
    Database& db = database.db();
    // A table of the same name already there makes the creation fail half-way.
    QVERIFY(db.exec("CREATE TABLE PlanoConta (Outro INTEGER)").ok);
    schema::NewCompany company{"Empresa", "admin", "senha-boa", {}, {}};
    const schema::ApplyResult result = schema::createCompanyDatabase(db, company);
    // On failure, result.statement holds the statement that failed, so it is not empty.
    QVERIFY(!result.ok);
    QVERIFY(!result.statement.isEmpty());
    const LiveSchema live = readLiveSchema(db);
    // Only the pre-existing table remains, under its lowercased name, so every table created
    // before the failure was undone.
    QCOMPARE(live.keys(), QStringList{"planoconta"});

    // An empty company name, login or password, in turn, is refused.
    QVERIFY(!schema::createCompanyDatabase(db, {"", "admin", "x", {}, {}}).ok);
    QVERIFY(!schema::createCompanyDatabase(db, {"Empresa", "", "x", {}, {}}).ok);
    QVERIFY(!schema::createCompanyDatabase(db, {"Empresa", "admin", "", {}, {}}).ok);
    // The login takes a password trimmed: blanks only, or too short, are refused.
    QVERIFY(!schema::createCompanyDatabase(db, {"Empresa", "admin", "      ", {}, {}}).ok);
    // " x " trims to "x", which is refused as too short.
    QVERIFY(!schema::createCompanyDatabase(db, {"Empresa", "admin", " x ", {}, {}}).ok);
    // The refused calls created nothing either; the schema still holds only the pre-existing
    // table.
    QCOMPARE(readLiveSchema(db).keys(), QStringList{"planoconta"});
}

// What each step adds, applied in order to the version-40 database, gives the
// tables and columns of a new version-68 database.
void tst_NewDatabase::stepChangesFromVersion40GiveTheSameSchema()
{
    // An empty string from createVersion68Schema means the version-40 schema was built without
    // error.
    TARVELUNE_OPEN_TEST_DATABASE(old);
    QCOMPARE(createVersion68Schema(old, 40), QString());
    // Steps 41 through kSchemaVersion run in ascending order, each in its own transaction. A
    // failure reports the step number, the error and the statement.
    for (int step = 41; step <= schema::kSchemaVersion; ++step) {
        // Scoped to one step. If the QVERIFY2 below returns early, commit is never reached.
        Transaction transaction(old.db());
        const schema::ApplyResult result = schema::applyStepChanges(old.db(), step);
        QVERIFY2(result.ok, qPrintable(QStringLiteral("step %1: %2 [%3]").arg(step).arg(result.error, result.statement)));
        // A failed commit stops the loop here, before later steps run on a step that did not
        // persist.
        QVERIFY(transaction.commit());
    }
    TARVELUNE_OPEN_SCHEMA_DATABASE(fresh);
    // No step makes the tables beyond the version history (the completion at
    // start-up does): they are the only difference.
    auto freshSchema = readLiveSchema(fresh.db());
    // Tables flagged complementar are removed from the fresh snapshot. remove returning 1 also
    // proves that each one was present there.
    for (const schema::TableDef& table : schema::currentSchema().tables)
        if (table.complementar)
            QVERIFY(freshSchema.remove(table.name.toLower()) == 1);
    // After that removal, the upgraded database must have exactly the same tables and columns as
    // the new one.
    QCOMPARE(readLiveSchema(old.db()), freshSchema);
    // The fixed rows the steps insert are there too (apart from those a single step writes itself).
    for (const char* query : {"SELECT COUNT(*) FROM Tela", "SELECT COUNT(*) FROM CampoNota",
                              "SELECT COUNT(*) FROM CoordenadaPedido", "SELECT COUNT(*) FROM SerieNF",
                              "SELECT COUNT(*) FROM TipoLancamento", "SELECT COUNT(*) FROM CentroCusto"})
        QCOMPARE(old.db().scalar(query).toInt(), fresh.db().scalar(query).toInt());
}

// Generates main with a non-GUI application object and runs every private slot of tst_NewDatabase.
QTEST_GUILESS_MAIN(tst_NewDatabase)
#include "tst_newdatabase.moc"
