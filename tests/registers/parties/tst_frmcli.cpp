// The party window and its search window driven as a clerk does: typing,
// F5 and Enter, the questions answered, then the rows in the database.
#include "PessoasFixture.h"
#include "registers/items/ItensFixture.h"
#include "registers/RegistersFixture.h"
#include "support/SchemaFixture.h"

#include "common/checks/LabelColour.h"
#include "common/lookups/UnitList.h"
#include "common/grid/GradeLinhas.h"
#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/parties/PaginaEndereco.h"
#include "registers/parties/PaginaPreferencias.h"
#include "registers/parties/frmBCli.h"
#include "registers/parties/ParametrosCadastroPessoa.h"
#include "registers/parties/frmcli.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::pessoas;
using namespace tarvelune::test;

namespace {

// Valid documents built from fixed bases, computed once when the file's statics are initialised
// and shared by every case.
const QString kCpf = cpfComDigitos("529982247");
const QString kCnpj = cnpjComDigitos("112223330001");

// Opens frmcli through the window registry in the given mode. Plain registration is the default.
frmcli* abrirCadastro(ModoPessoa modo = ModoPessoa::Cadastro)
{
    return abrirJanelaComo<frmcli>("frmcli", QVariant::fromValue(ParametrosCadastroPessoa{modo}));
}

// Fills the main page of a physical person with a masked CPF.
void preencherFisica(frmcli* j, const QString& nome)
{
    // Physical is chosen first so the document field expects a CPF. The digits are then typed key
    // by key from position 0 so the input mask places each one.
    j->optFisica->click();
    j->txtCNPJ->setFocus();
    j->txtCNPJ->setCursorPosition(0);
    QTest::keyClicks(j->txtCNPJ, kCpf);
    digitar(j->cmbRazao, nome);
    j->txtIE->setText("12.345.678-9");
    j->chkCliente->setChecked(true);
    // escolherNaLista reports whether the entry was found, so a missing list entry fails the case
    // here.
    QVERIFY(escolherNaLista(j->cmbAtividade, "Solteiro"));
    j->txtEmail->setText("joana@exemplo.com.br");
}

// Runs a scalar query and turns the result into an integer with gfNuloInteiro. It is used for both
// keys and counts.
qint64 valor(const QString& texto, const QVariantList& v)
{
    return gfNuloInteiro(bancoAtual().scalar(SqlStatement(texto, v)));
}

} // namespace

