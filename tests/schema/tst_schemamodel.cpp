// The table model itself: its consistency, the schema at earlier versions and
// what single steps change. No database involved.
#include "schema/model/Ddl.h"
#include "schema/model/Schema.h"

#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::schema;

// Runs checks on the table model alone: the catalogue's own rules, the schema rebuilt at earlier
// versions, single steps and the DDL text per engine.
class tst_SchemaModel : public QObject {
    Q_OBJECT

private slots:
    void catalogueIsConsistent();
    void rowsFitTheirTables();
    void schemaAt_data();
    void schemaAt();
    void retypedColumnsKeepTheirFormerType();
    void stepChanges();
    void ddlPerEngine();
};

void tst_SchemaModel::catalogueIsConsistent()
{
    // Names are stored lower-cased, so two tables differing only in case count as duplicates; the
    // same set is reused below to check for named tables.
    QSet<QString> tables;
    for (const TableDef& table : tableCatalog()) {
        QVERIFY2(!tables.contains(table.name.toLower()), qPrintable("table twice: " + table.name));
        tables.insert(table.name.toLower());
    }
    // Declared outside the table loop, so index names must be unique across the whole catalogue,
    // not just within one table.
    QSet<QString> indexNames;
    for (const TableDef& table : tableCatalog()) {
        QSet<QString> columns;
        for (const ColumnDef& column : table.columns) {
            QVERIFY2(!columns.contains(column.name.toLower()), qPrintable(table.name + "." + column.name));
            columns.insert(column.name.toLower());
            QVERIFY2(column.addedIn >= table.createdIn, qPrintable(table.name + "." + column.name));
            // Only text columns need a positive size; other kinds may leave it at zero.
            QVERIFY(column.kind != ColumnKind::Text || column.size > 0);
            // A NOT NULL column added to a table with rows needs the value the step writes.
            if (column.notNull && column.addedIn > table.createdIn && column.addedIn > 40)
                QVERIFY2(column.fill.isValid(), qPrintable(table.name + "." + column.name));
        }
        // A primary key may be empty; when set it must name a column of the same table.
        if (!table.primaryKey.isEmpty())
            QVERIFY2(table.column(table.primaryKey), qPrintable(table.name));
        // Each foreign key's target table must exist and have a primary key, and the key's column
        // must exist in the referencing table (the target's column is not looked up).
        for (const ForeignKeyDef& key : table.foreignKeys) {
            const TableDef* target = nullptr;
            // Matches the target by exact name, unlike the lower-cased checks above.
            for (const TableDef& other : tableCatalog())
                if (other.name == key.table)
                    target = &other;
            QVERIFY2(target, qPrintable(table.name + " -> " + key.table));
            QVERIFY2(!target->primaryKey.isEmpty(), qPrintable(table.name + " -> " + key.table));
            QVERIFY(table.column(key.column));
        }
        for (const IndexDef& index : table.indexes) {
            QVERIFY2(!indexNames.contains(index.name.toLower()), qPrintable(index.name));
            indexNames.insert(index.name.toLower());
        }
    }
    // Every table the steps mention is in the model (a few from each group).
    for (const char* name : {"Pessoa", "PessoaResponsavel", "Roteiro", "Tela_GrupoUsuario", "CentroCusto", "ProdutoWeb",
                             "DescontoClienteProdutoBaseIPI", "SerieNF", "CoordenadaPedido", "EstoqueReservado",
                             "LancamentoBaixas", "MensagemBoleto", "ContratoObjeto", "TabelaPF", "RelatorioRPS",
                             "RelatorioAuditoriaEstoque", "TempNotaRetencao", "EtiquetaMalaPadrao"})
        QVERIFY2(tables.contains(QString::fromLatin1(name).toLower()), name);
    // The current schema holds every catalogue table, so no table is left out of the version
    // history.
    QCOMPARE(currentSchema().tables.size(), tableCatalog().size());
}

