// The generic search window: its list for the kind asked for, and the
// identifiers of the ticked rows handed back to the opener.
#include "support/SchemaFixture.h"
#include "tst_lookups_fixture.h"

#include "common/lookups/GenericSearch.h"
#include "common/lookups/frmPGene.h"
#include "common/session/Session.h"
#include "common/ui/WindowRegistry.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QtTest>
#include <QtWidgets>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// Group 1 "Geral" comes with every new database.
QString criarSubgrupos(Database& db)
{
    // The second insert runs only when the first returned an empty string, so the first error met
    // is the one handed back. Subgroup 3 hangs under group 1 with unit -2 while the rest use unit
    // 7; the tests still expect all four rows, so the list is not limited to one unit.
    QString erro = inserirLinhas(db, QStringLiteral("GrupoProduto"),
                                 {QStringLiteral("GrupoProdutoID"), QStringLiteral("Descricao"),
                                  QStringLiteral("UnidadeOperacionalID")},
                                 {{2, "Ferramentas", 7}});
    if (erro.isEmpty())
        erro = inserirLinhas(db, QStringLiteral("SubGrupoProduto"),
                             {QStringLiteral("SubGrupoProdutoID"), QStringLiteral("GrupoProdutoID"),
                              QStringLiteral("Descricao"), QStringLiteral("UnidadeOperacionalID")},
                             {{12, 2, "Martelos", 7}, {4, 2, "Alicates", 7}, {15, 2, "Chaves", 7}, {3, 1, "Diversos", -2}});
    return erro;
}

// Scans only top-level rows and compares column 2, the subgroup description, so it returns the
// first row with that text, or nullptr when no row has it.
QTreeWidgetItem* linhaDoSubgrupo(QTreeWidget* lista, const QString& subgrupo)
{
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        if (lista->topLevelItem(i)->text(2) == subgrupo)
            return lista->topLevelItem(i);
    }
    return nullptr;
}

// Shows the window and waits until its list is filled.
bool abrir(frmPGene& janela, int linhas)
{
    janela.show();
    // The list is filled after the window is shown, so qWaitFor keeps processing events until the
    // row count matches; it gives false after 5000 ms without a match.
    return QTest::qWaitFor([&] { return janela.lstGenerico->topLevelItemCount() == linhas; }, 5000);
}

} // namespace

