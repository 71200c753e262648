// Delivery routes: the neighbourhoods in visiting order, shifted to make room
// for one inserted or moved, each neighbourhood once per route.
#include "RegistersFixture.h"
#include "support/SchemaFixture.h"

#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/routes/RegrasRoteiro.h"
#include "registers/routes/frmRotei.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::test;

namespace {

// Builds the fixture for route 1, 'Norte', in unit 7. It inserts city 1, then one neighbourhood
// per name in list order with ids starting at 1, so {"Barão", "Cambuí"} gives Barão id 1 and
// Cambuí id 2. It returns false at the first insert that fails and skips the inserts after it.
bool prepararBairros(const QStringList& nomes)
{
    // Brasil and São Paulo (25) come with every new database.
    bool ok = executar("INSERT INTO Cidade (CidadeID, Descricao, PrefixoDDD, EstadoID, UnidadeOperacionalID) "
                       "VALUES (1, 'Campinas', '19', 25, 7)");
    // The `ok &&` in the condition ends the loop on the first failed insert, so later names are
    // not tried against a broken fixture.
    for (int i = 0; ok && i < nomes.size(); ++i)
        ok = executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) VALUES (?, ?, 1, 7)",
                      {i + 1, nomes.at(i)});
    // The route is inserted only when the city and every neighbourhood went in.
    return ok && executar("INSERT INTO Roteiro (UnidadeOperacionalID, RoteiroID, Descricao, Observacao) "
                          "VALUES (7, 1, 'Norte', '.')");
}

// The route's neighbourhoods as "position name", in visiting order.
QStringList ordem()
{
    QStringList linhas;
    QList<BairroRoteiro> bairros;
    // On a failed read it returns a one-line list instead of an empty one, so a comparison with an
    // expected empty route still fails.
    if (!bairrosDoRoteiro(bancoAtual(), 1, bairros))
        return {QStringLiteral("a leitura falhou")};
    for (const BairroRoteiro& b : bairros)
        linhas.append(QStringLiteral("%1 %2").arg(b.posicao).arg(b.descricao));
    return linhas;
}

// Picks the neighbourhood by its list entry, which carries the city after " - ", then types the
// position and saves. A failing QVERIFY here returns only from this helper: the failure is
// recorded, but the caller goes on.
void incluir(frmRotei* janela, const QString& bairro, const QString& posicao)
{
    QVERIFY(escolherNaLista(janela->cmbBairro, bairro + QStringLiteral(" - Campinas")));
    janela->txtSequencia->setText(posicao);
    janela->btnGravarBairro->click();
}

} // namespace

