// Every start version from 40 to 67, upgraded by the engine, ends with the
// tables and columns of a new database and with the rows the steps move or insert.
#include "support/TestDatabase.h"
#include "tst_upgrade_support.h"

#include "common/session/Session.h"
#include "schema/model/Schema.h"
#include "schema/upgrade/UpgradeEngine.h"

#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

constexpr int kAlvo = Session::versaoPrograma;
const QDate kData(2008, 12, 5);

// Rows a step moves or rewrites, written as the database stood at `from`.
// A second unit (-2) without unit parameters, an item, a sale with one item
// line, an open and a settled entry, a sales pack item and a serial number.
void putRowsToMove(Database& db, int from)
{
    QString error;
    const QList<QPair<QString, QVariantMap>> rows{
        {"Pessoa", {{"PessoaID", -2}, {"TipoPessoaID", 2}, {"SituacaoID", 1}, {"Nome", "Filial Teste"},
                    {"UnidadeOperacionalID", 7}}},
        {"Produto", {{"ProdutoID", 1}, {"Descricao", "Parafuso"}, {"UnidadeOperacionalID", 7}, {"CentroCustoID", 1}}},
        {"Transacao", {{"TransacaoID", 1}, {"TipoTransacaoID", 1}, {"SituacaoID", 1}, {"SensoID", 2}, {"Data", kData},
                       {"PessoaID", 7}, {"UnidadeOperacionalID", 7}, {"CentroCustoID", 1}}},
        {"TransacaoProduto", {{"TransacaoProdutoID", 1}, {"TransacaoID", 1}, {"ProdutoID", 1}, {"ValorUnitario", 12.5},
                              {"Quantidade", 2.0}, {"UnidadeOperacionalID", 7}, {"CentroCustoID", 1}}},
        // Open, with the wrong direction and no installment number.
        {"Lancamento", {{"LancamentoID", 1}, {"SituacaoID", 5}, {"SensoLancamentoID", 2}, {"TransacaoID", 1},
                        {"PessoaID", 7}, {"Descricao", "Parcela aberta"}, {"ValorOriginal", 100.0},
                        {"DataVencimento", kData}, {"UnidadeOperacionalID", 7}, {"CentroCustoID", 1}}},
        // Settled with a surcharge and a discount; the surcharge has a
        // fraction of a centavo, which the split-off entry does not carry.
        {"Lancamento", {{"LancamentoID", 2}, {"SituacaoID", 6}, {"SensoLancamentoID", 1}, {"TransacaoID", 1},
                        {"PessoaID", 7}, {"Descricao", "Parcela paga"}, {"NumeroDocumento", "DP-2"},
                        {"ValorOriginal", 200.0}, {"Acrescimo", 10.004}, {"Desconto", 5.0}, {"ValorBaixa", 205.0},
                        {"DataBaixa", kData}, {"NumeroParcela", 2}, {"TipoLancamentoID", 1},
                        {"UnidadeOperacionalID", 7}, {"CentroCustoID", 1}}},
        {"PacoteVenda", {{"PacoteVendaID", 1}, {"Descricao", "Kit"}}},
        {"PacoteVendaItem", {{"PacoteVendaItemID", 1}, {"PacoteVendaID", 1}, {"ProdutoID", 1}, {"Quantidade", 3}}},
        {"ProdutoSerie", {{"ProdutoSerieID", 1}, {"ProdutoID", 1}, {"NumeroSerie", "SN-1"},
                          {"Observacao", "observação antiga"}}},
    };
    for (const auto& row : rows)
        QVERIFY2(insertAt(db, from, row.first, row.second, error), qPrintable(error));
}

QString whereAll(const QStringList& columns, const QVariantList& values, QVariantList& bound)
{
    QStringList conditions;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (values.value(i).isNull()) {
            conditions << columns[i] + QStringLiteral(" IS NULL");
        } else {
            conditions << columns[i] + QStringLiteral(" = ?");
            bound << values.value(i);
        }
    }
    return conditions.join(QStringLiteral(" AND "));
}