// Each fixed row set must name a table of the current schema, come no earlier than that table's
// creating step, use only its columns, give one value per column in every row, and include the
// unit column when it is repeated per unit.
void tst_SchemaModel::rowsFitTheirTables()
{
    for (const FixedRowSet& set : fixedRowCatalog()) {
        const TableDef* table = currentSchema().table(set.table);
        QVERIFY2(table, qPrintable(set.table));
        QVERIFY2(set.step >= table->createdIn, qPrintable(set.table));
        for (const QString& column : set.columns)
            QVERIFY2(table->column(column), qPrintable(set.table + "." + column));
        for (const QVariantList& row : set.rows)
            QCOMPARE(row.size(), set.columns.size());
        if (set.scope == RowScope::PerUnit)
            QVERIFY(set.columns.contains(set.unitColumn));
    }
}

// Adjacent versions such as 40 and 41 bracket the step that makes a change, so each pair shows
// both sides of it.
void tst_SchemaModel::schemaAt_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column"); // empty: the table itself
    QTest::addColumn<bool>("present");

    const struct { int version; const char* table; const char* column; bool present; } cases[] = {
        {40, "CentroCusto", "", false},
        {41, "CentroCusto", "", true},
        {40, "Transacao", "CentroCustoID", false},
        {41, "Transacao", "CentroCustoID", true},
        {40, "Transacao", "PlacaVeiculo", true},
        {67, "Transacao", "Unificadora", false},
        {68, "Transacao", "Unificadora", true},
        {66, "Pessoa", "LimiteCredito", false},
        {57, "PessoaCliente", "DescontoPadraoBaseICMS", false},
        {58, "PessoaCliente", "DescontoPadraoBaseICMS", true},
        {63, "RelatorioFluxoCaixaResumido", "Valor", true},
        {63, "RelatorioFluxoCaixaResumido", "ValorPrevisto", false},
        {64, "RelatorioFluxoCaixaResumido", "Valor", false},
        {64, "RelatorioFluxoCaixaResumido", "ValorPrevisto", true},
        {59, "PacoteVenda", "", false},
        {60, "PacoteVendaItem", "Quantidade", true},
        {27, "Configuracao", "SaltoLinhaItem", true},
        {28, "Configuracao", "SaltoLinhaItem", false},
        {28, "ConfiguracaoUnidadeOperacional", "", true},
        {47, "EstoqueReservado", "", false},
        {60, "ProdutoSerie", "", false},
        {66, "ProdutoWeb", "", false},
        {67, "ProdutoWeb", "", true},
    };
    // Row names read like "41 CentroCusto." when the case is about the table itself.
    for (const auto& c : cases)
        QTest::addRow("%d %s.%s", c.version, c.table, c.column) << c.version << c.table << c.column << c.present;
}

void tst_SchemaModel::schemaAt()
{
    QFETCH(int, version);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(bool, present);
    // Qualified because the slot named schemaAt hides the namespace function inside the class.
    const Schema schema = schema::schemaAt(version);
    const TableDef* def = schema.table(table);
    if (column.isEmpty()) {
        QCOMPARE(def != nullptr, present);
        return;
    }
    // When a column is asked, its table must exist at that version; a missing table fails instead
    // of counting as absent.
    QVERIFY(def);
    QCOMPARE(def->column(column) != nullptr, present);
}

void tst_SchemaModel::retypedColumnsKeepTheirFormerType()
{
    // The schema before a retyping step keeps the older kind or size: Long at 63 and Double from
    // 64, 100 characters at 66 and 255 from 67.
    QCOMPARE(schema::schemaAt(63).table("PacoteVendaItem")->column("Quantidade")->kind, ColumnKind::Long);
    QCOMPARE(schema::schemaAt(64).table("PacoteVendaItem")->column("Quantidade")->kind, ColumnKind::Double);
    QCOMPARE(schema::schemaAt(66).table("ProdutoSerie")->column("Observacao")->size, 100);
    QCOMPARE(schema::schemaAt(67).table("ProdutoSerie")->column("Observacao")->size, 255);
}

