// Two operations side by side in one process, each with its own context:
// another unit, another user and working date, another connection. Every
// rule reads and writes through its context's connection and stores its
// context's unit, user and date; the thread's current connection (an empty
// database here) is never used by a rule.
#include "PrecosFixture.h"
#include "RegistersFixture.h"
#include "registers/parties/PessoasFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "registers/employees/RegrasFuncionario.h"
#include "registers/parties/RegrasPessoa.h"
#include "registers/prices/RegrasTabelaPreco.h"
#include "registers/routes/RegrasRoteiro.h"
#include "registers/services/RegrasServico.h"

#include <QtTest>

#include <memory>

using namespace tarvelune;
using namespace tarvelune::test;

namespace {

// What one side works with and what its rules must leave behind.
struct Lado {
    const char* nome;
    ContextoOperacao contexto;
    qint64 roteiro = 0;    // a route of its unit
    qint64 bairro = 0;
    qint64 tabela = 0;     // its price table
    qint64 atividade = 0;
    QString cpf;
    QString servico;       // the reference of its service
    double iss = 0;        // the ISS rate its unit stores for the service
};

QVariant coluna(Database& banco, const QString& tabela, const QString& coluna, const QString& chave, qint64 id)
{
    return banco.scalar(SqlStatement(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(coluna, tabela, chave), {id}));
}

funcionarios::DadosFuncionario funcionario(const char* nome, const QString& cpf)
{
    funcionarios::DadosFuncionario d;
    d.nome = QString::fromUtf8(nome);
    d.cpfCnpj = cpf;
    d.estadoCivilId = 2;
    d.papeis.funcionario = true;
    return d;
}

} // namespace

class TestDoisContextos : public QObject {
    Q_OBJECT

private slots:
    void init() { prepararSessaoCadastros(); }

