// Employees, collaborators and people responsible: the roles kept apart from
// the client roles of the same party, the employment data ("CLT" needs the
// CTPS), the lists of a person, the delete refusals, and the window.
#include "registers/RegistersFixture.h"
#include "registers/parties/PessoasFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/checks/LabelColour.h"
#include "common/grid/GradeLinhas.h"
#include "common/messages/StatusMessage.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/employees/RegrasFuncionario.h"
#include "registers/employees/frmFunci.h"
#include "registers/parties/PaginaEndereco.h"
#include "registers/pattern/ListaPesquisa.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::funcionarios;
using namespace tarvelune::test;

Q_DECLARE_METATYPE(tarvelune::Situacao)

namespace {

// A line of the companies a person answers for: its key (0 for a new one) and the company.
EmpresaResponsavel vinculo(qint64 id, qint64 empresa)
{
    EmpresaResponsavel linha;
    linha.id = id;
    linha.empresaId = empresa;
    return linha;
}

// The default test context, with its default permission.
ContextoOperacao contexto()
{
    return contextoDeTeste();
}

// The smallest record these tests save as an employee: name, CPF, RG, marital status and only the
// employee role.
DadosFuncionario pessoa(const QString& nome, const QString& cpf)
{
    DadosFuncionario d;
    d.nome = nome;
    d.cpfCnpj = cpf;
    d.ieRg = "12.345.678-9";
    d.estadoCivilId = 2;
    d.papeis.funcionario = true;
    return d;
}

// Returns the first column of the first row as an integer. It is used for counts and, at one
// point, for a key.
qint64 contarOnde(const QString& texto, const QVariantList& v)
{
    return gfNuloInteiro(bancoAtual().scalar(SqlStatement(texto, v)));
}

// Fills every employment field with fixed values; the tests change the hiring type, the bank and
// the CTPS.
Complemento complemento(int tipo)
{
    Complemento c;
    c.bancoId = 1;
    c.agencia = "0001";
    c.numeroConta = "12345";
    c.tipoContratacao = tipo;
    c.centroCustoId = 1;
    c.numeroRegistro = "R1";
    c.numeroInscricao = "I1";
    c.grauInstrucaoId = 1;
    c.funcaoId = 1;
    c.salario = *Dinheiro::ler("2.500,50");
    c.percentualComissao = *Quantidade::ler("2,5", 2);
    c.dataAdmissao = QDate(2023, 1, 2);
    c.dataNascimento = QDate(1990, 5, 6);
    return c;
}

// One CPF shared by every test; each test opens its own schema database, so the same number never
// meets an earlier row.
const QString kCpf = cpfComDigitos("111444777");

} // namespace

class TestFuncionarios : public QObject {
    Q_OBJECT

private slots:
    void init() { prepararSessaoCadastros(); }