void tst_SchemaModel::stepChanges()
{
    // Step 41 creates only CentroCusto, adds a CentroCustoID column to 31 tables and carries one
    // row set.
    const StepChanges s41 = schema::stepChanges(41);
    QCOMPARE(s41.createdTables.size(), 1);
    QCOMPARE(s41.createdTables.first().name, QStringLiteral("CentroCusto"));
    int costCentres = 0;
    for (const auto& added : s41.addedColumns)
        costCentres += added.column.name == u"CentroCustoID";
    QCOMPARE(costCentres, 31);
    QCOMPARE(s41.rows.size(), 1);

    // Step 64 retypes one column and removes one named Valor, matching the Valor/ValorPrevisto
    // cases in the data above.
    const StepChanges s64 = schema::stepChanges(64);
    QCOMPARE(s64.retypedColumns.size(), 1);
    QCOMPARE(s64.retypedColumns.first().table, QStringLiteral("PacoteVendaItem"));
    QCOMPARE(s64.removedColumns.size(), 1);
    QCOMPARE(s64.removedColumns.first().column.name, QStringLiteral("Valor"));

    const StepChanges s42 = schema::stepChanges(42);
    QCOMPARE(s42.addedColumns.size(), 3);
    QCOMPARE(s42.addedForeignKeys.size(), 3);

    // Step 62's layout rows: each unit gets each field once per note type.
    int layoutRows = 0;
    // Only the CoordenadaNota sets are counted; each must be per unit, and together they hold 10
    // rows.
    for (const FixedRowSet& set : schema::stepChanges(62).rows)
        if (set.table == u"CoordenadaNota") {
            QCOMPARE(set.scope, RowScope::PerUnit);
            layoutRows += int(set.rows.size());
        }
    QCOMPARE(layoutRows, 10);

    // These steps neither create tables nor add columns; other kinds of change are not checked
    // here.
    for (int step : {37, 39, 40, 50})
        QVERIFY(schema::stepChanges(step).createdTables.isEmpty() && schema::stepChanges(step).addedColumns.isEmpty());
}

// The same table gives different DDL: SQLite puts the foreign keys inline and uses NOCASE,
// PostgreSQL names the key PK_<table>, uses citext and leaves its two foreign keys to separate
// statements, and SQL Server gives the width as NVARCHAR(50).
void tst_SchemaModel::ddlPerEngine()
{
    const TableDef* grupo = currentSchema().table("SubGrupoConta");
    const QString sqlite = createTableStatement(*grupo, Dialect::Sqlite);
    QVERIFY2(sqlite.contains("CONSTRAINT GrupoContaID PRIMARY KEY (SubGrupoContaID)"), qPrintable(sqlite));
    QVERIFY2(sqlite.contains("FOREIGN KEY (GrupoContaID) REFERENCES GrupoConta (GrupoContaID)"), qPrintable(sqlite));
    QVERIFY(sqlite.contains("Descricao TEXT COLLATE NOCASE"));

    const QString postgres = createTableStatement(*grupo, Dialect::PostgreSql);
    QVERIFY2(postgres.contains("CONSTRAINT PK_SubGrupoConta PRIMARY KEY"), qPrintable(postgres));
    QVERIFY(postgres.contains("Descricao citext"));
    QVERIFY(!postgres.contains("FOREIGN KEY"));
    QCOMPARE(foreignKeyStatements(*grupo, Dialect::PostgreSql).size(), 2);

    const QString sqlServer = createTableStatement(*grupo, Dialect::SqlServer);
    QVERIFY(sqlServer.contains("Descricao NVARCHAR(50)"));

    const TableDef* pedido = currentSchema().table("Pedido");
    // An added NOT NULL column is written with its default before NOT NULL.
    QVERIFY(createTableStatement(*pedido, Dialect::Sqlite).contains("CentroCustoID INTEGER DEFAULT 1 NOT NULL"));
    // Single quotes inside a literal are doubled and the whole is quoted, so "d'Água" becomes
    // 'd''Água'.
    QCOMPARE(ddlLiteral(QStringLiteral("d'Água")), QStringLiteral("'d''Água'"));
}

// Runs the tests with a core application only, with no GUI.
QTEST_GUILESS_MAIN(tst_SchemaModel)
#include "tst_schemamodel.moc"