// The fixed rows that the steps after `from` insert, each exactly once (layout
// rows once for every unit).
void checkSeededRows(Database& db, int from)
{
    QList<qint64> units;
    Rows read = db.query(QStringLiteral("SELECT UnidadeOperacionalID FROM ConfiguracaoUnidadeOperacional"));
    while (read.next())
        units << read.value(0).toLongLong();
    QVERIFY(units.contains(7));

    for (const schema::FixedRowSet& set : schema::fixedRowCatalog()) {
        if (set.step <= from || set.scope == schema::RowScope::NewDatabaseOnly)
            continue;
        const qsizetype unitColumn = set.columns.indexOf(set.unitColumn);
        const QList<qint64> targets = set.scope == schema::RowScope::PerUnit ? units : QList<qint64>{0};
        for (const QVariantList& row : set.rows) {
            for (const qint64 unit : targets) {
                // Unit -2 has its unit parameters from step 54 on; layout
                // fields added before went only to the units that had them.
                if (unit == -2 && set.step < 54)
                    continue;
                QVariantList values = row;
                if (set.scope == schema::RowScope::PerUnit)
                    values[unitColumn] = unit;
                QVariantList bound;
                const QString text = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                         .arg(set.table, whereAll(set.columns, values, bound));
                QVERIFY2(count(db, text, bound) == 1,
                         qPrintable(QStringLiteral("step %1, %2: %3").arg(set.step).arg(set.table,
                                                                               values.first().toString())));
            }
        }
    }
    QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM (SELECT CampoNotaID FROM CoordenadaNota GROUP BY "
                                      "CampoNotaID, TipoNotaID, UnidadeOperacionalID HAVING COUNT(*) > 1) d")),
             0);
}

// The free payment conditions of a unit, as "id:type" in type order.
QStringList freeConditions(Database& db, qint64 unit)
{
    QStringList result;
    Rows read = db.query(SqlStatement(
        QStringLiteral("SELECT CondicaoPagamentoID, TipoLancamentoID FROM CondicaoPagamento WHERE "
                       "UnidadeOperacionalID = ? AND Descricao = '- Diversos' AND CondicaoPagamentoID < 0 "
                       "ORDER BY TipoLancamentoID"),
        {unit}));
    while (read.next())
        result << QStringLiteral("%1:%2").arg(read.value(0).toLongLong()).arg(read.value(1).toLongLong());
    return result;
}

QVariant value(Database& db, const QString& text, const QVariantList& values = {})
{
    return db.scalar(SqlStatement(text, values));
}