class TestFrmCli : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, preparing the registers session again.
    void init() { prepararSessaoCadastros(); }

    void umaPessoaDoInicioAoFim()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        auto* j = abrirCadastro();
        QVERIFY(j);
        QCOMPARE(j->windowTitle(), QStringLiteral("Clientes / Fornecedores"));
        QCOMPARE(j->property("modo").toString(), QStringLiteral("CAD")); // the main window reads it
        // Tab 2 stays disabled until a party exists.
        QVERIFY(!j->tabPessoa->isTabEnabled(2));
        const QString nome = QStringLiteral("Joana D'Arc Conceição");
        preencherFisica(j, nome);
        // After choosing physical, the document label reads C.P.F. and the CCM field is disabled.
        QCOMPARE(j->lblCNPJ->text(), QStringLiteral("C.P.F."));
        QVERIFY(!j->txtCCM->isEnabled());
        // Enter in the document saves; the question is answered Yes.
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->txtCNPJ->setFocus();
        QTest::keyClick(j->txtCNPJ, Qt::Key_Return);
        const qint64 id = valor("SELECT PessoaID FROM Pessoa WHERE CpfCnpj = ?", {kCpf});
        // Party 7 already exists, so a saved party gets a larger key. On failure, the message
        // shows every dialog text and the status.
        QVERIFY2(id > 7, qPrintable(dialogs.texts().join(" | ") + currentStatusText()));
        QCOMPARE(j->pessoaAtual(), id);
        QCOMPARE(gfNuloTexto(bancoAtual().scalar(SqlStatement("SELECT Nome FROM Pessoa WHERE PessoaID = ?", {id}))), nome);
        // The disabled CCM field is stored as null, not as an empty string.
        QVERIFY(bancoAtual().scalar(SqlStatement("SELECT Ccm FROM Pessoa WHERE PessoaID = ?", {id})).isNull());
        // Checking chkCliente links the party to class 1.
        QCOMPARE(valor("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = 1", {id}), 1);
        QVERIFY(j->tabPessoa->isTabEnabled(1)); // residential: a physical person
        // Tab 5, the preferences page, opens once the party is saved.
        QVERIFY(j->tabPessoa->isTabEnabled(5));
        QVERIFY(j->btnExcluir->isEnabled());
        salvarImagemJanela(j, "frmcli_dados");

        // Found by the search as one types part of the name, and by the
        // CPF typed with its punctuation; Enter opens it.
        j->btnLimpar->click();
        QCOMPARE(j->pessoaAtual(), 0);
        // The search window is modal, so the binoculars click blocks until it closes. The
        // zero-delay timer queued beforehand runs inside that modal loop and drives the search.
        QTimer::singleShot(0, [&] {
            auto* busca = qobject_cast<frmBCli*>(QApplication::activeModalWidget());
            QVERIFY(busca);
            QTest::keyClicks(busca->txtLocalizar, "d'arc");
            busca->localizar();
            QCOMPARE(busca->pessoas->rowCount(), 1);
            QCOMPARE(busca->pessoas->texto(0, 5), nome);
            // Column 3 shows the CPF masked as ###.###.###-##.
            QCOMPARE(busca->pessoas->texto(0, 3), kCpf.left(3) + "." + kCpf.mid(3, 3) + "." + kCpf.mid(6, 3)
                                                               + "-" + kCpf.right(2));
            busca->txtLocalizar->clear();
            // Typing the masked CPF back into the search finds the same single row. Enter then
            // closes the search and loads that party.
            QTest::keyClicks(busca->txtLocalizar, busca->pessoas->texto(0, 3));
            busca->localizar();
            QCOMPARE(busca->pessoas->rowCount(), 1);
            salvarImagemJanela(busca, "frmBCli");
            QTest::keyClick(busca->txtLocalizar, Qt::Key_Return);
        });
        j->btnBinoculoNumero->click();
        QCOMPARE(j->pessoaAtual(), id);
        QCOMPARE(j->cmbRazao->currentText(), nome);

        // Edited: the name changes, the role set grows.
        digitar(j->cmbRazao, nome + " Ltda");
        // Checking fornecedor adds a second role, so the link count goes from 1 to 2.
        j->chkFornecedor->setChecked(true);
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravar->click();
        QCOMPARE(gfNuloTexto(bancoAtual().scalar(SqlStatement("SELECT Nome FROM Pessoa WHERE PessoaID = ?", {id}))),
                 nome + " Ltda");
        QCOMPARE(valor("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ?", {id}), 2);

        // Deleted after the question.
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnExcluir->click();
        QCOMPARE(valor("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = ?", {id}), 0);
        // Deleting removes the client row as well as the Pessoa row, and the window returns to no
        // party.
        QCOMPARE(valor("SELECT COUNT(*) FROM PessoaCliente WHERE PessoaID = ?", {id}), 0);
        QCOMPARE(j->pessoaAtual(), 0);
        fecharJanela(j);
    }

    void duplicadoMarcaODocumento()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        // The count is taken before the fixture adds the existing party, so a refused save leaves
        // exactly one extra row.
        const int antes = contar("Pessoa");
        criarPessoa("Existente", kCpf, "1", 1);
        auto* j = abrirCadastro();
        preencherFisica(j, "Outra");
        j->btnGravar->click();
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("C.P.F. já existe no banco de dados central."));
        // Besides the status message, the document label is painted with the invalid colour.
        QCOMPARE(corRotulo(j->lblCNPJ).rgb(), kCorRotuloInvalido);
        QCOMPARE(contar("Pessoa"), antes + 1);
        fecharJanela(j);
    }

    void pessoaReservadaSomenteLeitura()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        // Party 1, a client, is in every new database.
        // Opened with the party in its parameters, as another window opens it.
        AberturaJanela abertura;
        abertura.parametros = QVariant::fromValue(ParametrosCadastroPessoa{ModoPessoa::Cadastro, 1});
        // Opened straight from the registry, with party 1 passed in the parameters.
        auto* j = qobject_cast<frmcli*>(WindowRegistry::instance().open("frmcli", abertura));
        QVERIFY(j);
        QCOMPARE(j->pessoaAtual(), 1);
        // For this party, saving, deleting and saving an address are all disabled.
        QVERIFY(!j->btnGravar->isEnabled());
        QVERIFY(!j->btnExcluir->isEnabled());
        QVERIFY(!j->paginasEndereco.at(1)->btnGravarEndereco->isEnabled());
        fecharJanela(j);
    }

    // The company's data open on the unit in use, with its name and CNPJ shown.
    void empresaAbreNaUnidadeEmUso_data()
    {
        QTest::addColumn<qint64>("unidade");
        QTest::addColumn<QString>("nome");
        // Unit 7 is the company itself. Unit -2 is a branch party inserted below.
        QTest::newRow("first unit") << qint64(7) << QString::fromLatin1(kTestCompanyName);
        QTest::newRow("branch") << qint64(-2) << QStringLiteral("Filial Campinas");
    }
    void empresaAbreNaUnidadeEmUso()
    {
        QFETCH(qint64, unidade);
        QFETCH(QString, nome);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        QVERIFY(definirCnpjEmpresa(kCnpj));
        // The branch CNPJ keeps the company's 8-digit root with branch 0002, and its check digits
        // are recomputed.
        const QString cnpjFilial = cnpjComDigitos(kCnpj.left(8) + QStringLiteral("0002"));
        QVERIFY(executar("INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome, CpfCnpj, UnidadeOperacionalID)"
                         " VALUES (-2, 2, 1, 'Filial Campinas', ?, 7)",
                         {cnpjFilial}));
        QVERIFY(executar("INSERT INTO PessoaCliente (UnidadeOperacionalID, CentroCustoID, PessoaID, DescontoPadrao,"
                         " DescontoPadraoBaseICMS, DescontoPadraoBaseIPI) VALUES (7, 1, -2, 0, 0, 0)"));
        // The unit in use is fixed to the row's unit, and the last step sets it back to 7 for
        // later cases.
        definirUnidadeOperacionalFixa(unidade);
        auto* j = abrirCadastro(ModoPessoa::Empresa);
        QCOMPARE(j->pessoaAtual(), unidade);
        QCOMPARE(j->cmbRazao->currentText(), nome);
        // Mask punctuation is stripped so only the digits are compared.
        QCOMPARE(j->txtCNPJ->text().remove(QRegularExpression(QStringLiteral("\\D"))), unidade == 7 ? kCnpj : cnpjFilial);
        QVERIFY(j->btnGravar->isEnabled());
        QVERIFY(dialogs.texts().isEmpty());
        fecharJanela(j);
        definirUnidadeOperacionalFixa(7);
    }

    void empresaNaoExcluiUnidade7()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        QVERIFY(definirCnpjEmpresa(kCnpj));
        auto* j = abrirCadastro(ModoPessoa::Empresa);
        QCOMPARE(j->windowTitle(), QStringLiteral("Configuração dos Dados da Empresa (Unidade Operacional)"));
        // Company mode reports "CONF" and locks the physical option, with the client role checked.
        QCOMPARE(j->property("modo").toString(), QStringLiteral("CONF"));
        QVERIFY(!j->optFisica->isEnabled());
        QVERIFY(j->chkCliente->isChecked());
        // The company's own party holds no role in a new database: the list still offers it.
        QVERIFY(escolherNaLista(j->cmbRazao, kTestCompanyName));
        QCOMPARE(j->pessoaAtual(), 7);
        QVERIFY(j->btnGravar->isEnabled());
        // Unit 7 can be saved but not deleted.
        QVERIFY(!j->btnExcluir->isEnabled());
        salvarImagemJanela(j, "frmcli_empresa");
        // A branch of another company root is refused, naming the company's CNPJ.
        j->btnLimpar->click();
        j->txtCNPJ->setCursorPosition(0);
        // The root 99988877 differs from the company's 11222333. Saving is refused, and the status
        // begins with the company's formatted CNPJ root without its check digits.
        QTest::keyClicks(j->txtCNPJ, cnpjComDigitos("999888770001"));
        digitar(j->cmbRazao, "Filial");
        j->txtFantasia->setText("Filial");
        j->txtIE->setText("1");
        j->txtCCM->setText("2");
        j->txtContato->setText("Ana");
        QVERIFY(escolherNaLista(j->cmbAtividade, "Diversos"));
        j->btnGravar->click();
        QVERIFY(currentStatusText().startsWith("C.N.P.J. deve ser compatível com 11.222.333/0001-"));
        fecharJanela(j);
    }

    void enderecoCopiadoParaOsOutros()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        const qint64 bairro = criarBairro("Centro", "Campinas", "SP");
        // criarPessoa defaults to person type 2, the legal person that the residential-tab check
        // relies on.
        const qint64 id = criarPessoa("Com Endereço", kCnpj, "1");
        auto* j = abrirCadastro();
        QVERIFY(j->carregarPessoa(id));
        QVERIFY(!j->tabPessoa->isTabEnabled(1)); // no residential address for a legal person
        j->tabPessoa->setCurrentIndex(2);
        PaginaEndereco* p = j->paginasEndereco.at(1);
        p->txtEndereco->setText("Rua Sant'Ana");
        p->txtNumero->setText("12");
        p->txtCep->setText("13010000");
        // Picking the district fills the city and UF from the chain created by criarBairro.
        QVERIFY(escolherNaLista(p->cmbBairro, "Centro - Campinas"));
        QCOMPARE(p->txtCidade->text(), QStringLiteral("Campinas"));
        QCOMPARE(p->txtUF->text(), QStringLiteral("SP"));
        p->txtFone1->setText("19 3232-0000");
        p->txtPonto->setText("Perto da estação");
        salvarImagemJanela(j, "frmcli_endereco");
        // Two questions come in order: saving the address, then copying it to the other address
        // types.
        dialogs.queueAnswer(DialogAnswer::Yes); // save
        dialogs.queueAnswer(DialogAnswer::Yes); // copy to the others
        p->btnGravarEndereco->click();
        // The address lands on three types. None is residential (type 1), and all share the
        // district and the street. The apostrophe is doubled inside the SQL literal.
        QCOMPARE(valor("SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = ?", {id}), 3);
        QCOMPARE(valor("SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = ? AND TipoEnderecoID = 1", {id}), 0);
        QCOMPARE(valor("SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = ? AND BairroID = ? "
                       "AND Logradouro = 'Rua Sant''Ana'",
                       {id, bairro}),
                 3);
        QCOMPARE(j->paginasEndereco.at(3)->txtEndereco->text(), QStringLiteral("Rua Sant'Ana"));
        // The copied page shows the street and allows deleting it, because a row now exists for
        // it.
        QVERIFY(j->paginasEndereco.at(3)->btnExcluirEndereco->isEnabled());

        // Preferences: discounts and the observation.
        j->tabPessoa->setCurrentIndex(5);
        // "12,5" is typed with a comma and stored as 12.5.
        j->paginaPreferencias->txtDesconto->setText("12,5");
        // Rounded as typed: 1,005 is 1,01 (100.4999... hundredths as a double).
        j->paginaPreferencias->txtDescontoICMS->setText("1,005");
        j->paginaPreferencias->txtObservacao->setPlainText("Entrega só à tarde");
        salvarImagemJanela(j, "frmcli_preferencias");
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->paginaPreferencias->btnGravarPreferencia->click();
        QCOMPARE(gfNuloNumero(bancoAtual().scalar(SqlStatement("SELECT DescontoPadrao FROM PessoaCliente WHERE PessoaID = ?",
                                                               {id}))),
                 12.5);
        QCOMPARE(gfNuloNumero(bancoAtual().scalar(SqlStatement(
                     "SELECT DescontoPadraoBaseICMS FROM PessoaCliente WHERE PessoaID = ?", {id}))),
                 1.01);
        fecharJanela(j);
    }

    void buscaDoMenuAbreOCadastro()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        // Class 6 is the role that the transporter filter selects. The search shows it as " T" in
        // column 1.
        const qint64 id = criarPessoa("Transportes São João", kCnpj, "6");
        QTimer::singleShot(0, [&] {
            auto* busca = qobject_cast<frmBCli*>(QApplication::activeModalWidget());
            QVERIFY(busca);
            busca->chkTransportador->setChecked(true);
            // insert() adds the text at the cursor. The search matches "joão" against "Transportes
            // São João".
            busca->txtLocalizar->insert(QStringLiteral("joão"));
            busca->localizar();
            QCOMPARE(busca->pessoas->rowCount(), 1);
            QCOMPARE(busca->pessoas->texto(0, 1), QStringLiteral(" T"));
            busca->grdPessoa->setFocus();
            // Enter on the grid opens the party window for the selected row and ends the modal
            // search.
            QTest::keyClick(busca->grdPessoa, Qt::Key_Return);
        });
        WindowRegistry::instance().open("frmBCli", AberturaJanela{true, {}, {}, {}});
        // Lets pending events run before the visible top-level frmcli is looked up.
        QCoreApplication::processEvents();
        frmcli* cadastro = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<frmcli*>(w); c && c->isVisible())
                cadastro = c;
        QVERIFY(cadastro);
        QCOMPARE(cadastro->modo(), ModoPessoa::Cadastro);
        QCOMPARE(cadastro->pessoaAtual(), id);
        fecharJanela(cadastro);
    }

    // The date key word takes a whole date, a month and year or a year; what
    // is no date is refused with the key word marked, nothing searched.
    void buscaPorDataParcial_data()
    {
        QTest::addColumn<QString>("palavra");
        QTest::addColumn<int>("encontradas");
        // The births are 15/03/1980, 31/03/1980 and 01/12/1980. A full date finds 1, March 1980
        // finds 2, and 1980 finds all 3. A count of -1 marks input to be refused.
        QTest::newRow("dia") << "15/03/1980" << 1;
        QTest::newRow("mês") << "03/1980" << 2;
        QTest::newRow("ano") << "1980" << 3;
        QTest::newRow("outro ano") << "1981" << 0;
        QTest::newRow("não é data") << "30/02/1980" << -1;
        QTest::newRow("letras") << "março" << -1;
    }
    void buscaPorDataParcial()
    {
        QFETCH(QString, palavra);
        QFETCH(int, encontradas);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        // Each base gets its own check digits, so the three CPFs differ and none is refused as a
        // duplicate.
        const QList<std::pair<const char*, QDate>> nascidos{{"529982247", QDate(1980, 3, 15)},
                                                            {"111444777", QDate(1980, 3, 31)},
                                                            {"987654321", QDate(1980, 12, 1)}};
        for (const auto& [cpf, data] : nascidos) {
            const qint64 id = criarPessoa(QStringLiteral("Nascido ") + data.toString("dd/MM/yyyy"),
                                          cpfComDigitos(cpf), "1", 1);
            QVERIFY(executar("UPDATE Pessoa SET DataNascimento = ? WHERE PessoaID = ?", {data, id}));
        }
        // Built directly on the stack, not through the registry, and destroyed at the end of the
        // case.
        frmBCli busca;
        busca.optTodas->setChecked(true);
        // The field list is indexed from zero, so the date field is at kCampoData minus one.
        busca.cmbCampoDados->setCurrentIndex(kCampoData - 1);
        QCOMPARE(busca.txtCampo->placeholderText(), QStringLiteral("dd/mm/aaaa, mm/aaaa ou aaaa"));
        busca.txtCampo->setText(palavra);
        QTest::keyClick(busca.txtCampo, Qt::Key_Return);
        // A refused word, such as the impossible 30 February or the word for March, leaves the
        // grid empty and marks the lblPalavra label.
        if (encontradas < 0) {
            QVERIFY(currentStatusText().startsWith("Data inválida"));
            QCOMPARE(corRotulo(busca.findChild<QLabel*>("lblPalavra")).rgb(), kCorRotuloInvalido);
            QCOMPARE(busca.pessoas->rowCount(), 0);
            return;
        }
        QCOMPARE(busca.pessoas->rowCount(), encontradas);
    }

    // The discount buttons of the preferences page open the per-item discount
    // windows for the party loaded, on the table each one names.
    void descontosPorProduto_data()
    {
        QTest::addColumn<QString>("botao");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("tabela");
        QTest::newRow("individual") << "btnProdutoIndividual" << "Descontos por Produto" << "DescontoClienteProduto";
        QTest::newRow("base do ICMS") << "btnDescontoProdutoICMS" << "Descontos na Base do ICMS por Produto"
                                      << "DescontoClienteProdutoBaseICMS";
        QTest::newRow("base do IPI") << "btnDescontoProdutoIPI" << "Descontos na Base do IPI por Produto"
                                     << "DescontoClienteProdutoBaseIPI";
        // The batch window writes no single table, so the empty name skips both the table-specific
        // update and the item check.
        QTest::newRow("em lote") << "btnProdutosLote" << "Descontos por Produto em Lote" << "";
    }
    void descontosPorProduto()
    {
        QFETCH(QString, botao);
        QFETCH(QString, titulo);
        QFETCH(QString, tabela);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(1, "P-1", "Parafuso"));
        QVERIFY(criarItem(2, "P-2", "Porca"));
        const qint64 id = criarPessoa("Com Descontos", kCnpj, "1");
        // One row of the party in each table, and one of another party.
        for (const char* t : {"DescontoClienteProduto", "DescontoClienteProdutoBaseICMS", "DescontoClienteProdutoBaseIPI"}) {
            const QString nome = QString::fromLatin1(t);
            // Key 1 is the loaded party's 5% on item 1. Key 2 is party 50's 7% on item 2, which
            // must not appear.
            QVERIFY(executar(QStringLiteral("INSERT INTO %1 (%1ID, ClienteID, ProdutoID, PercentualDesconto) "
                                            "VALUES (1, ?, 1, 5)").arg(nome), {id}));
            QVERIFY(executar(QStringLiteral("INSERT INTO %1 (%1ID, ClienteID, ProdutoID, PercentualDesconto) "
                                            "VALUES (2, 50, 2, 7)").arg(nome)));
        }
        // The product row of the table named, so each table is told apart.
        if (!tabela.isEmpty())
            QVERIFY(executar(QStringLiteral("UPDATE %1 SET ProdutoID = 2 WHERE %1ID = 1").arg(tabela)));
        auto* j = abrirCadastro();
        auto* pagina = j->paginaPreferencias;
        auto* b = pagina->findChild<QPushButton*>(botao);
        QVERIFY(b);
        QVERIFY(!b->isEnabled()); // no party yet
        QVERIFY(j->carregarPessoa(id));
        QVERIFY(b->isEnabled());
        QString aberta;
        QString itens;
        // Runs inside the modal discount window. It records the title and column 1 of grdProduto,
        // if that grid exists, then closes the window so the click returns.
        QTimer::singleShot(0, [&] {
            QWidget* janela = QApplication::activeModalWidget();
            QVERIFY(janela);
            aberta = janela->windowTitle();
            if (auto* grade = janela->findChild<GradeLinhas*>("grdProduto")) {
                for (int i = 0; i < grade->modelo()->rowCount(); ++i)
                    itens += grade->modelo()->texto(i, 1) + u';';
            }
            janela->close();
        });
        j->tabPessoa->setCurrentIndex(5);
        b->click();
        QCOMPARE(aberta, titulo);
        // Only the party's row of that table: the item it names there.
        if (!tabela.isEmpty())
            QCOMPARE(itens, QStringLiteral("Porca;"));
        fecharJanela(j);
    }

    void cepSemBase()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        // The network folder is pointed at the test database's folder, where the CEP lookup finds
        // no base. The status then names Cep.db.
        sessao().config.caminhoRede = db.folder();
        const qint64 id = criarPessoa("Sem CEP", kCnpj, "1");
        auto* j = abrirCadastro();
        QVERIFY(j->carregarPessoa(id));
        PaginaEndereco* p = j->paginasEndereco.at(1);
        p->txtCep->setText("01001000");
        p->bntRaioCEP->click();
        QVERIFY(currentStatusText().contains("Cep.db"));
        fecharJanela(j);
    }
};

// QTEST_MAIN provides main(). The moc output of the Q_OBJECT class declared in this .cpp is
// included after it.
QTEST_MAIN(TestFrmCli)
#include "tst_frmcli.moc"