class TestFrmRotei : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from a fresh registers session; the database is opened by each test itself.
    void init() { prepararSessaoCadastros(); }

    void positionsAreShiftedToMakeRoom()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararBairros({"Barão", "Cambuí", "Centro", "Taquaral", "Guanabara"}));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmRotei>("frmRotei");
        QVERIFY(janela);
        // The neighbourhood grid stays disabled until a route is chosen in cmbDescricao.
        QVERIFY(!janela->grdBairro->isEnabled());
        QVERIFY(escolherNaLista(janela->cmbDescricao, "Norte"));
        QVERIFY(janela->grdBairro->isEnabled());

        incluir(janela, "Barão", "1");
        incluir(janela, "Cambuí", "2");
        incluir(janela, "Centro", "3");
        QCOMPARE(ordem(), QStringList({"1 Barão", "2 Cambuí", "3 Centro"}));

        // Inserted at 2: the others from 2 on move one place down.
        incluir(janela, "Taquaral", "2");
        // Every row at position 2 or later moves down by one: Cambuí goes from 2 to 3 and Centro
        // from 3 to 4.
        QCOMPARE(ordem(), QStringList({"1 Barão", "2 Taquaral", "3 Cambuí", "4 Centro"}));
        // The grid is reloaded after the save and shows rows in position order, with the name in
        // column 1.
        QCOMPARE(janela->grdBairro->modelo()->rowCount(), 4);
        QCOMPARE(janela->grdBairro->modelo()->texto(1, 1), QStringLiteral("Taquaral"));

        // Past the end: nothing moves.
        incluir(janela, "Guanabara", "9");
        QCOMPARE(ordem(), QStringList({"1 Barão", "2 Taquaral", "3 Cambuí", "4 Centro", "9 Guanabara"}));

        // Moved to the front: the others make room, the moved one is not shifted itself.
        janela->grdBairro_Click(3);
        QCOMPARE(janela->cmbBairro->currentText(), QStringLiteral("Centro"));
        QCOMPARE(janela->txtSequencia->text(), QStringLiteral("4"));
        janela->txtSequencia->setText("1");
        janela->btnGravarBairro->click();
        // Rows at 1 or later, other than Centro, shift by one (Barão 1→2, Taquaral 2→3, Cambuí
        // 3→4, Guanabara 9→10), and Centro takes 1. The 4 it left is not closed.
        QCOMPARE(ordem(), QStringList({"1 Centro", "2 Barão", "3 Taquaral", "4 Cambuí", "10 Guanabara"}));
        // Moving a row updates it in place, so there are still five rows, all in unit 7.
        QCOMPARE(contar("RoteiroBairro"), 5);
        QCOMPARE(db.db().scalar("SELECT COUNT(*) FROM RoteiroBairro WHERE UnidadeOperacionalID = 7").toInt(), 5);
        // No dialog with the error-report text appeared during any of the saves.
        QVERIFY(!dialogs.texts().contains("Informe o seguinte erro para a Zelvarin: \r"));
        fecharJanela(janela);
    }

    void aNeighbourhoodIsInARouteOnce()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararBairros({"Barão", "Cambuí"}));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmRotei>("frmRotei");
        QVERIFY(janela);
        QVERIFY(escolherNaLista(janela->cmbDescricao, "Norte"));
        incluir(janela, "Barão", "1");
        incluir(janela, "Barão", "2");
        // The repeated neighbourhood is refused through the status bar, and no row is written.
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
        QCOMPARE(ordem(), QStringList({"1 Barão"}));

        // Keeping its own neighbourhood while moving is not a repetition.
        janela->grdBairro_Click(0);
        janela->txtSequencia->setText("3");
        janela->btnGravarBairro->click();
        QCOMPARE(ordem(), QStringList({"3 Barão"}));
        fecharJanela(janela);
    }

    // Each row leaves out one input or gives a bad one, with the status message expected for it.
    void theNeighbourhoodAndPositionAreChecked_data()
    {
        QTest::addColumn<QString>("bairro");
        QTest::addColumn<QString>("posicao");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("no neighbourhood") << "" << "1" << "O campo \"Bairro\" precisa ser escolhido na lista.";
        QTest::newRow("no position") << "Barão" << "" << "O campo \"Sequência\" precisa ser informado.";
        QTest::newRow("position not a number") << "Barão" << "um" << "O campo \"Sequência\" precisa ser numérico.";
    }
    void theNeighbourhoodAndPositionAreChecked()
    {
        QFETCH(QString, bairro);
        QFETCH(QString, posicao);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararBairros({"Barão"}));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmRotei>("frmRotei");
        QVERIFY(janela);
        QVERIFY(escolherNaLista(janela->cmbDescricao, "Norte"));
        // With an empty name nothing is chosen in cmbBairro, which gives the missing-neighbourhood
        // case.
        if (!bairro.isEmpty())
            QVERIFY(escolherNaLista(janela->cmbBairro, bairro + QStringLiteral(" - Campinas")));
        janela->txtSequencia->setText(posicao);
        janela->btnGravarBairro->click();
        QCOMPARE(currentStatusText().trimmed(), mensagem);
        // No check that fails writes a row.
        QCOMPARE(contar("RoteiroBairro"), 0);
        fecharJanela(janela);
    }

    void aRouteWithNeighbourhoodsIsNotDeleted()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararBairros({"Barão"}));
        // The link is written straight into the table, so the route already has a neighbourhood
        // when the window opens.
        QVERIFY(executar("INSERT INTO RoteiroBairro (UnidadeOperacionalID, RoteiroBairroID, RoteiroID, BairroID, Posicao) "
                         "VALUES (7, 1, 1, 1, 1)"));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmRotei>("frmRotei");
        QVERIFY(janela);
        QVERIFY(escolherNaLista(janela->cmbDescricao, "Norte"));
        janela->btnExcluir->click();
        QCOMPARE(dialogs.texts(), QStringList{"Exclusão não permitida: este registro está sendo utilizado em "
                                              "Bairros do Roteiro."});
        QCOMPARE(contar("Roteiro"), 1);

        // Once its neighbourhoods are gone, it goes.
        dialogs.clear();
        // Selects the only row. The Yes answer is queued before the click because the delete asks
        // for confirmation.
        janela->grdBairro_Click(0);
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnExcluirBairro->click();
        QCOMPARE(contar("RoteiroBairro"), 0);
        // The route delete asks its own confirmation and needs a second Yes.
        dialogs.queueAnswer(DialogAnswer::Yes);
        janela->btnExcluir->click();
        QCOMPARE(contar("Roteiro"), 0);
        fecharJanela(janela);
    }
};

QTEST_MAIN(TestFrmRotei)
#include "tst_frmrotei.moc"