    void novoFuncionarioComSuasLinhas()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        DadosFuncionario d = pessoa("Ana D'Ávila", kCpf);
        d.papeis.vendedor = true;
        const Resultado r = RegrasFuncionario::gravar(d, contexto());
        QVERIFY2(r.ok(), qPrintable(r.mensagem + r.detalhe));
        // Two class rows: one for the employee role and one for the salesman role.
        QCOMPARE(contarOnde("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ?", {r.id}), 2);
        QCOMPARE(contarOnde("SELECT COUNT(*) FROM PessoaFuncionario WHERE PessoaID = ?", {r.id}), 1);
        // The person's bank data row takes the same key as the person.
        QCOMPARE(contarOnde("SELECT PessoaDadoBancarioID FROM PessoaDadoBancario WHERE PessoaID = ?", {r.id}), r.id);
        // A physical person keeps no trade name, municipal registration or contact.
        QVERIFY(bancoAtual().scalar(SqlStatement("SELECT Ccm FROM Pessoa WHERE PessoaID = ?", {r.id})).isNull());
        QVERIFY(RegrasFuncionario::excluir(r.id, contexto()).ok());
        QCOMPARE(contarOnde("SELECT COUNT(*) FROM Pessoa WHERE PessoaID = ?", {r.id}), 0);
        // Deleting also removes the employment row.
        QCOMPARE(contar("PessoaFuncionario"), 0);
    }

    void clienteGanhaPapelDeVendedor()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const qint64 id = criarPessoa("Cliente e Vendedor", kCpf, "1", 1);
        // Loaded as an employee, the client shows no employee roles: client roles are kept apart.
        DadosFuncionario d = *RegrasFuncionario::carregar(bancoAtual(), {id, {}, {}});
        QVERIFY(!d.papeis.algum());
        // RG and marital status are filled in as pessoa() does before the save.
        d.ieRg = "1";
        d.estadoCivilId = 1;
        d.papeis.vendedor = true;
        QVERIFY(RegrasFuncionario::gravar(d, contexto()).ok());
        // Class 1 is kept and class 2 is added, so the person holds both roles.
        QCOMPARE(contarOnde("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = 1", {id}), 1);
        QCOMPARE(contarOnde("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = ? AND ClassePessoaID = 2", {id}), 1);
        // The salesman can be a client's preferred salesman: it has its employment row.
        QCOMPARE(contarOnde("SELECT COUNT(*) FROM PessoaFuncionario WHERE PessoaID = ?", {id}), 1);
        // Still a client: not deleted here.
        QCOMPARE(RegrasFuncionario::excluir(id, contexto()).situacao, Situacao::Recusado);
    }

    void semPapelERepetido()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        DadosFuncionario d = pessoa("Sem papel", kCpf);
        // No role at all is refused before the CPF is checked.
        d.papeis = {};
        QCOMPARE(RegrasFuncionario::gravar(d, contexto()).mensagem,
                 QStringLiteral("Pelo menos uma Classe deve ser selecionada."));
        QVERIFY(RegrasFuncionario::gravar(pessoa("Primeira", kCpf), contexto()).ok());
        const Resultado r = RegrasFuncionario::gravar(pessoa("Segunda", kCpf), contexto());
        // A second person with the same CPF is a duplicate, whatever the name.
        QCOMPARE(r.situacao, Situacao::Duplicado);
        QCOMPARE(r.mensagem, QStringLiteral("C.P.F. já existe no banco de dados central."));
    }

    void complemento_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("ctps");
        QTest::addColumn<QString>("campo");
        // Hiring type 1 (CLT) needs the CTPS number; type 2 needs none.
        QTest::newRow("CLT sem CTPS") << 1 << "" << "NumeroCTPS";
        QTest::newRow("CLT com CTPS") << 1 << "123" << "";
        QTest::newRow("Prestador sem CTPS") << 2 << "" << "";
    }
    void complemento()
    {
        QFETCH(int, tipo);
        QFETCH(QString, ctps);
        QFETCH(QString, campo);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // Adds a function row and a bank party, so that function 1 and bank 100 used by the
        // employment data exist.
        QVERIFY(executar("INSERT INTO Funcao (FuncaoID, Descricao) VALUES (1, 'Vendas')"));
        QVERIFY(executar("INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome, UnidadeOperacionalID) "
                         "VALUES (100, 2, 1, 'Banco', 7)"));
        QVERIFY(executar("INSERT INTO PessoaBanco (PessoaID, UnidadeOperacionalID) VALUES (100, 7)"));
        const qint64 id = RegrasFuncionario::gravar(pessoa("Com Complemento", kCpf), contexto()).id;
        Complemento c = ::complemento(tipo);
        c.bancoId = 100;
        c.numeroCtps = ctps;
        // The CTPS series is only given together with a number.
        c.serieCtps = ctps.isEmpty() ? QString() : QStringLiteral("A");
        const Resultado r = RegrasFuncionario::gravarComplemento(id, c, contexto());
        QCOMPARE(r.campo, campo);
        if (campo.isEmpty()) {
            QVERIFY2(r.ok(), qPrintable(r.detalhe));
            const Complemento lido = RegrasFuncionario::carregarComplemento(bancoAtual(), id);
            QCOMPARE(lido.salario, c.salario);
            QCOMPARE(lido.percentualComissao, c.percentualComissao);
            QCOMPARE(lido.tipoContratacao, tipo);
            QCOMPARE(lido.dataNascimento, c.dataNascimento);
            QCOMPARE(lido.bancoId, 100);
        }
    }

    void listasDaPessoa()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const qint64 id = RegrasFuncionario::gravar(pessoa("Com listas", kCpf), contexto()).id;
        const qint64 cliente = criarPessoa("Empresa Cliente", cnpjComDigitos("112223330001"), "1");
        const qint64 outro = criarPessoa("Outra Cliente", cnpjComDigitos("445556660001"), "1");
        const Resultado empresa = RegrasFuncionario::gravarEmpresa(id, vinculo(0, cliente), contexto());
        QVERIFY(empresa.ok());
        // Adding the same company a second time is refused.
        QCOMPARE(RegrasFuncionario::gravarEmpresa(id, vinculo(0, cliente), contexto()).situacao, Situacao::Duplicado);
        // The line edited keeps its key and names another company; naming one already listed is refused.
        const Resultado segunda = RegrasFuncionario::gravarEmpresa(id, vinculo(0, outro), contexto());
        QVERIFY(segunda.ok());
        // Editing the second line into the company the first line already holds is refused as a
        // duplicate.
        QCOMPARE(RegrasFuncionario::gravarEmpresa(id, vinculo(segunda.id, cliente), contexto()).situacao,
                 Situacao::Duplicado);
        // Saving the first line with its own company keeps it and is not a duplicate, so the
        // person still answers for two companies.
        QCOMPARE(RegrasFuncionario::gravarEmpresa(id, vinculo(empresa.id, cliente), contexto()).situacao, Situacao::Ok);
        QCOMPARE(RegrasFuncionario::empresas(bancoAtual(), id).size(), 2);
        // The company list comes back with "Empresa Cliente" first.
        QCOMPARE(RegrasFuncionario::empresas(bancoAtual(), id).constFirst().nome, QStringLiteral("Empresa Cliente"));

        Formacao f{0, "Universidade", "Administração", "2010"};
        const Resultado formacao = RegrasFuncionario::gravarFormacao(id, f, contexto());
        QVERIFY(formacao.ok());
        // A year that is not a number is refused on AnoConclusao.
        QCOMPARE(RegrasFuncionario::gravarFormacao(id, {0, "U", "C", "20x0"}, contexto()).campo, QStringLiteral("AnoConclusao"));
        f.id = formacao.id;
        f.curso = "Economia D'Ávila";
        QVERIFY(RegrasFuncionario::gravarFormacao(id, f, contexto()).ok());
        QCOMPARE(RegrasFuncionario::formacoes(bancoAtual(), id).size(), 1);
        QCOMPARE(RegrasFuncionario::formacoes(bancoAtual(), id).constFirst().curso, QStringLiteral("Economia D'Ávila"));
        // With education recorded the person is not deleted.
        QCOMPARE(RegrasFuncionario::excluir(id, contexto()).situacao, Situacao::Recusado);
        // Removes a single line by its table and key.
        QVERIFY(RegrasFuncionario::excluirLinha("PessoaFuncionarioHistoricoA", formacao.id, contexto()).ok());
        // A line removed meanwhile (another workstation) is neither changed nor removed again.
        QCOMPARE(RegrasFuncionario::gravarFormacao(id, f, contexto()).mensagem, kRegistroRemovido);
        QCOMPARE(RegrasFuncionario::excluirLinha("PessoaFuncionarioHistoricoA", formacao.id, contexto()).mensagem,
                 kRegistroRemovido);
        // The failed save above wrote nothing back.
        QCOMPARE(RegrasFuncionario::formacoes(bancoAtual(), id).size(), 0);
        QVERIFY(RegrasFuncionario::excluir(id, contexto()).ok());
        // Deleting the person also removes the companies it answered for.
        QCOMPARE(contar("PessoaResponsavel"), 0);
    }

    // The list pages: a line chosen in the grid comes into the fields,
    // Gravar changes it there, Excluir removes it, a repeated activity is refused.
    void listasPelaJanela()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        QVERIFY(executar("INSERT INTO Atividade (AtividadeID, Descricao) VALUES (1, 'Vendas externas')"));
        QVERIFY(executar("INSERT INTO Atividade (AtividadeID, Descricao) VALUES (2, 'Cobrança')"));
        const qint64 id = RegrasFuncionario::gravar(pessoa("Com listas", kCpf), contexto()).id;
        auto* j = qobject_cast<frmFunci*>(abrirJanela("frmFunci"));
        QVERIFY(j && j->carregarPessoa(id));

        // Tab 4 holds the education list.
        j->tabFuncionario->setCurrentIndex(4);
        // With no line chosen there is nothing to delete.
        QVERIFY(!j->btnExcluirAcademico->isEnabled());
        j->txtInstituicao->setText("Universidade São José");
        j->txtCurso->setText("Administração");
        j->txtAnoConclusao->setText("20x0");
        j->btnGravarAcademico->click();
        QCOMPARE(corRotulo(j->findChild<QLabel*>("lblAnoConclusao")).rgb(), kCorRotuloInvalido);
        // The refused line never reaches the grid.
        QCOMPARE(j->formacoes->rowCount(), 0);
        QVERIFY(dialogs.texts().filter("Confirma").isEmpty()); // refused before the question
        j->txtAnoConclusao->setText("2010");
        dialogs.queueAnswer(DialogAnswer::Yes);
        QTest::keyClick(j->txtAnoConclusao, Qt::Key_Return); // Enter in a field saves the line
        QCOMPARE(j->formacoes->rowCount(), 1);
        QCOMPARE(j->formacoes->texto(0, 1), QStringLiteral("Administração"));
        // After a save the fields are cleared for the next line.
        QVERIFY(j->txtInstituicao->text().isEmpty());

        j->grdAcademico->selecionarLinha(0);
        // Selects the row and then runs the handler of the grid click, which copies the line into
        // the fields.
        j->grdAcademico_Click(0);
        QCOMPARE(j->txtCurso->text(), QStringLiteral("Administração"));
        QVERIFY(j->btnExcluirAcademico->isEnabled());
        j->txtCurso->setText("Economia D'Ávila");
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravarAcademico->click();
        QCOMPARE(j->formacoes->rowCount(), 1);
        QCOMPARE(j->formacoes->texto(0, 1), QStringLiteral("Economia D'Ávila"));
        QCOMPARE(contarOnde("SELECT COUNT(*) FROM PessoaFuncionarioHistoricoA WHERE Curso = 'Economia D''Ávila'", {}), 1);
        salvarImagemJanela(j, "frmFunci_academico");

        j->grdAcademico_Click(0);
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnExcluirAcademico->click();
        QCOMPARE(j->formacoes->rowCount(), 0);
        QCOMPARE(contar("PessoaFuncionarioHistoricoA"), 0);

        // Tab 3 holds the activity list.
        j->tabFuncionario->setCurrentIndex(3);
        for (const char* atividade : {"Vendas externas", "Cobrança"}) {
            QVERIFY(escolherNaLista(j->cmbAtividadeExercida, atividade));
            dialogs.queueAnswer(DialogAnswer::Yes);
            j->btnGravarAtividade->click();
        }
        QCOMPARE(j->atividades->rowCount(), 2);
        // Ordered by description, so "Cobrança" comes before "Vendas externas".
        QCOMPARE(j->atividades->texto(0, 0), QStringLiteral("Cobrança")); // by description
        // Changing "Cobrança" into the activity the other line holds is refused.
        j->grdAtividade_Click(0);
        QVERIFY(escolherNaLista(j->cmbAtividadeExercida, "Vendas externas"));
        // No answer is queued: the duplicate is refused before the question.
        j->btnGravarAtividade->click();
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Registro já existe no banco de dados central."));
        // The refused change leaves the line as it was.
        QCOMPARE(j->atividades->texto(0, 0), QStringLiteral("Cobrança"));
        salvarImagemJanela(j, "frmFunci_atividades");
        fecharJanela(j);
    }

    void janela()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        auto* j = qobject_cast<frmFunci*>(abrirJanela("frmFunci"));
        QVERIFY(j);
        // Before the save, tab 1 and the trade name stay disabled.
        QVERIFY(!j->tabFuncionario->isTabEnabled(1));
        QVERIFY(!j->txtFantasia->isEnabled());
        // Puts the cursor at the start so the typed digits fill the field from its first position.
        j->txtCNPJ->setCursorPosition(0);
        QTest::keyClicks(j->txtCNPJ, kCpf);
        digitar(j->cmbRazao, "José Conceição");
        j->txtIE->setText("1234");
        // In this window the list named cmbAtividade holds marital statuses.
        QVERIFY(escolherNaLista(j->cmbAtividade, "Casado"));
        j->chkResponsavel->setChecked(true);
        dialogs.queueAnswer(DialogAnswer::Yes);
        j->btnGravar->click();
        QVERIFY2(j->pessoaAtual() > 7, qPrintable(currentStatusText()));
        // Saved as a physical person marked responsible, the person gets the education and company
        // tabs.
        QVERIFY(j->tabFuncionario->isTabEnabled(4)); // education: a physical person
        QVERIFY(j->tabFuncionario->isTabEnabled(5)); // companies: responsible
        salvarImagemJanela(j, "frmFunci");
        j->tabFuncionario->setCurrentIndex(1);
        salvarImagemJanela(j, "frmFunci_complementares");

        // The commercial address, without a reference point.
        criarBairro("Centro", "Campinas", "SP");
        j->tabFuncionario->setCurrentIndex(2);
        pessoas::PaginaEndereco* e = j->paginaEndereco;
        e->txtEndereco->setText("Rua Sant'Ana");
        e->txtNumero->setText("10");
        e->txtCep->setText("13010000");
        e->txtFone1->setText("19 3232-0000");
        e->btnGravarEndereco->click(); // no district yet: refused before the question
        // The only confirmation asked so far is the one from the person's save.
        QVERIFY(dialogs.texts().filter("Confirma a gravação").size() == 1);
        QVERIFY(escolherNaLista(e->cmbBairro, "Centro - Campinas"));
        dialogs.queueAnswer(DialogAnswer::Yes);
        e->btnGravarEndereco->click();
        // The address is stored with type 2 (commercial), and the apostrophe in the street name is
        // kept.
        QCOMPARE(contarOnde("SELECT COUNT(*) FROM PessoaEndereco WHERE PessoaID = ? AND TipoEnderecoID = 2 "
                            "AND Logradouro = 'Rua Sant''Ana'",
                            {j->pessoaAtual()}),
                 1);
        QVERIFY(e->btnExcluirEndereco->isEnabled());
        fecharJanela(j);
    }
};

QTEST_MAIN(TestFuncionarios)
#include "tst_funcionarios.moc"
