// Services: the duplicate rule, the Simples regime and electronic notes on
// the stored rates, ISS rates per city, deletes refused while the service is
// in use, and the window from typing a service to finding it again; the
// activities register takes a stored service.
#include "PrecosFixture.h"
#include "RegistersFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/checks/LabelColour.h"
#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"
#include "common/messages/StatusMessage.h"
#include "common/sql/NullValues.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/services/AliquotasServico.h"
#include "registers/services/RegrasServico.h"
#include "registers/services/frmServi.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::servicos;
using namespace tarvelune::test;

namespace {

// Reads one column of a stored service as a number through gfNuloNumero. The column name is pasted
// into the SQL. Flag columns are read with it too and compared against zero.
double coluna(qint64 servico, const QString& nome)
{
    return gfNuloNumero(
        bancoAtual().scalar(SqlStatement(QStringLiteral("SELECT %1 FROM Servico WHERE ServicoID = ?").arg(nome), {servico})));
}

// Fills every field of the service window the way a user would. The group, unit and nature lists
// must contain the named entries. QVERIFY inside this helper returns only from the helper, not
// from the calling test.
void preencher(frmServi* j, const QString& codigo, const QString& descricao)
{
    j->txtCodigo->setText(codigo);
    digitar(j->cmbDescricao, descricao);
    QVERIFY(escolherNaLista(j->cmbGrupo, "Auditoria"));
    QVERIFY(escolherNaLista(j->cmbUnidade, "Hora"));
    QVERIFY(escolherNaLista(j->cmbNatureza, "Prestação de Serviço - 5.933"));
    // Typed in Brazilian format, with a dot for thousands and a comma for decimals: "1.250,50" is
    // expected back as 1250.5.
    j->txtValorReal->setText("1.250,50");
    j->txtPercentualComissao->setText("2,5");
    j->txtISS->setText("3");
    j->txtPIS->setText("0,65");
    j->txtCofins->setText("3");
    j->txtCSSL->setText("1");
    j->txtIRRF->setText("1,5");
    j->txtINSS->setText("11");
    j->chkISS->setChecked(true);
    j->chkINSS->setChecked(true);
    j->chkPIS->setChecked(true);
    j->chkIRRF->setChecked(true);
}

} // namespace