    void cadaContextoGravaELeOSeu()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararCadastrosServico());
        QVERIFY(definirCnpjEmpresa(cnpjComDigitos("112223330001")));
        ContextoOperacao matriz = contextoDeTeste(&test.db(), 7);
        pessoas::DadosPessoa dadosFilial;
        dadosFilial.tipoPessoa = pessoas::kPessoaJuridica;
        dadosFilial.nome = QStringLiteral("Filial Santos");
        dadosFilial.cpfCnpj = cnpjComDigitos("112223330002");
        dadosFilial.centroCustoId = 1;
        dadosFilial.cliente = true;
        const Resultado unidade = pessoas::RegrasPessoa(pessoas::ModoPessoa::Empresa).gravar(dadosFilial, matriz);
        QVERIFY2(unidade.ok(), qPrintable(unidade.mensagem));
        const qint64 filialId = unidade.id;

        // Each unit has its route, district, price table and activity; only
        // the branch prints electronic service notes (its services take the
        // group's ISS rate, 5, in place of the typed 3).
        QVERIFY(executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) "
                         "VALUES (1, 'Centro', 1, 7)"));
        QVERIFY(executar("INSERT INTO Bairro (BairroID, Descricao, CidadeID, UnidadeOperacionalID) "
                         "VALUES (2, 'Gonzaga', 2, ?)",
                         {filialId}));
        QVERIFY(executar("INSERT INTO Roteiro (UnidadeOperacionalID, RoteiroID, Descricao, Observacao) "
                         "VALUES (7, 1, 'Norte', '.')"));
        QVERIFY(executar("INSERT INTO Roteiro (UnidadeOperacionalID, RoteiroID, Descricao, Observacao) "
                         "VALUES (?, 2, 'Orla', '.')",
                         {filialId}));
        QVERIFY(inserirTabela(1, "Matriz") && inserirTabela(2, "Filial"));
        QVERIFY(inserirProduto(1, "P1", "Parafuso", 1.5));
        QVERIFY(executar("INSERT INTO Atividade (AtividadeID, Descricao) VALUES (1, 'Vendas externas')"));
        QVERIFY(executar("INSERT INTO Atividade (AtividadeID, Descricao) VALUES (2, 'Cobrança')"));
        QVERIFY(executar("INSERT INTO ModeloNotaUnidadeOperacional (ModeloNotaUnidadeOperacionalID, "
                         "UnidadeOperacionalID, TipoNotaID, NotaFiscalEletronica) VALUES (1, ?, 2, 1)",
                         {filialId}));

        std::unique_ptr<Database> outra = test.openAnother();
        QVERIFY(outra);
        ContextoOperacao filial = contextoDeTeste(outra.get(), filialId);
        filial.usuario = 50;
        filial.grupoUsuario = 3;
        filial.data = QDate(2025, 1, 2);
        QList<Lado> lados{
            {"matriz", matriz, 1, 1, 1, 1, cpfComDigitos("111444777"), QStringLiteral("AUD-1"), 3},
            {"filial", filial, 2, 2, 2, 2, cpfComDigitos("222555888"), QStringLiteral("PER-1"), 5},
        };
        // From here on the thread's current connection is an empty database:
        // a rule that read it instead of its context would fail.
        TARVELUNE_OPEN_TEST_DATABASE(alheia);
        QCOMPARE(Database::current(), &alheia.db());

        // Written in turns, so that each write follows one of the other side.
        QList<qint64> pessoas;
        for (const Lado& l : lados) {
            const Resultado r = funcionarios::RegrasFuncionario::gravar(funcionario(l.nome, l.cpf), l.contexto);
            QVERIFY2(r.ok(), qPrintable(QString::fromUtf8(l.nome) + QStringLiteral(": ") + r.mensagem + r.detalhe));
            pessoas.append(r.id);
        }
        for (int i = 0; i < lados.size(); ++i) {
            const Lado& l = lados.at(i);
            QVERIFY(
                funcionarios::RegrasFuncionario::gravarAtividade(pessoas.at(i), {0, l.atividade, {}}, l.contexto).ok());
            QVERIFY(cadastros::gravarBairroRoteiro(0, l.roteiro, l.bairro, 1, l.contexto).ok());
            QVERIFY(precos::gravarPreco(precos::TipoPreco::Produto, 0, l.tabela, 1, Dinheiro::deCentavos(100 + i),
                                        l.contexto)
                        .ok());
            servicos::Servico s =
                novoServico(l.servico, QStringLiteral("Serviço da %1").arg(QString::fromUtf8(l.nome)));
            s.iss = Quantidade::deDouble(3, 2);
            QVERIFY(servicos::gravarServico(s, l.contexto).ok());
        }

        Database& banco = test.db();
        for (int i = 0; i < lados.size(); ++i) {
            const Lado& l = lados.at(i);
            const ContextoOperacao& c = l.contexto;
            const qint64 pessoa = pessoas.at(i);
            // The unit, user and date written are the context's.
            QCOMPARE(gfNuloInteiro(coluna(banco, "Pessoa", "UnidadeOperacionalID", "PessoaID", pessoa)), c.unidade);
            QCOMPARE(gfNuloInteiro(coluna(banco, "Pessoa", "UsuarioInclusao", "PessoaID", pessoa)), c.usuario);
            QCOMPARE(gfNuloData(coluna(banco, "Pessoa", "DataInclusao", "PessoaID", pessoa)), c.data);
            QCOMPARE(gfNuloInteiro(coluna(banco, "PessoaFuncionario", "UnidadeOperacionalID", "PessoaID", pessoa)),
                     c.unidade);
            QCOMPARE(gfNuloInteiro(coluna(banco, "RoteiroBairro", "UnidadeOperacionalID", "RoteiroID", l.roteiro)),
                     c.unidade);
            const std::optional<servicos::Servico> servico = servicos::lerServicoPorCodigo(c.conexao(), l.servico);
            QVERIFY(servico);
            QCOMPARE(gfNuloInteiro(coluna(banco, "Servico", "UnidadeOperacionalID", "ServicoID", servico->id)),
                     c.unidade);
            // The unit's own setting decided the rate.
            QCOMPARE(servico->iss.paraDouble(), l.iss);

            // Each side reads back its own rows through its own connection.
            const QList<funcionarios::AtividadeExercida> atividades =
                funcionarios::RegrasFuncionario::atividades(c.conexao(), pessoa);
            QCOMPARE(atividades.size(), 1);
            QCOMPARE(atividades.constFirst().atividadeId, l.atividade);
            QList<cadastros::BairroRoteiro> bairros;
            QVERIFY(cadastros::bairrosDoRoteiro(c.conexao(), l.roteiro, bairros).ok());
            QCOMPARE(bairros.size(), 1);
            QCOMPARE(bairros.constFirst().bairro, l.bairro);
            const QList<precos::LinhaPreco> linhas =
                precos::precosDaTabela(c.conexao(), l.tabela, precos::TipoPreco::Produto);
            QCOMPARE(linhas.size(), 1);
            QCOMPARE(linhas.constFirst().valor, Dinheiro::deCentavos(100 + i));
        }
    }
};

QTEST_MAIN(TestDoisContextos)
#include "tst_doiscontextos.moc"