class TestGenericSearch : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        resetSessao();
        // Session state is shared by every test, so each one starts from a reset session with a
        // known user name.
        sessao().nomeUsuario = QStringLiteral("MARIA");
    }

    void janelaELista()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarSubgrupos(db.db()), QString());
        frmPGene janela(ParametrosPesquisaGenerica{QStringLiteral("SubgrupoProduto")});
        // The title is "Pesquisa de " followed by the kind passed in.
        QCOMPARE(janela.windowTitle(), QStringLiteral("Pesquisa de SubgrupoProduto"));
        QVERIFY(janela.isModal());
        QCOMPARE(janela.findChild<QTreeWidget*>("lstGenerico"), janela.lstGenerico);
        QCOMPARE(janela.findChild<QPushButton*>("btnRequisitar")->text(), QStringLiteral("&Requisitar"));
        QCOMPARE(janela.findChild<QPushButton*>("btnSair")->text(), QStringLiteral("&Sair"));
        QCOMPARE(janela.fraAguarde->title(), QStringLiteral("Montando a Lista. Aguarde....."));
        QTreeWidgetItem* cabecalho = janela.lstGenerico->headerItem();
        QCOMPARE(cabecalho->text(0), QStringLiteral("Sl"));
        QCOMPARE(cabecalho->text(1), QStringLiteral("Grupo"));
        QCOMPARE(cabecalho->text(2), QStringLiteral("Subgrupo"));
        // The expected widths are twips turned into pixels with integer division: at 96 dpi, 4240
        // * 96 / 1440 gives 282 and 350 * 96 / 1440 gives 23.
        const int dpi = janela.logicalDpiX();
        // The check-box column never narrower than the header allows.
        QVERIFY(janela.lstGenerico->columnWidth(0) >= 350 * dpi / 1440);
        QCOMPARE(janela.lstGenerico->columnWidth(1), 4240 * dpi / 1440);
        QCOMPARE(janela.lstGenerico->columnWidth(2), 4240 * dpi / 1440);

        // Four rows: the three subgroups of group 2 and subgroup 3 of group 1.
        QVERIFY(abrir(janela, 4));
        // By group, then by subgroup description; every unit's subgroups.
        QStringList linhas;
        for (int i = 0; i < janela.lstGenerico->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = janela.lstGenerico->topLevelItem(i);
            QCOMPARE(item->checkState(0), Qt::Unchecked);
            // The hidden key in column 0 is "P" plus the subgroup id. Within Ferramentas the rows
            // come as Alicates, Chaves, Martelos (ids 4, 15, 12), so the order follows the
            // description and not the id.
            linhas.append(item->data(0, Qt::UserRole).toString() + u' ' + item->text(1) + u'/' + item->text(2));
        }
        QCOMPARE(linhas, (QStringList{"P3 Geral/Diversos", "P4 Ferramentas/Alicates", "P15 Ferramentas/Chaves",
                                      "P12 Ferramentas/Martelos"}));
        QVERIFY(janela.fraAguarde->isHidden());
        // Once filling ends, the progress bar's value equals its maximum of 5.
        QCOMPARE(janela.prgAguarde->maximum(), 5);
        QCOMPARE(janela.prgAguarde->value(), 5);
    }

    // The two ticked subgroups 4 and 12 give "4,12".
    void requisitar()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarSubgrupos(db.db()), QString());
        frmPGene janela(ParametrosPesquisaGenerica{QStringLiteral("SubgrupoProduto")});
        QVERIFY(abrir(janela, 4));
        // Martelos is ticked before Alicates, yet the answer is "4,12", so the ids follow the
        // list's row order and not the order of ticking.
        linhaDoSubgrupo(janela.lstGenerico, "Martelos")->setCheckState(0, Qt::Checked);
        linhaDoSubgrupo(janela.lstGenerico, "Alicates")->setCheckState(0, Qt::Checked);
        QTest::mouseClick(janela.btnRequisitar, Qt::LeftButton);
        QCOMPARE(janela.escolhidos(), QStringLiteral("4,12"));
        QCOMPARE(janela.result(), int(QDialog::Accepted));
        // Requisitar accepts the dialog and closes it.
        QVERIFY(!janela.isVisible());
    }

    void requisitarSemMarcas()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarSubgrupos(db.db()), QString());
        frmPGene janela(ParametrosPesquisaGenerica{QStringLiteral("SubgrupoProduto")});
        QVERIFY(abrir(janela, 4));
        janela.btnRequisitar->click();
        // With nothing ticked, the answer is an empty string.
        QCOMPARE(janela.escolhidos(), QString());
    }

    void sair()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarSubgrupos(db.db()), QString());
        frmPGene janela(ParametrosPesquisaGenerica{QStringLiteral("SubgrupoProduto")});
        QVERIFY(abrir(janela, 4));
        linhaDoSubgrupo(janela.lstGenerico, "Chaves")->setCheckState(0, Qt::Checked);
        janela.btnSair->click();
        // Chaves is ticked, but Sair drops the ticks and rejects the dialog.
        QCOMPARE(janela.escolhidos(), QString());
        QCOMPARE(janela.result(), int(QDialog::Rejected));
    }

    // Opened through the registry as the callers do: the answer comes back
    // when the modal window closes; nothing after "&Sair".
    void modal()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QCOMPARE(criarSubgrupos(db.db()), QString());
        WindowRegistry& registro = WindowRegistry::instance();
        registro.addComParametros<ParametrosPesquisaGenerica>(
            QStringLiteral("frmPGene"), [](const ParametrosPesquisaGenerica& p) { return new frmPGene(p); },
            Acesso::Livre);
        for (const bool requisita : {true, false}) {
            QTimer usuario;
            // escolher blocks inside the modal loop, so the user's part runs from this timer. Each
            // tick returns early until the search window is the active modal widget and its list
            // holds rows; the timer then stops itself, so the ticking and the click happen once
            // per pass.
            connect(&usuario, &QTimer::timeout, [&] {
                auto* janela = qobject_cast<frmPGene*>(QApplication::activeModalWidget());
                if (!janela || janela->lstGenerico->topLevelItemCount() == 0)
                    return;
                usuario.stop();
                QCOMPARE(janela->windowTitle(), QStringLiteral("Pesquisa de SubgrupoProduto"));
                linhaDoSubgrupo(janela->lstGenerico, "Diversos")->setCheckState(0, Qt::Checked);
                (requisita ? janela->btnRequisitar : janela->btnSair)->click();
            });
            usuario.start(10);
            AberturaJanela abertura;
            abertura.parametros = QVariant::fromValue(ParametrosPesquisaGenerica{QStringLiteral("SubgrupoProduto")});
            const QVariant escolha = registro.escolher(QStringLiteral("frmPGene"), abertura);
            // Diversos is subgroup 3, so Requisitar gives "3"; Sair gives an invalid QVariant.
            QCOMPARE(escolha, requisita ? QVariant(QStringLiteral("3")) : QVariant());
        }
        registro.remove(QStringLiteral("frmPGene"));
    }

    void semLinhas()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // No subgroups are inserted here, so the list stays empty.
        frmPGene janela(ParametrosPesquisaGenerica{QStringLiteral("SubgrupoProduto")});
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        // Lets the list-filling work run before the empty list is checked.
        QCoreApplication::processEvents();
        QCOMPARE(janela.lstGenerico->topLevelItemCount(), 0);
        QVERIFY(janela.fraAguarde->isHidden());
    }

    void identificadores_data()
    {
        QTest::addColumn<QStringList>("chaves");
        QTest::addColumn<QString>("resposta");
        QTest::newRow("two") << QStringList{"P4", "P12"} << "4,12";
        QTest::newRow("none") << QStringList{} << "";
        // The leading character of each key is dropped and the rest is trimmed, so "P 7 " gives
        // "7"; several keys are joined with commas.
        QTest::newRow("blanks trimmed") << QStringList{"P 7 "} << "7";
        QTest::newRow("at most 9 characters") << QStringList{"P1234567890"} << "123456789";
    }

    void identificadores()
    {
        QFETCH(QStringList, chaves);
        QFETCH(QString, resposta);
        QCOMPARE(identificadoresMarcados(chaves), resposta);
    }
};

QTEST_MAIN(TestGenericSearch)
#include "tst_lookups_search.moc"
