// Text widths: every write is checked against the column's width before it
// reaches the engine, the engines hold the same widths (new databases in the
// columns' checks, completed ones by checks or triggers added later), and
// whatever still reaches an engine is told as the field's message.
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"
#include "support/TestDatabase.h"
#include "tst_upgrade_support.h"

#include "common/sql/Comando.h"
#include "common/sql/Statements.h"
#include "platform/db/TextWidths.h"
#include "registers/catalog/Catalogo.h"
#include "registers/pattern/RegrasCadastro.h"
#include "schema/model/Schema.h"
#include "schema/upgrade/CompletionMark.h"
#include "schema/upgrade/SchemaCompletion.h"
#include "schema/upgrade/UpgradeEngine.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// A state with a name of 51 characters: Estado.Nome holds 50.
const QString kNome50 = QString(49, u'a') + QStringLiteral("ç");
const QString kNome51 = kNome50 + u'x';

QString literal(const QString& text)
{
    return u'\'' + text + u'\'';
}

// An engine-only write: the text is a literal, which the check before the
// engine does not read.
DbResult insertStateLiteral(Database& db, int id, const QString& nome)
{
    return db.exec(QStringLiteral("INSERT INTO Estado (EstadoID, Nome, UF, PaisID, UnidadeOperacionalID) "
                                  "VALUES (%1, %2, 'SP', 1, 7)")
                       .arg(id)
                       .arg(literal(nome)));
}

} // namespace

class tst_TextWidths : public QObject {
    Q_OBJECT

private slots:
    void catalogue()
    {
        QCOMPARE(textWidth(QStringLiteral("Estado"), QStringLiteral("Nome")), 50);
        QCOMPARE(textWidth(QStringLiteral("estado"), QStringLiteral("UF")), 2);
        QCOMPARE(textWidth(QStringLiteral("Pessoa"), QStringLiteral("PessoaID")), 0);
        QCOMPARE(textWidth(QStringLiteral("Historico"), QStringLiteral("Observacao")), 0); // a memo
        // Every check name is unique within its table once cut to the engine's limit.
        QSet<QString> names;
        for (const TextColumnWidth& column : schema::textColumnWidths()) {
            const QString name = widthCheckName(column.table, column.column).toLower();
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
        }
    }

    void boundTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("column"); // empty: nothing too long
        QTest::addColumn<int>("length");

