// Several workstations writing at once: a document or an item description
// is stored once however many save it together, a record another
// workstation deleted is not written again, and two contexts (units, users,
// connections) live side by side in one process. On each engine.
#include "PessoasFixture.h"
#include "registers/RegistersFixture.h"
#include "registers/items/ItensFixture.h"
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/sql/UnidadeTrabalho.h"
#include "platform/db/Database.h"
#include "registers/items/RegrasProduto.h"
#include "registers/parties/RegrasPessoa.h"
#include "registers/prices/RegrasTabelaPreco.h"

#include <QMutex>
#include <QThread>
#include <QtTest>

#include <functional>
#include <memory>

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::pessoas;
using namespace tarvelune::test;

namespace {

// Each of the kEstacoes threads makes kVezes saves, so there are 3 × 100 = 300 attempts in all,
// and the duplicate checks below expect 300 − 1 = 299 refusals.
constexpr int kEstacoes = 3;
constexpr int kVezes = 100;

// The one document every attempt in mesmoDocumentoGravadoUmaVez saves, so only one of those
// attempts may be stored.
const QString kCnpj = cnpjComDigitos("112223330001");

// Builds a legal-entity client with cost centre 1; only the name and the document vary between
// callers.
DadosPessoa pessoa(const QString& nome, const QString& documento)
{
    DadosPessoa d;
    d.tipoPessoa = kPessoaJuridica;
    d.nome = nome;
    d.cpfCnpj = documento;
    d.centroCustoId = 1;
    d.cliente = true;
    return d;
}

// Reads one scalar through gfNuloInteiro; the tests use it for the row counts after the writes.
qint64 contar(Database& db, const QString& texto, const QVariantList& valores = {})
{
    return gfNuloInteiro(db.scalar(SqlStatement(texto, valores)));
}

// How the saves of all stations ended.
struct Placar {
    // Guards all three tallies, which every station thread updates after each of its saves.
    QMutex mutex;
    int gravados = 0;
    int duplicados = 0;
    QStringList outros; // anything else: the test fails with it
};

// `kEstacoes` workstations, each on its own connection, saving `salvar` `kVezes` times at once.
void emTodasAsEstacoes(const ConnectionParameters& parametros, Placar& placar,
                       const std::function<Resultado(const ContextoOperacao&, int vez)>& salvar)
{
    std::vector<std::unique_ptr<QThread>> estacoes;
    for (int e = 0; e < kEstacoes; ++e) {
        // The lambda holds references to the caller's parameters, tally and save function, which
        // stay alive while the waits below run.
        estacoes.emplace_back(QThread::create([&parametros, &placar, &salvar, e] {
            // Each thread opens its own Database, so the stations write over separate connections
            // as separate workstations would.
            Database db;
            // A failed open is recorded as an "other" outcome, so the test reports the open error
            // instead of a missing count.
            if (!db.open(parametros)) {
                QMutexLocker trava(&placar.mutex);
                placar.outros.append(db.openError());
                return;
            }
            // The context is built on this thread's own connection, so each save goes through that
            // station's Database.
            const ContextoOperacao contexto = contextoDeTeste(&db);
            for (int vez = 0; vez < kVezes; ++vez) {
                // The number passed is unique across stations: station 1's fifth attempt (vez 4)
                // gets 1 × 100 + 4 = 104, so names and references differ while the contested value
                // stays the same.
                const Resultado r = salvar(contexto, e * kVezes + vez);
                // The lock covers only the tally, so the saves themselves overlap across threads.
                QMutexLocker trava(&placar.mutex);
                // A save ends in one of three ways: ok counts as written, Duplicado counts as
                // duplicate, and anything else keeps its message and detail for the failure
                // report.
                if (r.ok())
                    ++placar.gravados;
                else if (r.situacao == Situacao::Duplicado)
                    ++placar.duplicados;
                else
                    placar.outros.append(r.mensagem + QLatin1Char(' ') + r.detalhe);
            }
        }));
        // Each station starts as soon as it is created, so the stations run at the same time.
        estacoes.back()->start();
    }
    // Each station gets up to 300000 ms to finish.
    for (auto& estacao : estacoes)
        QVERIFY(estacao->wait(300000));
}

} // namespace