void checkMovedRows(Database& db, int from)
{
    // Step 41: cost centre 1 in every row.
    QCOMPARE(value(db, "SELECT CentroCustoID FROM Produto WHERE ProdutoID = 1").toInt(), 1);
    if (from < 45) {
        QCOMPARE(value(db, "SELECT ValorItemOriginal FROM TransacaoProduto WHERE TransacaoProdutoID = 1").toDouble(), 12.5);
        QCOMPARE(value(db, "SELECT PercentualDescontoCliente FROM TransacaoProduto WHERE TransacaoProdutoID = 1").toDouble(),
                 0.0);
    }
    if (from < 46)
        QCOMPARE(value(db, "SELECT TamanhoPadrao FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = 7").toInt(),
                 1);
    // Free conditions: types 1 to 6 per unit (unit 7 first), then 8 to 13 in unit 7.
    QStringList unit7;
    if (from < 47)
        unit7 << "-1:1" << "-2:2" << "-3:3" << "-4:4" << "-5:5" << "-6:6";
    if (from < 47)
        QCOMPARE(freeConditions(db, -2), QStringList({"-7:1", "-8:2", "-9:3", "-10:4", "-11:5", "-12:6"}));
    if (from < 47)
        unit7 << "-13:8" << "-14:9" << "-15:10" << "-16:11" << "-17:12" << "-18:13";
    else if (from < 65)
        unit7 = QStringList{"-1:1", "-2:2", "-3:3", "-4:4", "-5:5", "-6:6",
                            "-7:8", "-8:9", "-9:10", "-10:11", "-11:12", "-12:13"};
    if (from < 65)
        QCOMPARE(freeConditions(db, 7), unit7);
    if (from < 49) {
        QCOMPARE(value(db, "SELECT SensoLancamentoID FROM Lancamento WHERE LancamentoID = 1").toInt(), 1);
        QCOMPARE(value(db, "SELECT NumeroParcela FROM Lancamento WHERE LancamentoID = 1").toInt(), 1);
        QCOMPARE(value(db, "SELECT NumeroParcela FROM Lancamento WHERE LancamentoID = 2").toInt(), 2);
    }
    if (from < 54) {
        QCOMPARE(count(db, "SELECT COUNT(*) FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = -2"), 1);
        QCOMPARE(value(db, "SELECT FormatacaoNumeroNota FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = -2"),
                 value(db, "SELECT FormatacaoNumeroNota FROM ConfiguracaoUnidadeOperacional WHERE UnidadeOperacionalID = 7"));
    }
    if (from < 61) {
        QCOMPARE(value(db, "SELECT ValorOriginalSaldo FROM Lancamento WHERE LancamentoID = 1").toDouble(), 100.0);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM LancamentoBaixas WHERE LancamentoID = 2 AND ValorOriginalBaixa = 200 "
                           "AND ValorTotalBaixa = 200 AND NumeroDocumentoBaixa = 'DP-2'"),
                 1);
        // Surcharge and discount as settled entries of account 4, tied to entry 2.
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Lancamento WHERE LancamentoContrapartida = 2 AND TipoContaAcerto = 1 "
                           "AND ValorOriginal = 10 AND SensoLancamentoID = 1 AND SituacaoID = 6 AND PlanoContaID = 4 "
                           "AND TransacaoID IS NULL"),
                 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM Lancamento WHERE LancamentoContrapartida = 2 AND TipoContaAcerto = 2 "
                           "AND ValorOriginal = 5 AND SensoLancamentoID = 2 AND SituacaoID = 6 AND PlanoContaID = 4"),
                 1);
        QCOMPARE(count(db, "SELECT COUNT(*) FROM LancamentoBaixas"), 3);
        QCOMPARE(value(db, "SELECT NomeForm FROM Tela WHERE TelaID = 37").toString(), QStringLiteral("frmCBLan"));
    }
    if (from >= 60 && from < 64)
        QCOMPARE(value(db, "SELECT Quantidade FROM PacoteVendaItem WHERE PacoteVendaItemID = 1").toDouble(), 3.0);
    if (from >= 65 && from < 67)
        QCOMPARE(value(db, "SELECT Observacao FROM ProdutoSerie WHERE ProdutoSerieID = 1").toString(),
                 QStringLiteral("observação antiga"));
}

// What a database holds that a new one must hold alike: the Configuracao
// row (without its dates and version) and the rows of the tables whose rows
// are fixed, each row as one line of text, sorted.
QMap<QString, QStringList> fixedContents(Database& db)
{
    QMap<QString, QStringList> contents;
    const schema::Schema atual = schema::schemaAt(kAlvo);
    if (const schema::TableDef* configuracao = atual.table(QStringLiteral("Configuracao"))) {
        Rows rows = db.query(QStringLiteral("SELECT * FROM Configuracao"));
        while (rows.next())
            for (const schema::ColumnDef& column : configuracao->columns)
                if (column.kind == ColumnKind::YesNo)
                    contents[QStringLiteral("Configuracao")].append(
                        column.name + u'=' + rows.value(column.name).toString());
    }
    // Party tables hold the fixture's own units and users besides the fixed
    // parties (the reserved party 1, the banks, the final consumer): only the
    // fixed parties are compared.
    const QSet<QString> partyTables{"Pessoa", "Pessoa_ClassePessoa", "PessoaCliente", "PessoaBanco"};
    QSet<QString> tables;
    QStringList fixedParties;
    for (const schema::FixedRowSet& set : atual.rows) {
        if (partyTables.contains(set.table)) {
            tables.insert(set.table);
            for (const QVariantList& row : set.rows)
                if (set.columns.constFirst() == u"PessoaID" && !fixedParties.contains(row.constFirst().toString()))
                    fixedParties.append(row.constFirst().toString());
        } else if (set.scope == schema::RowScope::Fixed && set.table != u"CondicaoPagamento") {
            // The free payment conditions follow the units the fixture adds
            // (checkSeededRows sees to them).
            tables.insert(set.table);
        }
    }
    for (const QString& table : tables) {
        const schema::TableDef* def = atual.table(table);
        if (!def)
            continue;
        QStringList lines;
        QString text = QStringLiteral("SELECT * FROM %1").arg(table);
        if (partyTables.contains(table))
            text += QStringLiteral(" WHERE PessoaID IN (%1)").arg(fixedParties.join(u','));
        Rows rows = db.query(text);
        while (rows.next()) {
            QStringList values;
            for (const schema::ColumnDef& column : def->columns)
                values.append(rows.value(column.name).toString());
            lines.append(values.join(u'|'));
        }
        lines.sort();
        contents[table] = lines;
    }
    return contents;
}

} // namespace