        const QString uf3 = QStringLiteral("SPX");
        QTest::newRow("insert, at the width") << "INSERT INTO Estado (EstadoID, Nome, UF) VALUES (?, ?, ?)"
                                              << QVariantList{1, kNome50, "SP"} << "" << 0;
        QTest::newRow("insert, one over") << "INSERT INTO Estado (EstadoID, Nome, UF) VALUES (?, ?, ?)"
                                          << QVariantList{1, kNome51, "SP"} << "Nome" << 51;
        QTest::newRow("accents count as one character")
            << "INSERT INTO Estado (EstadoID, UF) VALUES (?, ?)" << QVariantList{1, QStringLiteral("ÇÃ")} << "" << 0;
        QTest::newRow("insert, literals before the marks")
            << "INSERT INTO Estado (EstadoID, Nome, UF, PaisID) VALUES (3, 'a, b (c) ?', ?, ?)"
            << QVariantList{uf3, 1} << "UF" << 3;
        QTest::newRow("insert, a mark inside an expression is not the column's")
            << "INSERT INTO Estado (EstadoID, Nome, UF) VALUES (?, UPPER(?), ?)"
            << QVariantList{1, kNome51, "SP"} << "" << 0;
        QTest::newRow("insert, quoted names") << "INSERT INTO \"Estado\" (EstadoID, [UF]) VALUES (?, ?)"
                                              << QVariantList{1, uf3} << "UF" << 3;
        QTest::newRow("insert, second row") << "INSERT INTO Estado (EstadoID, UF) VALUES (?, ?), (?, ?)"
                                            << QVariantList{1, "SP", 2, uf3} << "UF" << 3;
        QTest::newRow("insert ... select is left to the engine")
            << "INSERT INTO Estado (EstadoID, UF) SELECT ?, ? FROM Pais" << QVariantList{1, uf3} << "" << 0;
        QTest::newRow("update") << "UPDATE Estado SET Nome = ?, UF = ? WHERE EstadoID = ?"
                                << QVariantList{"São Paulo", uf3, 1} << "UF" << 3;
        QTest::newRow("update, the where clause is no column")
            << "UPDATE Estado SET PaisID = ? WHERE UF = ?" << QVariantList{1, uf3} << "" << 0;
        QTest::newRow("update, marks in a sub-select first")
            << "UPDATE Estado SET PaisID = (SELECT MIN(PaisID) FROM Pais WHERE Codigo = ?), UF = ? WHERE EstadoID = ?"
            << QVariantList{"1058", uf3, 1} << "UF" << 3;
        QTest::newRow("update, a literal with a mark in it")
            << "UPDATE Estado SET Nome = 'quem? onde?', UF = ? WHERE EstadoID = ?" << QVariantList{uf3, 1} << "UF" << 3;
        QTest::newRow("a number is no text") << "UPDATE Estado SET UF = ? WHERE EstadoID = ?"
                                             << QVariantList{123456, 1} << "" << 0;
        QTest::newRow("a column without a width") << "UPDATE Historico SET Observacao = ? WHERE HistoricoID = ?"
                                                  << QVariantList{QString(5000, u'x'), 1} << "" << 0;
        QTest::newRow("delete") << "DELETE FROM Estado WHERE UF = ?" << QVariantList{uf3} << "" << 0;
    }
    void boundTexts()
    {
        QFETCH(QString, text);
        QFETCH(QVariantList, values);
        QFETCH(QString, column);
        QFETCH(int, length);
        const std::optional<TextTooLong> found = findTextTooLong(SqlStatement(text, values));
        QCOMPARE(found.has_value(), !column.isEmpty());
        if (found) {
            QCOMPARE(found->column, column);
            QCOMPARE(found->table.toLower(), QStringLiteral("estado"));
            QCOMPARE(found->length, length);
        }
    }

    // A NUL character in a text is refused on its column, whatever its
    // length, by the program's own words on every engine (PostgreSQL would
    // answer in its own); nothing is written. Built by column name too.
    void aNulCharacterIsRefusedOnItsField()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(removeSeededLocalities(db.db()), QString());
        const QString comNulo = QStringLiteral("São") + QChar::Null + QStringLiteral("Paulo");
        const SqlStatement insert(QStringLiteral("INSERT INTO Estado (EstadoID, Nome, UF, PaisID, UnidadeOperacionalID) "
                                                 "VALUES (?, ?, ?, ?, ?)"),
                                  {1, comNulo, "SP", 1, 7});
        Resultado refused = executarGravacao(insert, contextoDeTeste());
        QCOMPARE(refused.situacao, Situacao::Recusado);
        QCOMPARE(refused.campo, QStringLiteral("Nome"));
        QCOMPARE(refused.mensagem, QStringLiteral("Este campo contém um caractere nulo, que não pode ser gravado."));
        refused = executarGravacao(Comando::inserir(QStringLiteral("Estado"))
                                       .valor("EstadoID", 1)
                                       .valor("Nome", QStringLiteral("SP"))
                                       .valor("UF", QStringLiteral("S") + QChar::Null)
                                       .valor("PaisID", 1)
                                       .valor("UnidadeOperacionalID", 7)
                                       .sql(),
                                   contextoDeTeste());
        QCOMPARE(refused.situacao, Situacao::Recusado);
        QCOMPARE(refused.campo, QStringLiteral("UF"));
        QCOMPARE(count(db.db(), "SELECT COUNT(*) FROM Estado"), 0);
    }

    // The writer refuses before the engine: the field and its message, nothing written.
    void writerRefusesWithTheFieldsMessage()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(removeSeededLocalities(db.db()), QString());
        const SqlStatement insert(QStringLiteral("INSERT INTO Estado (EstadoID, Nome, UF, PaisID, UnidadeOperacionalID) "
                                                 "VALUES (?, ?, ?, ?, ?)"),
                                  {1, kNome51, "SP", 1, 7});
        const Resultado refused = executarGravacao(insert, contextoDeTeste());
        QCOMPARE(refused.situacao, Situacao::Recusado);
        QCOMPARE(refused.campo, QStringLiteral("Nome"));
        QCOMPARE(refused.mensagem, QStringLiteral("Este campo aceita no máximo 50 caracteres; o texto informado tem 51."));
        QCOMPARE(count(db.db(), "SELECT COUNT(*) FROM Estado"), 0);
        // In a transaction, the refusal leaves it usable (PostgreSQL ends one on an engine error).
        {
            Transaction transaction(db.db());
            QVERIFY(transaction.started());
            QCOMPARE(executarGravacao(insert, contextoDeTeste()).situacao, Situacao::Recusado);
            QVERIFY(executarGravacao(SqlStatement(insert.text, {1, kNome50, "SP", 1, 7}), contextoDeTeste()).ok());
            QVERIFY(transaction.commit());
        }
        QCOMPARE(db.db().scalar("SELECT Nome FROM Estado WHERE EstadoID = 1").toString(), kNome50);
    }

    // A register's rules (the insert with a fresh key, the update) get the
    // same refusal, naming the column, and write nothing.
    void registerRulesRefuseLongerTexts()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const cadastros::DescricaoCadastro* marca = cadastros::descricaoCadastro(QStringLiteral("frmmarca"));
        QVERIFY(marca);
        const cadastros::RegrasCadastro regras(*marca);
        const QString longa(51, u'M');
        Resultado r = regras.gravar(0, {{QStringLiteral("Descricao"), longa}}, contextoDeTeste(nullptr, 7, PermissaoTela::Gravacao));
        QCOMPARE(r.situacao, Situacao::Recusado);
        QCOMPARE(r.campo, QStringLiteral("Descricao"));
        QCOMPARE(count(db.db(), "SELECT COUNT(*) FROM Marca"), 0);
        r = regras.gravar(0, {{QStringLiteral("Descricao"), longa.left(50)}}, contextoDeTeste(nullptr, 7, PermissaoTela::Gravacao));
        QVERIFY(r.ok());
        const Resultado alterada = regras.gravar(r.id, {{QStringLiteral("Descricao"), longa}}, contextoDeTeste(nullptr, 7, PermissaoTela::Gravacao));
        QCOMPARE(alterada.situacao, Situacao::Recusado);
        QCOMPARE(db.db().scalar(SqlStatement("SELECT Descricao FROM Marca WHERE MarcaID = ?", {r.id})).toString(),
                 longa.left(50));
    }

    // A text that still reaches the engine is refused there, and told the same way.
    void engineRefusesLongerTexts()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(removeSeededLocalities(db.db()), QString());
        QVERIFY(insertStateLiteral(db.db(), 1, kNome50).ok);
        const DbResult refused = insertStateLiteral(db.db(), 2, kNome51);
        QVERIFY(!refused.ok);
        QCOMPARE(refused.textColumn, QStringLiteral("Nome"));
        QCOMPARE(refused.textWidth, 50);
        QCOMPARE(refused.description, QStringLiteral("O campo Nome aceita no máximo 50 caracteres."));
        QCOMPARE(count(db.db(), "SELECT COUNT(*) FROM Estado"), 1);
        const Resultado shown = executarGravacao(
            QStringLiteral("UPDATE Estado SET UF = 'SPX' WHERE EstadoID = 1"), contextoDeTeste());
        QCOMPARE(shown.situacao, Situacao::Recusado);
        QCOMPARE(shown.campo, QStringLiteral("UF"));
        QCOMPARE(shown.mensagem, QStringLiteral("Este campo aceita no máximo 2 caracteres."));
    }

    // A database from an earlier program (here one made at version 67, before
    // the checks) gets the checks and the indexes; a longer text already
    // stored stays, new ones are refused.
    void completionOfAnOlderDatabase()
    {
        TARVELUNE_OPEN_TEST_DATABASE(db);
        QString error;
        QVERIFY2(createDatabaseAt(db, 67, error), qPrintable(error));
        QVERIFY(schema::enforcedWidths(db.db()).isEmpty());
        QCOMPARE(removeSeededLocalities(db.db()), QString());
        QVERIFY(insertStateLiteral(db.db(), 1, kNome51).ok);

        QElapsedTimer timer;
        timer.start();
        {
            Transaction transaction(db.db());
            const schema::ApplyResult done = schema::completeSchema(db.db());
            QVERIFY2(done.ok, qPrintable(done.error + u' ' + done.statement));
            QVERIFY(transaction.commit());
        }
        qInfo("completion of a version-67 database: %lld ms", static_cast<long long>(timer.elapsed()));

        // Every text column the database has (those of version 67, and those of
        // the tables beyond the version history the completion creates) is
        // checked at its current width.
        const QMap<QString, int> widths = schema::enforcedWidths(db.db());
        const schema::Schema at67 = schema::schemaAt(67);
        int columns = 0;
        for (const TextColumnWidth& column : schema::textColumnWidths()) {
            const schema::TableDef* table = at67.table(column.table);
            if (!table && schema::currentSchema().table(column.table)->complementar)
                table = schema::currentSchema().table(column.table);
            if (!table || !table->column(column.column))
                continue;
            ++columns;
            QCOMPARE(widths.value(column.table.toLower() + u'.' + column.column.toLower()), column.width);
        }
        QVERIFY(columns > 500);
        QCOMPARE(widths.size(), columns);
        QCOMPARE(widths.value(QStringLiteral("estado.nome")), 50);
        QCOMPARE(db.db().scalar("SELECT Nome FROM Estado WHERE EstadoID = 1").toString(), kNome51);
        const DbResult refused = insertStateLiteral(db.db(), 2, kNome51);
        QCOMPARE(refused.textColumn, QStringLiteral("Nome"));
        QVERIFY(insertStateLiteral(db.db(), 3, kNome50).ok);
        QVERIFY(!db.db().exec("UPDATE Estado SET UF = 'SPX' WHERE EstadoID = 3").ok);
        // A second completion finds nothing to do.
        timer.restart();
        QVERIFY(schema::completeOpenedDatabase(db.db()).ok);
        qInfo("check of a complete database at the start: %lld ms", static_cast<long long>(timer.elapsed()));
        QCOMPARE(schema::enforcedWidths(db.db()), widths);
    }

    // An upgrade moves a text an earlier program stored longer than its
    // column as it is; the upgraded database refuses new ones.
    void upgradeKeepsLongerTextsItMoves()
    {
        TARVELUNE_OPEN_TEST_DATABASE(db);
        QString error;
        QVERIFY2(createDatabaseAt(db, 60, error), qPrintable(error));
        const QString documento(31, u'D'); // NumeroDocumento holds 30
        db.db().setTextWidthsChecked(false);
        QVERIFY2(insertAt(db.db(), 60, QStringLiteral("Lancamento"),
                          {{"LancamentoID", 1}, {"SituacaoID", 6}, {"SensoLancamentoID", 1}, {"PessoaID", 7},
                           {"Descricao", "Parcela paga"}, {"NumeroDocumento", documento}, {"ValorOriginal", 200.0},
                           {"ValorBaixa", 200.0}, {"DataBaixa", QDate(2008, 12, 5)}, {"NumeroParcela", 1},
                           {"TipoLancamentoID", 1}, {"UnidadeOperacionalID", 7}, {"CentroCustoID", 1}},
                          error),
                 qPrintable(error));
        db.db().setTextWidthsChecked(true);

        const UpgradeOutcome outcome = UpgradeEngine(db.db()).run(60, schema::kSchemaVersion);
        QVERIFY2(outcome.status == UpgradeOutcome::Status::Concluida, qPrintable(outcome.erro + u' ' + outcome.operacao));
        QVERIFY(db.db().textWidthsChecked());
        QCOMPARE(db.db().scalar("SELECT NumeroDocumentoBaixa FROM LancamentoBaixas WHERE LancamentoID = 1").toString(),
                 documento);
        const Resultado refused = executarGravacao(
            SqlStatement("UPDATE LancamentoBaixas SET NumeroDocumentoBaixa = ? WHERE LancamentoID = 1", {documento}),
            contextoDeTeste());
        QCOMPARE(refused.campo, QStringLiteral("NumeroDocumentoBaixa"));
        QVERIFY(!db.db().exec("UPDATE LancamentoBaixas SET NumeroDocumentoBaixa = 'DP-1' || NumeroDocumentoBaixa").ok);
    }

    // A database already at the program's version that lacks indexes the
    // program declares gets them when it is opened.
    void missingIndexesAreCreated()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(schema::missingIndexes(db.db()).isEmpty());
        const QStringList dropped{QStringLiteral("IDX_TransacaoProduto_ProdutoID"),
                                  QStringLiteral("IDX_SaldoProduto_ProdutoID")}; // declared at 68
        for (const QString& index : dropped)
            QVERIFY(db.db().exec(QStringLiteral("DROP INDEX %1").arg(index)).ok);
        QStringList missing = schema::missingIndexes(db.db());
        missing.sort();
        QCOMPARE(missing, (QStringList{dropped[1], dropped[0]}));
        const LiveCatalog before = readCatalog(db.db());
        QVERIFY(schema::completeOpenedDatabase(db.db()).ok);
        QVERIFY(schema::missingIndexes(db.db()).isEmpty());
        const LiveCatalog after = readCatalog(db.db());
        for (const QString& index : dropped)
            QVERIFY(after.indexes.contains(index.toLower()));
        QCOMPARE(after.widths, before.widths);
    }

    // A start examines the schema again only when something changed since a
    // start found it complete: on SQLite the file's schema counter and the
    // model's fingerprint are kept with the database; PostgreSQL examines it
    // every time. "marked again" stands for a schema that changed without the
    // counter telling (the mark made to match by hand): what a start then
    // does shows whether it read the schema at all.
    void completionAtStart_data()
    {
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("markedAgain"); // the mark recorded with the matching counter; empty: none
        QTest::addColumn<bool>("markTaken");      // what that mark is found to be
        QTest::addColumn<bool>("completedOnSqlite");

        const QString index = QStringLiteral("DROP INDEX IDX_TransacaoProduto_ProdutoID");
        const QString model = schema::modelFingerprint();
        const QString build = schema::modelBuild();
        QTest::newRow("nothing changed") << QStringList{} << QString() << false << true;
        QTest::newRow("an index dropped") << QStringList{index} << QString() << false << true;
        QTest::newRow("a complementary table dropped")
            << QStringList{QStringLiteral("DROP TABLE TransacaoTransferida")} << QString() << false << true;
        QTest::newRow("the mark's table dropped")
            << QStringList{index, QStringLiteral("DROP TABLE EsquemaConferido")} << QString() << false << true;
        QTest::newRow("marked by another model") << QStringList{index} << QStringLiteral("outro modelo") << false << true;
        QTest::newRow("marked again: not read") << QStringList{index} << model << true << false;
        // The build's own mark is taken without its model being compared; a
        // mark of another build is taken when its model is this one.
        QTest::newRow("this build's mark: model not compared")
            << QStringList{index} << QStringLiteral("0123456789abcdef0123") + build << true << false;
        QTest::newRow("another build of this model")
            << QStringList{index} << model.left(20) + QStringLiteral("0badc0de0badc0de0bad") << true << false;
        QTest::newRow("another build of another model")
            << QStringList{index} << QStringLiteral("0123456789abcdef01230badc0de0badc0de0bad") << false << true;
    }

    void completionAtStart()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, markedAgain);
        QFETCH(bool, markTaken);
        QFETCH(bool, completedOnSqlite);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const bool sqlite = db.db().engine() == Dialect::Sqlite;
        // The first start examines it and, on SQLite, marks it.
        QVERIFY(schema::completeOpenedDatabase(db.db()).ok);
        QCOMPARE(schema::completionMarked(db.db()), sqlite);
        if (sqlite)
            QCOMPARE(db.db().scalar("SELECT Modelo FROM EsquemaConferido").toString(), schema::completionStamp());

        for (const QString& change : changes)
            QVERIFY2(db.db().exec(change).ok, qPrintable(change));
        if (!changes.isEmpty())
            QVERIFY(!schema::completionMarked(db.db()));
        if (sqlite && !markedAgain.isEmpty()) {
            QVERIFY(db.db()
                        .exec(SqlStatement("UPDATE EsquemaConferido SET Modelo = ?, VersaoEsquema = "
                                           "(SELECT schema_version FROM pragma_schema_version)",
                                           {markedAgain}))
                        .ok);
            QCOMPARE(schema::completionMarked(db.db()), markTaken);
            // A mark taken carries this build's name from then on (this
            // build's own is left as it is: its model is not built to
            // rewrite it).
            if (markTaken && !markedAgain.endsWith(schema::modelBuild()))
                QCOMPARE(db.db().scalar("SELECT Modelo FROM EsquemaConferido").toString(), schema::completionStamp());
        }

        QVERIFY(schema::completeOpenedDatabase(db.db()).ok);
        const bool completed = completedOnSqlite || !sqlite;
        const QStringList missing = schema::missingIndexes(db.db()) + schema::missingComplementaryTables(db.db());
        QCOMPARE(missing.isEmpty(), completed);
        QCOMPARE(schema::completionMarked(db.db()), sqlite);
        if (sqlite)
            QCOMPARE(db.db().scalar("SELECT count(*) FROM EsquemaConferido").toInt(), 1);
    }
};

QTEST_MAIN(tst_TextWidths)
#include "tst_textwidths.moc"