class TestGravacaoConcorrente : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test.
    void init() { prepararSessaoCadastros(); }

    void mesmoDocumentoGravadoUmaVez()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        Placar placar;
        emTodasAsEstacoes(test.parameters(), placar, [](const ContextoOperacao& contexto, int vez) {
            // The name changes with each attempt but the CNPJ does not, so the document alone
            // makes an attempt a duplicate.
            return RegrasPessoa(ModoPessoa::Cadastro).gravar(pessoa(QStringLiteral("Cliente %1").arg(vez), kCnpj), contexto);
        });
        QVERIFY2(placar.outros.isEmpty(), qPrintable(placar.outros.join('\n')));
        QCOMPARE(placar.gravados, 1);
        QCOMPARE(placar.duplicados, kEstacoes * kVezes - 1);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Pessoa WHERE CpfCnpj = ?", {kCnpj}), 1);
        // Checks that the client row tied to the document is also written only once, not once per
        // station.
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM PessoaCliente c, Pessoa p WHERE c.PessoaID = p.PessoaID "
                                   "AND p.CpfCnpj = ?",
                        {kCnpj}),
                 1);
    }

    void mesmaDescricaoDeItemGravadaUmaVez()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        // Item registers must be set up before any product can be saved.
        QVERIFY(prepararCadastrosItens());
        Placar placar;
        emTodasAsEstacoes(test.parameters(), placar, [](const ContextoOperacao& contexto, int vez) {
            // The reference changes per attempt (R0 to R299) while the description is fixed, so
            // only the description can collide.
            DadosProduto p = dadosItem(QStringLiteral("Parafuso sextavado"), QStringLiteral("R%1").arg(vez));
            return gravarProduto(p, false, contexto);
        });
        QVERIFY2(placar.outros.isEmpty(), qPrintable(placar.outros.join('\n')));
        QCOMPARE(placar.gravados, 1);
        QCOMPARE(placar.duplicados, kEstacoes * kVezes - 1);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Produto WHERE Descricao = 'Parafuso sextavado'"), 1);
    }

    // A party, an item and a price saved over a record another workstation
    // deleted meanwhile: refused as such, and nothing of them written.
    void gravarAposExclusaoDeOutraEstacao()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararCadastrosItens());
        // A second connection stands in for the other workstation.
        std::unique_ptr<Database> outra = test.openAnother();
        const ContextoOperacao aqui = contextoDeTeste(&test.db());
        const ContextoOperacao la = contextoDeTeste(outra.get());

        const RegrasPessoa regras(ModoPessoa::Cadastro);
        const Resultado criada = regras.gravar(pessoa("Cliente Sumido", kCnpj), aqui);
        QVERIFY(criada.ok());
        // The record is loaded before it is deleted, so the copy still carries the id of a row
        // that is then removed.
        DadosPessoa carregada = *regras.carregar(bancoAtual(), {criada.id, {}, {}}).valor();
        // The deletion goes through the other connection, not the one that saves next.
        QVERIFY(regras.excluir(criada.id, la).ok());
        carregada.fornecedor = true;
        // Saving the stale copy must be refused with kRegistroRemovido, not re-insert the person.
        const Resultado pessoaSumida = regras.gravar(carregada, aqui);
        QCOMPARE(pessoaSumida.situacao, Situacao::Recusado);
        QCOMPARE(pessoaSumida.mensagem, kRegistroRemovido);
        // None of the person's tables may regain a row under the old id.
        for (const char* tabela : {"Pessoa", "PessoaCliente", "Pessoa_ClassePessoa"})
            QCOMPARE(contar(test.db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PessoaID = ?").arg(tabela),
                            {criada.id}),
                     0);

        DadosProduto p = dadosItem("Porca", "P1");
        QVERIFY(gravarProduto(p, false, aqui).ok());
        // The product is deleted from the other station after it was saved here.
        QVERIFY(excluirProduto(p.id, la).ok());
        p.descricao = QStringLiteral("Porca sextavada");
        const Resultado itemSumido = gravarProduto(p, false, aqui);
        QCOMPARE(itemSumido.situacao, Situacao::Recusado);
        QCOMPARE(itemSumido.mensagem, kRegistroRemovido);
        // The refused update leaves no Produto row at all.
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Produto"), 0);

        // Price group 1 exists, so the price is refused only because the product it points to is
        // gone.
        QVERIFY(executar("INSERT INTO GrupoTabelaPreco (GrupoTabelaPrecoID, Descricao) VALUES (1, 'Varejo')"));
        // p.id still refers to the product deleted above.
        const Resultado precoSumido =
            precos::gravarPreco(precos::TipoPreco::Produto, 0, 1, p.id, *Dinheiro::ler("10,00"), aqui);
        QCOMPARE(precoSumido.situacao, Situacao::Recusado);
        QCOMPARE(precoSumido.mensagem, kRegistroRemovido);
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM TabelaPreco"), 0);
    }

    // Two contexts in one process: each write carries its own unit, user and
    // connection, whatever the other one does.
    void doisContextosNumProcesso()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(test);
        QVERIFY(prepararCadastrosItens());
        std::unique_ptr<Database> outra = test.openAnother();
        // Both contexts start on unit 7; the head office keeps the default user and date, which
        // the checks below expect to be 2 and 2024-03-10.
        ContextoOperacao matriz = contextoDeTeste(&test.db(), 7);
        ContextoOperacao filial = contextoDeTeste(outra.get(), 7);
        // The branch gets its own user and date, so each write can be traced to the context it
        // came through.
        filial.usuario = 50;
        filial.data = QDate(2025, 1, 2);
        const RegrasPessoa unidades(ModoPessoa::Empresa);
        DadosPessoa dadosFilial = pessoa("Filial Campinas", cnpjComDigitos("112223330002"));
        QVERIFY(definirCnpjEmpresa(kCnpj));
        const Resultado novaUnidade = unidades.gravar(dadosFilial, matriz);
        QVERIFY2(novaUnidade.ok(), qPrintable(novaUnidade.mensagem));
        // From here on, the branch context writes under the id of the unit just created.
        filial.unidade = novaUnidade.id;

        const RegrasPessoa regras(ModoPessoa::Cadastro);
        const Resultado a = regras.gravar(pessoa("Da matriz", cnpjComDigitos("445556660001")), matriz);
        const Resultado b = regras.gravar(pessoa("Da filial", cnpjComDigitos("778889990001")), filial);
        QVERIFY(a.ok() && b.ok());
        // Reads one column of one Pessoa row over the test connection.
        const auto linha = [&](qint64 id, const char* coluna) {
            return test.db().scalar(SqlStatement(QStringLiteral("SELECT %1 FROM Pessoa WHERE PessoaID = ?").arg(coluna), {id}));
        };
        QCOMPARE(gfNuloInteiro(linha(a.id, "UnidadeOperacionalID")), qint64(7));
        QCOMPARE(gfNuloInteiro(linha(a.id, "UsuarioInclusao")), qint64(2));
        QCOMPARE(gfNuloData(linha(a.id, "DataInclusao")), QDate(2024, 3, 10));
        QCOMPARE(gfNuloInteiro(linha(b.id, "UnidadeOperacionalID")), novaUnidade.id);
        QCOMPARE(gfNuloInteiro(linha(b.id, "UsuarioInclusao")), qint64(50));
        QCOMPARE(gfNuloData(linha(b.id, "DataInclusao")), QDate(2025, 1, 2));

        DadosProduto daFilial = dadosItem("Arruela", "A1");
        QVERIFY(gravarProduto(daFilial, false, filial).ok());
        // gravarProduto fills the item's unit from the context it was given.
        QCOMPARE(daFilial.unidadeOperacional, novaUnidade.id);
        // The head office may not delete the branch's item; the branch may.
        QVERIFY(excluirProduto(daFilial.id, matriz).ok());
        // The head office's delete reports ok, yet the branch's row is still there.
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Produto WHERE ProdutoID = ?", {daFilial.id}), 1);
        QVERIFY(excluirProduto(daFilial.id, filial).ok());
        QCOMPARE(contar(test.db(), "SELECT COUNT(*) FROM Produto WHERE ProdutoID = ?", {daFilial.id}), 0);
    }
};

QTEST_MAIN(TestGravacaoConcorrente)
#include "tst_gravacaoconcorrente.moc"