class TestServicos : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from the session the register tests share.
    void init() { prepararSessaoCadastros(); }

    // A clash on either the description (case ignored) or the reference code is Duplicado.
    // Re-saving the stored service with its own values is not a clash.
    void duplicateDescriptionOrReference_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<bool>("editarOProprio");
        QTest::addColumn<bool>("duplicado");
        QTest::newRow("same description") << "AUD-2" << "Auditoria contábil" << false << true;
        QTest::newRow("same description, other case") << "AUD-2" << "AUDITORIA CONTÁBIL" << false << true;
        QTest::newRow("same reference") << "AUD-1" << "Perícia" << false << true;
        QTest::newRow("both new") << "PER-1" << "Perícia" << false << false;
        QTest::newRow("the stored one saved unchanged") << "AUD-1" << "Auditoria contábil" << true << false;
    }
    void duplicateDescriptionOrReference()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, descricao);
        QFETCH(bool, editarOProprio);
        QFETCH(bool, duplicado);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosServico());
        // Every row compares against this stored service, AUD-1 "Auditoria contábil".
        const qint64 existente = gravarServicoTeste(novoServico("AUD-1", "Auditoria contábil"));
        QVERIFY(existente > 0);

        Servico s = novoServico(codigo, descricao);
        // With the stored key set, the save becomes an update of that same row, so its own
        // description and code do not count against it.
        if (editarOProprio)
            s.id = existente;
        ScriptedDialogs dialogs;
        const Resultado r = gravarServico(s, contextoDeTeste());
        QCOMPARE(r.situacao, duplicado ? Situacao::Duplicado : Situacao::Ok);
        if (duplicado) {
            // Even the row that clashes only on the reference code expects campo "Descricao".
            QCOMPARE(r.campo, QStringLiteral("Descricao"));
            QCOMPARE(r.mensagem, QStringLiteral("Registro já existe no banco de dados central."));
        }
        // There is 1 row when the save is refused or updates the stored row, and 2 when a second
        // service is inserted.
        QCOMPARE(contar("Servico"), duplicado || editarOProprio ? 1 : 2);
    }

    // For example, the "both" row: ISS becomes 5 instead of the typed 3, PIS, Cofins, CSSL and
    // IRRF become 0, and the PIS and IRRF retentions are cleared.
    void simplesRegimeAndElectronicNotesDecideTheStoredRates_data()
    {
        QTest::addColumn<bool>("simples");
        QTest::addColumn<bool>("eletronica");
        QTest::addColumn<double>("iss");
        QTest::addColumn<double>("pis");
        QTest::addColumn<double>("irrf");
        QTest::addColumn<bool>("retencoes");
        // Typed: ISS 3, PIS 0,65, IRRF 1,5, every retention; the sub-group's group takes ISS 5.
        QTest::newRow("normal regime") << false << false << 3.0 << 0.65 << 1.5 << true;
        QTest::newRow("federal Simples") << true << false << 3.0 << 0.0 << 0.0 << false;
        QTest::newRow("electronic service notes") << false << true << 5.0 << 0.65 << 1.5 << true;
        QTest::newRow("both") << true << true << 5.0 << 0.0 << 0.0 << false;
    }
    void simplesRegimeAndElectronicNotesDecideTheStoredRates()
    {
        QFETCH(bool, simples);
        QFETCH(bool, eletronica);
        QFETCH(double, iss);
        QFETCH(double, pis);
        QFETCH(double, irrf);
        QFETCH(bool, retencoes);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosServico());
        // The Simples flag lives on the configuration row of client 7.
        QVERIFY(executar("UPDATE Configuracao SET OptanteSimplesFederal = ? WHERE ClienteID = 7", {simples ? 1 : 0}));
        // The note model for unit 7 carries the electronic-notes flag for this row of the data.
        QVERIFY(executar("INSERT INTO ModeloNotaUnidadeOperacional (ModeloNotaUnidadeOperacionalID, "
                         "UnidadeOperacionalID, TipoNotaID, NotaFiscalEletronica) VALUES (1, 7, 2, ?)",
                         {eletronica ? 1 : 0}));
        Servico s = novoServico("AUD-1", "Auditoria contábil");
        s.iss = Quantidade::deDouble(3, 2);
        s.pis = s.cofins = Quantidade::deDouble(0.65, 2);
        s.cssl = Quantidade::deDouble(1, 2);
        s.irrf = Quantidade::deDouble(1.5, 2);
        s.inss = Quantidade::deDouble(11, 2);
        s.retencaoISS = s.retencaoINSS = s.retencaoPIS = s.retencaoIRRF = true;
        const qint64 id = gravarServicoTeste(s);
        QVERIFY(id > 0);
        QCOMPARE(coluna(id, "PercentualISS"), iss);
        QCOMPARE(coluna(id, "PercentualPIS"), pis);
        // Cofins was typed equal to PIS, 0,65, and is zeroed under the same condition, so one
        // expected value serves both.
        QCOMPARE(coluna(id, "PercentualCofins"), pis);
        // CSSL, typed 1, is kept unless the regime is Simples.
        QCOMPARE(coluna(id, "PercentualCSSL"), simples ? 0.0 : 1.0);
        QCOMPARE(coluna(id, "PercentualIRRF"), irrf);
        QCOMPARE(coluna(id, "PercentualINSS"), 11.0);
        QCOMPARE(coluna(id, "RetencaoPIS") != 0, retencoes);
        QCOMPARE(coluna(id, "RetencaoIRRF") != 0, retencoes);
        // Only the PIS and IRRF retentions depend on the regime. The ISS and INSS retentions stay
        // set in every row.
        QCOMPARE(coluna(id, "RetencaoISS") != 0, true);
        QCOMPARE(coluna(id, "RetencaoINSS") != 0, true);
        // In no row does the saved service get a GrupoServicoID.
        QVERIFY(coluna(id, "GrupoServicoID") == 0);
    }

    // A service holds at most one rate per city. Both a new rate and a moved rate on a taken city
    // are refused, while a rate saved again in its own city is accepted.
    void oneIssRatePerCity()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosServico());
        const qint64 servico = gravarServicoTeste(novoServico("AUD-1", "Auditoria contábil"));
        AliquotaCidade campinas;
        campinas.servico = servico;
        campinas.cidade = 1;
        campinas.aliquota = Quantidade::deDouble(3, 2);
        const Resultado primeira = gravarAliquota(campinas, contextoDeTeste());
        QVERIFY(primeira.ok());
        // campinas is saved again without the key the first save returned, so this is a second
        // insert for city 1 and is refused.
        QCOMPARE(gravarAliquota(campinas, contextoDeTeste()).situacao, Situacao::Duplicado);

        AliquotaCidade santos = campinas;
        santos.cidade = 2;
        santos.aliquota = Quantidade::deDouble(4.5, 2);
        const Resultado segunda = gravarAliquota(santos, contextoDeTeste());
        QVERIFY(segunda.ok());
        // Moving Santos' rate onto Campinas would make two; its own city again is fine.
        santos.id = segunda.id;
        santos.cidade = 1;
        const Resultado movida = gravarAliquota(santos, contextoDeTeste());
        QCOMPARE(movida.situacao, Situacao::Duplicado);
        QCOMPARE(movida.campo, QStringLiteral("CidadeID"));
        santos.cidade = 2;
        santos.aliquota = Quantidade::deDouble(5, 2);
        // Back on city 2, the same row is updated from 4,50 to 5,00.
        QVERIFY(gravarAliquota(santos, contextoDeTeste()).ok());

        QStringList lidas;
        for (const AliquotaCidade& a : aliquotasDoServico(bancoAtual(), servico))
            lidas << a.nomeCidade + " " + a.aliquota.formatar();
        // Two rates remain, each formatted with two decimals, and Santos shows its last saved
        // value.
        QCOMPARE(lidas, QStringList({"Campinas 3,00", "Santos 5,00"}));
    }

    // A service referenced by a price-table row can't be deleted, and the message names the price
    // register. An unreferenced one can, which leaves one row.
    void aServiceInUseIsNotDeleted()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosServico());
        const qint64 usado = gravarServicoTeste(novoServico("AUD-1", "Auditoria contábil"));
        const qint64 livre = gravarServicoTeste(novoServico("PER-1", "Perícia"));
        QVERIFY(inserirTabela(1, "Atacado"));
        QVERIFY(executar("INSERT INTO TabelaPreco (TabelaPrecoID, GrupoTabelaPrecoID, ProdutoID, ServicoID, ValorVenda) "
                         "VALUES (1, 1, 0, ?, 90)", {usado}));
        // ScriptedDialogs records every dialog text and supplies the answers queued with
        // queueAnswer.
        ScriptedDialogs dialogs;
        const Resultado recusado = excluirServico(usado, contextoDeTeste());
        QCOMPARE(recusado.situacao, Situacao::Recusado);
        QVERIFY2(recusado.mensagem.contains("Tabela de Preços de Venda e Serviços"), qPrintable(recusado.mensagem));
        QVERIFY(excluirServico(livre, contextoDeTeste()).ok());
        QCOMPARE(contar("Servico"), 1);
    }

    // Drives the window from typing a service to saving it, adding city rates, clearing, and
    // finding it again by code, by button and by Enter.
    void theWindowStoresAServiceAndFindsItByReference()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosServico());
        ScriptedDialogs dialogs;
        auto* j = abrirJanelaComo<frmServi>("frmServi");
        QVERIFY(j);
        // The rates page stays disabled until a service is stored. It is enabled after the save
        // below.
        QVERIFY(!j->pagAliquotas->isEnabled());
        QCOMPARE(j->cmbCusto->currentText(), QStringLiteral("GER-001"));
        preencher(j, "AUD-1", "Auditoria contábil");
        // One queued Yes answers the single confirmation the save asks for. Success is then
        // reported only in the status bar.
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravar->click();
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Gravação efetuada com êxito."));
        const qint64 id = idPor("Servico", "ServicoID", "Codigo", "AUD-1");
        QVERIFY(id > 0);
        // After the save the window holds the new key as its current service, and deleting becomes
        // possible.
        QCOMPARE(j->servicoAtual(), id);
        QVERIFY(j->pagAliquotas->isEnabled());
        QVERIFY(j->btnExcluir->isEnabled());
        QCOMPARE(coluna(id, "ValorReais"), 1250.5);
        QCOMPARE(coluna(id, "PercentualComissao"), 2.5);
        QCOMPARE(coluna(id, "PercentualISS"), 3.0);
        QCOMPARE(coluna(id, "PercentualINSS"), 11.0);
        QCOMPARE(coluna(id, "PercentualPIS"), 0.65);
        QCOMPARE(coluna(id, "PercentualIRRF"), 1.5);
        // The group and nature chosen from the lists are stored as key 1 in this prepared
        // database.
        QCOMPARE(coluna(id, "SubGrupoServicoID"), 1.0);
        QCOMPARE(coluna(id, "NaturezaID"), 1.0);
        QCOMPARE(coluna(id, "RetencaoIRRF"), 1.0);

        // A rate for Campinas on page 1, then the same city again.
        QVERIFY(escolherNaLista(j->cmbCidade, "Campinas"));
        j->txtISSDest->setText("4");
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravarISS->click();
        QCOMPARE(j->grdISS->modelo()->rowCount(), 1);
        QCOMPARE(j->grdISS->modelo()->texto(0, 1), QStringLiteral("4,00"));
        QVERIFY(escolherNaLista(j->cmbCidade, "Campinas"));
        j->txtISSDest->setText("5");
        dialogs.clear();
        // The dialogs were cleared with no answer queued. The repeated city is refused before any
        // confirmation, the status bar reports it, and the grid keeps one row.
        j->btnGravarISS->click();
        QVERIFY(dialogs.texts().isEmpty());
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
        QCOMPARE(j->grdISS->modelo()->rowCount(), 1);

        // Cleared, then found again by its reference.
        j->btnLimpar->click();
        QCOMPARE(j->servicoAtual(), 0);
        QVERIFY(j->txtISS->text().isEmpty());
        // The code with surrounding blanks still finds AUD-1, so the search trims it.
        j->txtCodigo->setText("  AUD-1 ");
        j->btnBuscarCodigo->click();
        QCOMPARE(j->servicoAtual(), id);
        QCOMPARE(j->cmbDescricao->currentText(), QStringLiteral("Auditoria contábil"));
        QCOMPARE(j->txtValorReal->text(), QStringLiteral("1.250,50"));
        // IRRF was typed as "1,5" and comes back formatted with two decimals.
        QCOMPARE(j->txtIRRF->text(), QStringLiteral("1,50"));
        QCOMPARE(j->cmbGrupo->currentText(), QStringLiteral("Auditoria"));
        QVERIFY(j->chkPIS->isChecked());
        QCOMPARE(j->grdISS->modelo()->rowCount(), 1);

        // An unknown code clears the current service to 0 and reports the miss in the status bar.
        j->txtCodigo->setText("XYZ");
        j->btnBuscarCodigo->click();
        QCOMPARE(j->servicoAtual(), 0);
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Serviço não encontrado na base de dados"));

        // Enter on a registered code with nothing loaded loads it, asking nothing.
        j->btnLimpar->click();
        dialogs.clear();
        j->txtCodigo->setText("AUD-1");
        j->txtCodigo->setFocus();
        // On Enter, a registered code with nothing loaded loads it directly, and no dialog
        // appears.
        QTest::keyClick(j->txtCodigo, Qt::Key_Return);
        QCOMPARE(j->servicoAtual(), id);
        QVERIFY(dialogs.texts().isEmpty());
        QCOMPARE(j->cmbDescricao->currentText(), QStringLiteral("Auditoria contábil"));
        fecharJanela(j);
    }

    // Each row breaks one input. The message is the expected status text, or empty when the row is
    // accepted or only marks a label.
    void badInputIsRefusedWithTheFieldNamed_data()
    {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QString>("iss");
        QTest::newRow("101 characters") << QString(101, QLatin1Char('a')) << "10"
                                        << "O campo Descrição deve conter até 100 caracteres." << "3";
        // The letters "dez" produce no status message. The value's label changes colour instead.
        QTest::newRow("letters in the value") << "Perícia" << "dez" << "" << "3";
        // Quotes and apostrophes are stored as plain text, so this row is accepted.
        QTest::newRow("quotes are plain text") << "Perícia d'Ávila \"especial\"" << "10" << "" << "3";
        QTest::newRow("negative price") << "Perícia" << "-150,00" << "O campo \"Valor\" não pode ser negativo." << "3";
        QTest::newRow("ISS above 100") << "Perícia" << "10" << "O campo \"ISS (%)\" deve estar entre 0 e 100." << "150";
    }
    void badInputIsRefusedWithTheFieldNamed()
    {
        QFETCH(QString, descricao);
        QFETCH(QString, valor);
        QFETCH(QString, mensagem);
        QFETCH(QString, iss);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosServico());
        ScriptedDialogs dialogs;
        auto* j = abrirJanelaComo<frmServi>("frmServi");
        QVERIFY(j);
        preencher(j, "PER-1", descricao);
        j->txtValorReal->setText(valor);
        j->txtISS->setText(iss);
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravar->click();
        // A row is accepted only with value "10" and no message. The 101-character and ISS 150
        // rows have value 10 but are refused.
        const bool aceito = valor == "10" && mensagem.isEmpty();
        QCOMPARE(contar("Servico"), aceito ? 1 : 0);
        if (aceito)
            QCOMPARE(idPor("Servico", "ServicoID", "Descricao", descricao) > 0, true);
        else if (!mensagem.isEmpty())
            QCOMPARE(currentStatusText().trimmed(), mensagem);
        else
            QVERIFY(j->lblValorReal->palette().color(QPalette::WindowText) != QColor(Qt::black));
        // The field at fault is the one marked.
        if (iss != "3" || valor.startsWith('-'))
            QCOMPARE(corRotulo(iss != "3" ? j->lblISS : j->lblValorReal).rgb(), kCorRotuloInvalido);
        fecharJanela(j);
    }

    // The activity window is reached through object names. Choosing the service by description in
    // cmbCFOP stores its key in the Atividade row, after which the service counts as in use.
    void theActivitiesRegisterTakesAStoredService()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosServico());
        const qint64 servico = gravarServicoTeste(novoServico("AUD-1", "Auditoria contábil"));
        QVERIFY(servico > 0);
        ScriptedDialogs dialogs;
        QWidget* j = abrirJanela("frmAtiEx");
        QVERIFY(j);
        auto* descricao = j->findChild<QComboBox*>("cmbDescricao");
        digitar(descricao, "Auditoria mensal");
        QVERIFY(escolherNaLista(j->findChild<QComboBox*>("cmbCFOP"), "Auditoria contábil"));
        QVERIFY(escolherNaLista(j->findChild<QComboBox*>("cmbUnidade(1)"), "Hora"));
        QVERIFY(escolherNaLista(j->findChild<QComboBox*>("cmbUnidade(2)"), "Hora"));
        j->findChild<QLineEdit*>("txtValorCompra")->setText("80");
        j->findChild<QLineEdit*>("txtValorVenda")->setText("150");
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->findChild<QPushButton*>("btnGravar")->click();
        QCOMPARE(gfNuloInteiro(bancoAtual().scalar(
                     SqlStatement("SELECT ServicoID FROM Atividade WHERE Descricao = ?", {"Auditoria mensal"}))),
                 servico);
        // Now in use by the activity: the service stays.
        QCOMPARE(excluirServico(servico, contextoDeTeste()).situacao, Situacao::Recusado);
        fecharJanela(j);
    }
};

// Needs a widget application, since the windows are created.
QTEST_MAIN(TestServicos)
#include "tst_servicos.moc"