class TestUpgradeSteps : public QObject {
    Q_OBJECT

private:
    LiveCatalog m_novo;
    QMap<QString, QStringList> m_conteudoNovo;

private slots:
    void initTestCase()
    {
        TARVELUNE_OPEN_TEST_DATABASE(novo);
        QString error;
        QVERIFY2(createDatabaseAt(novo, kAlvo, error), qPrintable(error));
        m_novo = readCatalog(novo.db());
        m_conteudoNovo = fixedContents(novo.db());
        QVERIFY(m_novo.columns.size() > 100);
        // Every text column of a new database has its width check.
        QCOMPARE(m_novo.widths.size(), schema::textColumnWidths().size());
        // The final consumer, the reserved party 1 and the four banks.
        QCOMPARE(m_conteudoNovo.value(QStringLiteral("Pessoa")).size(), 6);
        QCOMPARE(m_conteudoNovo.value(QStringLiteral("PessoaBanco")).size(), 4);
    }

    void init() { resetSessao(); }

    void upgradesToCurrentSchema_data()
    {
        QTest::addColumn<int>("from");
        for (int from = 40; from < kAlvo; ++from)
            QTest::addRow("from %d", from) << from;
    }
    void upgradesToCurrentSchema()
    {
        QFETCH(int, from);
        TARVELUNE_OPEN_TEST_DATABASE(test);
        QString error;
        QVERIFY2(createDatabaseAt(test, from, error), qPrintable(error));
        putRowsToMove(test.db(), from);
        if (QTest::currentTestFailed())
            return;

        UpgradeEngine engine(test.db());
        QList<int> ran;
        engine.setProgress([&ran](int versao, int, int) { ran << versao; });
        const UpgradeOutcome outcome = engine.run(from, kAlvo);
        QVERIFY2(outcome.status == UpgradeOutcome::Status::Concluida,
                 qPrintable(QStringLiteral("step %1: %2 (%3)").arg(outcome.passoComFalha).arg(outcome.erro, outcome.operacao)));
        QList<int> expected;
        for (int versao = from + 1; versao <= kAlvo; ++versao)
            expected << versao;
        QCOMPARE(ran, expected);
        QCOMPARE(outcome.versaoFinal, kAlvo);
        QCOMPARE(value(test.db(), "SELECT Versao FROM Configuracao").toInt(), kAlvo);
        QVERIFY(count(test.db(), "SELECT COUNT(*) FROM PessoaUsuario") > 0);
        QCOMPARE(count(test.db(), "SELECT COUNT(*) FROM PessoaUsuario WHERE NovaVersao IS NULL OR NovaVersao = 0"), 0);

        const QStringList differences = catalogDifferences(m_novo, readCatalog(test.db()));
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
        checkSeededRows(test.db(), from);
        checkMovedRows(test.db(), from);

        // An upgraded database holds what a new one holds.
        const QMap<QString, QStringList> conteudo = fixedContents(test.db());
        for (auto it = m_conteudoNovo.cbegin(); it != m_conteudoNovo.cend(); ++it)
            QVERIFY2(conteudo.value(it.key()) == it.value(),
                     qPrintable(it.key() + QStringLiteral(": new ") + it.value().join(u';') + QStringLiteral(" / upgraded ")
                                + conteudo.value(it.key()).join(u';')));
    }
};

QTEST_MAIN(TestUpgradeSteps)
#include "tst_upgrade_steps.moc"
