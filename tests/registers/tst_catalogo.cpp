// The descriptions of the registers against the schema: every table and
// column they name exists, typed lengths fit the columns, and the list of
// who uses each key misses no table of the schema that holds it.
#include "RegistersFixture.h"
#include "support/SchemaFixture.h"

#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/catalog/Catalogo.h"
#include "schema/model/Schema.h"
#include "shell/mainwindow/MenuCatalog.h"

#include <QSet>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::test;

namespace {

// Returns the table's column of that name, and the checks below treat a null result as a column
// the table lacks.
const schema::ColumnDef* coluna(const schema::TableDef& tabela, const QString& nome)
{
    return tabela.column(nome);
}

// Tables rebuilt for each print or report: their copies of keys are not uses.
bool tabelaDeTrabalho(const schema::TableDef& tabela)
{
    // Tables the uses check skips: those kept per workstation, and those whose names begin with
    // "Relatorio" or "Temp". The prefix match is case-sensitive.
    return tabela.isPerWorkstation() || tabela.name.startsWith(QLatin1String("Relatorio"))
        || tabela.name.startsWith(QLatin1String("Temp"));
}

// True when the table declares a foreign key from this column to the target table, with both names
// compared ignoring case. This finds key columns whose name differs from the key, which the name
// match in theUsesOfEveryKeyAreListed would miss.
bool declarada(const schema::TableDef& tabela, const QString& nomeColuna, const QString& alvo)
{
    for (const schema::ForeignKeyDef& fk : tabela.foreignKeys)
        if (fk.column.compare(nomeColuna, Qt::CaseInsensitive) == 0 && fk.table.compare(alvo, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Walks the menu tree depth first. It collects the window of each item that names one, so an item
// with an empty window adds only the windows of its sub-items.
QStringList nomesMenu(const QList<EntradaMenu>& itens)
{
    QStringList nomes;
    for (const EntradaMenu& item : itens) {
        if (!item.janela.isEmpty())
            nomes.append(item.janela);
        nomes += nomesMenu(item.itens);
    }
    return nomes;
}

} // namespace

class TestCatalogo : public QObject {
    Q_OBJECT

private slots:
    // For each register description, checks every name it gives against the current schema, and
    // checks that each typed length fits its column.
    void everyNamedTableAndColumnExists()
    {
        const schema::Schema& atual = schema::currentSchema();
        QSet<QString> janelas;
        for (const DescricaoCadastro& d : descricoesCadastros()) {
            // Window names are compared in lower case, so "frmPais" and "frmpais" count as the
            // same window and fail.
            QVERIFY2(!janelas.contains(d.janela.toLower()), qPrintable(d.janela));
            janelas.insert(d.janela.toLower());
            const schema::TableDef* tabela = atual.table(d.tabela);
            QVERIFY2(tabela, qPrintable(d.tabela));
            QCOMPARE(tabela->primaryKey, d.chave);
            const schema::ColumnDef* descricao = coluna(*tabela, d.colunaDescricao);
            QVERIFY2(descricao, qPrintable(d.janela));
            // A register that allows 60 characters of description against a column of size 50
            // fails here.
            QVERIFY2(d.maximoDescricao <= descricao->size, qPrintable(d.janela));
            // The flag must agree both ways: set without the column fails, and clear while the
            // column exists also fails.
            QCOMPARE(d.colunaUnidade, coluna(*tabela, "UnidadeOperacionalID") != nullptr);
            for (const CampoCadastro& campo : d.campos) {
                const schema::ColumnDef* c = coluna(*tabela, campo.coluna);
                QVERIFY2(c, qPrintable(d.janela + u'.' + campo.coluna));
                if (c->kind == ColumnKind::Text) {
                    // A nonzero typed limit replaces the field maximum. With maximoDigitado 0 and
                    // maximo 40, the check is 0 < 40 ≤ column size, and both being zero fails.
                    // Only text columns are checked.
                    const int digitado = campo.maximoDigitado ? campo.maximoDigitado : campo.maximo;
                    QVERIFY2(digitado > 0 && digitado <= c->size,
                             qPrintable(d.janela + u'.' + campo.coluna + QStringLiteral(" may overflow")));
                }
                // List fields with no source table are skipped. For the others, the source table
                // must have both the key column and the text column the list shows.
                if (campo.tipo == TipoCampo::Lista && !campo.lista.tabela.isEmpty()) {
                    const schema::TableDef* mestre = atual.table(campo.lista.tabela);
                    QVERIFY2(mestre, qPrintable(campo.lista.tabela));
                    QVERIFY(coluna(*mestre, campo.lista.chave));
                    QVERIFY(coluna(*mestre, campo.lista.texto));
                }
            }
            for (const ColunaInsercao& extra : d.naInsercao)
                QVERIFY2(coluna(*tabela, extra.coluna), qPrintable(extra.coluna));
            // The columns compared for duplicates and the columns that scope that comparison must
            // all exist in the register's table.
            for (const QString& c : d.duplicidade.iguais + d.duplicidade.escopo)
                QVERIFY2(coluna(*tabela, c), qPrintable(c));
        }
    }

    void everyControlledRegisterHasItsPermissionRow()
    {
        // Window names that have a row in the fixed rows of the "Tela" table, in lower case. Only
        // registers marked as controlled must appear among them.
        QSet<QString> telas;
        for (const schema::FixedRowSet& linhas : schema::fixedRowCatalog()) {
            if (linhas.table != QLatin1String("Tela"))
                continue;
            // Position of "NomeForm" in this row set's column list, used to read that value from
            // each of its rows.
            const qsizetype indice = linhas.columns.indexOf(QStringLiteral("NomeForm"));
            for (const QVariantList& linha : linhas.rows)
                telas.insert(linha.at(indice).toString().toLower());
        }
        for (const DescricaoCadastro& d : descricoesCadastros())
            QVERIFY2(!d.controlado || telas.contains(d.janela.toLower()), qPrintable(d.janela));
    }

    // Every use and part a register lists must name an existing table and column. Then every
    // schema column that holds the register's key must be among them.
    void theUsesOfEveryKeyAreListed()
    {
        const schema::Schema& atual = schema::currentSchema();
        for (const DescricaoCadastro& d : descricoesCadastros()) {
            QSet<QString> listados;
            for (const UsoChave& uso : d.usos) {
                const schema::TableDef* tabela = atual.table(uso.tabela);
                QVERIFY2(tabela && tabela->column(uso.coluna), qPrintable(uso.tabela + u'.' + uso.coluna));
                listados.insert((uso.tabela + u'.' + uso.coluna).toLower());
            }
            // Rows that belong to the record go with it.
            for (const ParteRegistro& parte : d.partes) {
                const schema::TableDef* tabela = atual.table(parte.tabela);
                QVERIFY2(tabela && tabela->column(parte.coluna), qPrintable(parte.tabela + u'.' + parte.coluna));
                listados.insert((parte.tabela + u'.' + parte.coluna).toLower());
            }
            for (const schema::TableDef& tabela : atual.tables) {
                if (tabelaDeTrabalho(tabela))
                    continue;
                for (const schema::ColumnDef& c : tabela.columns) {
                    // A column counts when it bears the key's name outside the register's own
                    // table. For example, with key CidadeID of Cidade, Bairro.CidadeID counts but
                    // Cidade.CidadeID does not.
                    const bool mesmoNome = c.name.compare(d.chave, Qt::CaseInsensitive) == 0
                                        && tabela.name.compare(d.tabela, Qt::CaseInsensitive) != 0;
                    // Columns matched neither by name nor by a declared foreign key to the
                    // register's table are ignored.
                    if (!mesmoNome && !declarada(tabela, c.name, d.tabela))
                        continue;
                    QVERIFY2(listados.contains((tabela.name + u'.' + c.name).toLower()),
                             qPrintable(QStringLiteral("%1.%2 holds keys of %3").arg(tabela.name, c.name, d.tabela)));
                }
            }
        }
    }

    void everyRegisterIsRegisteredAndTheMenusFindThem()
    {
        prepararSessaoCadastros();
        const WindowRegistry& registro = WindowRegistry::instance();
        for (const DescricaoCadastro& d : descricoesCadastros()) {
            QVERIFY2(registro.contains(d.janela), qPrintable(d.janela));
            // The registry's controlled flag must equal the description's, whichever way it is
            // set.
            QCOMPARE(registro.isControlled(d.janela), d.controlado);
        }
        // This window must be registered but not controlled; frmMsnRe only needs to be registered.
        QVERIFY(registro.contains("frmPPlan"));
        QVERIFY(!registro.isControlled("frmPPlan"));
        QVERIFY(registro.contains("frmMsnRe"));
        // The names are matched case-sensitively, so each window below must be spelled exactly as
        // in the menu and the registry.
        const QStringList doMenu = nomesMenu(arvoreMenus());
        for (const char* janela : {"frmmarca", "frmunime", "frmgprod", "frmSGrPr", "frmGServ", "frmSGrSe",
                                      "frmpais", "frmestad", "frmcidad", "frmbairr", "frmRotei", "frmClass",
                                      "frmtmoed", "frmNatur", "frmativi", "frmHistObs", "frmAtiEx", "frmEstCi",
                                      "frmFunco", "frmGraIn", "frmMsnRe"}) {
            QVERIFY2(doMenu.contains(janela), qPrintable(janela));
            QVERIFY2(registro.contains(janela), qPrintable(janela));
        }
    }

    void theDatabaseRefusesDeletingAKeyUnderADeclaredForeignKey()
    {
        // Builds a Roteiro and a Bairro, both referenced by one RoteiroBairro row, all in unit 7.
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(executar("INSERT INTO Roteiro (UnidadeOperacionalID, RoteiroID, Descricao) VALUES (7, 1, 'Norte')"));
        // São Paulo (25) comes with the database.
        QVERIFY(executar("INSERT INTO Cidade (CidadeID, Descricao, PrefixoDDD, EstadoID, UnidadeOperacionalID) "
                         "VALUES (1, 'Campinas', '19', 25, 7)"));
        QVERIFY(executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) "
                         "VALUES (1, 'Centro', 1, 7)"));
        QVERIFY(executar("INSERT INTO RoteiroBairro (UnidadeOperacionalID, RoteiroBairroID, RoteiroID, BairroID, Posicao) "
                         "VALUES (7, 1, 1, 1, 1)"));
        // Both deletes must fail, because the RoteiroBairro row still points at RoteiroID 1 and
        // BairroID 1.
        QVERIFY(!db.db().exec(SqlStatement("DELETE FROM Roteiro WHERE RoteiroID = 1")).ok);
        QVERIFY(!db.db().exec(SqlStatement("DELETE FROM Bairro WHERE BairroID = 1")).ok);
        // One Roteiro row is left, so the refused delete removed nothing.
        QCOMPARE(contar("Roteiro"), 1);
    }
};

QTEST_MAIN(TestCatalogo)
#include "tst_catalogo.moc"
