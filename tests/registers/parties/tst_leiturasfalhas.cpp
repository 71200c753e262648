// A read whose query fails is told as a failure, never taken as "not found",
// an empty list or a zero balance: each reader, with the table it reads
// taken away.
#include "PessoasFixture.h"
#include "registers/RegistersFixture.h"
#include "registers/items/ItensFixture.h"
#include "support/SchemaFixture.h"

#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "registers/items/RegrasProduto.h"
#include "registers/items/SaldoEstoque.h"
#include "registers/parties/RegrasEndereco.h"
#include "registers/parties/RegrasPessoa.h"

#include <QtTest>

#include <functional>

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::pessoas;
using namespace tarvelune::test;

namespace {

// A reader and the table whose loss makes its query fail; the reader gives
// the read's error ("" when it read).
struct Leitor {
    const char* nome;
    const char* tabela;
    std::function<QString()> ler;
};

const QList<Leitor>& leitores()
{
    static const QList<Leitor> lista{
        {"saldo de estoque", "TransacaoProduto", [] { return gfSaldoEstoque(bancoAtual(), 1, 7).erro(); }},
        {"mês fechado do saldo", "ConfiguracaoUnidadeOperacional",
         [] { return gfSaldoEstoque(bancoAtual(), 1, 7).erro(); }},
        {"saldos do subgrupo", "AcertoEstoque", [] { return saldosDoSubGrupo(bancoAtual(), 1, 7).erro(); }},
        {"último custo de compra", "Transacao", [] { return mfPegarUltimoCustoCompra(bancoAtual(), 1, 7).erro(); }},
        {"item", "Produto", [] { return carregarProduto(bancoAtual(), {1, {}, {}}).erro(); }},
        {"pessoa", "Pessoa_ClassePessoa",
         [] { return RegrasPessoa(ModoPessoa::Cadastro).carregar(bancoAtual(), {50, {}, {}}).erro(); }},
        {"endereços", "PessoaEndereco", [] { return carregarEnderecos(bancoAtual(), 50).erro(); }},
    };
    return lista;
}

} // namespace

class TestLeiturasFalhas : public QObject {
    Q_OBJECT

private slots:
    void init() { prepararSessaoCadastros(); }

    void leituraQueFalhaEFalha_data()
    {
        QTest::addColumn<int>("indice");
        for (int i = 0; i < leitores().size(); ++i)
            QTest::newRow(leitores().at(i).nome) << i;
    }
    void leituraQueFalhaEFalha()
    {
        QFETCH(int, indice);
        const Leitor& leitor = leitores().at(indice);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(prepararCadastrosItens());
        QVERIFY(criarItem(1, "P1", "Parafuso"));
        QVERIFY(criarMovimento(1, 1, 5, 1, QDate(2024, 3, 1)));
        // With its table in place the reader reads.
        QCOMPARE(leitor.ler(), QString());
        QVERIFY(executar(QStringLiteral("ALTER TABLE %1 RENAME TO Fora_%1").arg(leitor.tabela)));
        QVERIFY2(!leitor.ler().isEmpty(), leitor.nome);
    }
};

QTEST_MAIN(TestLeiturasFalhas)
#include "tst_leiturasfalhas.moc"
