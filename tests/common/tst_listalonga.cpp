// Long lists (parties, stock items) read a page at a time: the first page on
// opening, the next ones as the user scrolls, in one order without repeats or
// gaps, filtered by the typed prefix; a failed read is reported.
#include "support/SchemaFixture.h"
#include "tst_lookups_fixture.h"

#include "common/lookups/GeneralLists.h"
#include "common/lookups/ModeloListaLonga.h"
#include "common/lookups/SpecificLists.h"
#include "common/session/Session.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QtTest>
#include <QtWidgets>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

constexpr int kItens = 250;
constexpr int kPagina = ModeloListaLonga::kTamanhoPagina;

// Items whose descriptions repeat in pairs, so that only the identifier
// orders the two of a pair.
QString criarItens(Database& db)
{
    Transaction transacao(db);
    for (int i = 1; i <= kItens; ++i) {
        const DbResult r = db.exec({QStringLiteral("INSERT INTO Produto (ProdutoID, Descricao, Codigo, ExibirSaida, "
                                                   "UnidadeOperacionalID, CentroCustoID) VALUES (?, ?, ?, 1, 7, 1)"),
                                    {i, QStringLiteral("Item %1").arg((i + 1) / 2, 3, 10, QLatin1Char('0')),
                                     QStringLiteral("R%1").arg(i)}});
        if (!r.ok)
            return r.description;
    }
    return transacao.commit() ? QString() : QStringLiteral("commit");
}

// Reads every page, as scrolling to the end again and again does.
void lerTudo(QComboBox& lista)
{
    while (lista.model()->canFetchMore({}))
        lista.model()->fetchMore({});
}

} // namespace

class TestListaLonga : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetSessao();
        sessao().nomeUsuario = QStringLiteral("MARIA");
    }

    void itemsAreReadAPageAtATimeInOneOrder()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarItens(db.db()), QString());
        QComboBox lista;
        lista.setEditable(true);
        QVERIFY(gfMontarComboProduto(&lista, false, true));
        QCOMPARE(lista.count(), kPagina);
        QCOMPARE(lista.currentIndex(), -1);
        QVERIFY(lista.model()->canFetchMore({}));
        // Each page is twice the one before: the whole list in a few reads.
        lista.model()->fetchMore({});
        QCOMPARE(lista.count(), 3 * kPagina);
        lista.model()->fetchMore({});
        QCOMPARE(lista.count(), qMin(7 * kPagina, kItens));

        lerTudo(lista);
        QCOMPARE(lista.count(), kItens);
        QVERIFY(!lista.model()->canFetchMore({}));
        // By description, the identifier between equal ones: 1, 2, 3, ... with no
        // repeat or gap at the page boundaries.
        QList<qint64> esperados;
        for (int i = 1; i <= kItens; ++i)
            esperados.append(i);
        QCOMPARE(idsLista(lista), esperados);
        // Two items per description: the first of the second page is number kPagina / 2 + 1.
        QCOMPARE(lista.itemText(kPagina), QStringLiteral("Item %1").arg(kPagina / 2 + 1, 3, 10, QLatin1Char('0')));
    }

    void scrollingTheOpenListReadsTheNextPage()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarItens(db.db()), QString());
        QWidget janela;
        auto* lista = new QComboBox(&janela);
        janela.show();
        QVERIFY(gfMontarComboProduto(lista, false, false));
        lista->showPopup();
        QVERIFY(QTest::qWaitForWindowExposed(lista->view()));
        lista->view()->scrollToBottom();
        QTRY_VERIFY(lista->count() > kPagina);
        lista->hidePopup();
    }

    void theTypedPrefixNarrowsTheList()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarItens(db.db()), QString());
        QComboBox lista;
        lista.setEditable(true);
        lista.setEditText(QStringLiteral("Item 12"));
        QVERIFY(gfMontarComboProduto(&lista, false, false));
        lerTudo(lista);
        QCOMPARE(textosLista(lista), QStringList({"Item 120", "Item 120", "Item 121", "Item 121", "Item 122",
                                                  "Item 122", "Item 123", "Item 123", "Item 124", "Item 124",
                                                  "Item 125", "Item 125"}));
        QCOMPARE(lista.currentText(), QStringLiteral("Item 12"));

        // Emptied, it stays empty; an entry can still be added.
        lista.clear();
        QCOMPARE(lista.count(), 0);
        QVERIFY(!lista.model()->canFetchMore({}));
        lista.addItem(QStringLiteral("Outro"), 999);
        QCOMPARE(lista.itemData(0).toLongLong(), 999);
    }

    void partiesToo()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        for (int i = 0; i < kPagina + 5; ++i)
            QCOMPARE(inserirPessoa(db.db(), 100 + i, QStringLiteral("Cliente %1").arg(i, 3, 10, QLatin1Char('0')), {1}),
                     QString());
        QComboBox lista;
        QVERIFY(gfMontarComboPessoa(&lista, nullptr, QStringLiteral("1"), false, false));
        QCOMPARE(lista.count(), kPagina);
        lerTudo(lista);
        // And party 1, a client in every new database.
        QCOMPARE(lista.count(), kPagina + 6);
        QCOMPARE(lista.itemText(kPagina + 4), QStringLiteral("Cliente %1").arg(kPagina + 4, 3, 10, QLatin1Char('0')));
    }

    void aFailedReadIsReported()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogos;
        QComboBox lista;
        lista.addItem(QStringLiteral("antiga"), 1);
        QVERIFY(!montarListaLonga(&lista, SqlStatement(QStringLiteral("SELECT X FROM TabelaQueNaoExiste ORDER BY X")),
                                  QStringLiteral("X"), textoDaColuna(QStringLiteral("X")),
                                  QStringLiteral("gfMontarComboProduto")));
        QCOMPARE(lista.count(), 0);
        QCOMPARE(dialogos.shown().size(), 1);
        QVERIFY(dialogos.shown().first().text.contains(QStringLiteral("gfMontarComboProduto")));
        QCOMPARE(dialogos.shown().first().title, QStringLiteral("MARIA"));
    }

    void pagesInTheEnginesWords_data()
    {
        QTest::addColumn<int>("motor");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariantList>("valores");
        QTest::newRow("sqlite") << int(Dialect::Sqlite) << "SELECT a FROM t ORDER BY a LIMIT ? OFFSET ?"
                                << QVariantList{qint64(100), qint64(200)};
        QTest::newRow("postgresql") << int(Dialect::PostgreSql) << "SELECT a FROM t ORDER BY a LIMIT ? OFFSET ?"
                                    << QVariantList{qint64(100), qint64(200)};
        QTest::newRow("sql server") << int(Dialect::SqlServer)
                                    << "SELECT a FROM t ORDER BY a OFFSET ? ROWS FETCH NEXT ? ROWS ONLY"
                                    << QVariantList{qint64(200), qint64(100)};
    }
    void pagesInTheEnginesWords()
    {
        QFETCH(int, motor);
        QFETCH(QString, texto);
        QFETCH(QVariantList, valores);
        const SqlStatement pagina =
            comPagina(SqlStatement(QStringLiteral("SELECT a FROM t ORDER BY a")), Dialect(motor), 100, 200);
        QCOMPARE(pagina.text, texto);
        QCOMPARE(pagina.values, valores);
    }
};

QTEST_MAIN(TestListaLonga)
#include "tst_listalonga.moc"
