// The rules of a register on the pattern, run with no window, no dialogs
// service and no status bar (a console application): every outcome comes back
// as a Resultado, and nothing is shown.
#include "support/ContextoTeste.h"
#include "support/SchemaFixture.h"

#include "common/messages/StatusMessage.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "platform/db/Database.h"
#include "registers/catalog/Catalogo.h"
#include "registers/pattern/RegrasCadastro.h"

#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::cadastros;
using namespace tarvelune::test;

namespace {

// Counts the rows of a table in the current database. The table name is pasted into the SQL text
// rather than bound, so only the fixed names these tests pass belong here.
int contar(const QString& tabela)
{
    return bancoAtual().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt();
}

// Builds the fields for the sub-group register: a description plus the key of its parent group. It
// is used with a real group key, and with 999 to make the database refuse the row.
QVariantMap subGrupo(const QString& descricao, qint64 grupo)
{
    return {{"Descricao", descricao}, {"GrupoProdutoID", grupo}};
}

} // namespace

class TestRegrasCadastro : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test. It resets the session and empties the status text, so the check in
    // cleanup sees only what that test itself produced.
    void init()
    {
        resetSessao();
        gfExibirMensagemStatus(QString());
    }
    // Runs after each test. Any status text a rule wrote would fail here, which is how every test
    // in this class proves the rules show nothing.
    void cleanup()
    {
        // The rules spoke to no one.
        QCOMPARE(currentStatusText().trimmed(), QString());
    }

    // Covers a full cycle: insert with key 0, read back, miss on an unknown key, re-save
    // unchanged, and a case-insensitive clash with another record.
    void aRecordIsSavedFoundAgainAndRenamed()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // The catalog entry for "frmgprod" is dereferenced without a check, so it must exist in
        // the catalog.
        const RegrasCadastro grupos(*descricaoCadastro("frmgprod"));
        const int antes = contar("GrupoProduto");
        // Key 0 means a new record. The context carries operating unit 7, which the rule stores in
        // UnidadeOperacionalID (checked below).
        const Resultado novo = grupos.gravar(0, {{"Descricao", "Ferragens"}}, contextoDeTeste(nullptr, 7, PermissaoTela::Gravacao));
        QCOMPARE(novo.situacao, Situacao::Ok);
        QVERIFY(novo.id > 0);
        QCOMPARE(db.db().scalar(SqlStatement("SELECT Descricao FROM GrupoProduto WHERE GrupoProdutoID = ?", {novo.id}))
                     .toString(),
                 QStringLiteral("Ferragens"));
        QCOMPARE(db.db().scalar(SqlStatement("SELECT UnidadeOperacionalID FROM GrupoProduto WHERE GrupoProdutoID = ?",
                                             {novo.id}))
                     .toInt(),
                 7);

        std::optional<QVariantMap> lidos;
        QVERIFY(grupos.carregar(bancoAtual(), novo.id, lidos).ok());
        QVERIFY(lidos);
        QCOMPARE(lidos->value("Descricao").toString(), QStringLiteral("Ferragens"));
        // The key novo.id + 100 was never stored. The read still succeeds but leaves lidos empty,
        // so "not found" is told apart from a failed read (see the last test).
        QVERIFY(grupos.carregar(bancoAtual(), novo.id + 100, lidos).ok());
        QVERIFY(!lidos);

        // Its own description again is no repetition; another record's is.
        QCOMPARE(grupos.gravar(novo.id, {{"Descricao", "Ferragens"}}, contextoDeTeste(nullptr, 7, PermissaoTela::Gravacao)).situacao, Situacao::Ok);
        const Resultado segundo = grupos.gravar(0, {{"Descricao", "Tintas"}}, contextoDeTeste(nullptr, 7, PermissaoTela::Gravacao));
        QVERIFY(segundo.ok());
        // Renaming the second record to "ferragens" differs from "Ferragens" only in case, yet it
        // is Duplicado, so the check ignores case.
        const Resultado repetido = grupos.gravar(segundo.id, {{"Descricao", "ferragens"}}, contextoDeTeste(nullptr, 7, PermissaoTela::Gravacao));
        QCOMPARE(repetido.situacao, Situacao::Duplicado);
        QCOMPARE(repetido.campo, QStringLiteral("Descricao"));
        QCOMPARE(repetido.mensagem, QStringLiteral("Registro já existe no banco de dados central."));
        // Only two inserts took effect. The unchanged re-save and the refused rename add no row.
        QCOMPARE(contar("GrupoProduto"), antes + 2);
    }

    // One row per refused operation, each with its own message, both under read-only permission.
    void withoutWritePermissionNothingIsWritten_data()
    {
        QTest::addColumn<bool>("excluir");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("save") << false << "Gravação de Registros não permitida para este Grupo de Usuários";
        QTest::newRow("delete") << true << "Exclusão de Registros não permitida para este Grupo de Usuários";
    }
    void withoutWritePermissionNothingIsWritten()
    {
        QFETCH(bool, excluir);
        QFETCH(QString, mensagem);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const RegrasCadastro grupos(*descricaoCadastro("frmgprod"));
        const int antes = contar("GrupoProduto");
        // A record is stored first with write permission, so the delete case has a real key to
        // refuse.
        const Resultado guardado = grupos.gravar(0, {{"Descricao", "Ferragens"}}, contextoDeTeste(nullptr, 7, PermissaoTela::Gravacao));
        QVERIFY(guardado.ok());
        const Resultado recusado = excluir ? grupos.excluir(guardado.id, contextoDeTeste(nullptr, 7, PermissaoTela::Leitura))
                                           : grupos.gravar(0, {{"Descricao", "Tintas"}}, contextoDeTeste(nullptr, 7, PermissaoTela::Leitura));
        QCOMPARE(recusado.situacao, Situacao::SemPermissao);
        QCOMPARE(recusado.mensagem, mensagem);
        // Only the setup record exists, so the refused save or delete wrote nothing.
        QCOMPARE(contar("GrupoProduto"), antes + 1);
    }

    // A group referenced by a sub-group is refused with Recusado, and the message names the
    // register that uses it.
    void aRecordInUseIsNotDeleted()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const RegrasCadastro grupos(*descricaoCadastro("frmgprod"));
        const RegrasCadastro subGrupos(*descricaoCadastro("frmSGrPr"));
        const int antes = contar("GrupoProduto");
        const Resultado grupo = grupos.gravar(0, {{"Descricao", "Ferragens"}}, contextoDeTeste(nullptr, 7, PermissaoTela::Gravacao));
        const Resultado sub = subGrupos.gravar(0, subGrupo("Parafusos", grupo.id), contextoDeTeste(nullptr, 7, PermissaoTela::Gravacao));
        QVERIFY(grupo.ok() && sub.ok());

        const Resultado emUso = grupos.excluir(grupo.id, contextoDeTeste(nullptr, 7, PermissaoTela::Gravacao));
        QCOMPARE(emUso.situacao, Situacao::Recusado);
        QCOMPARE(emUso.mensagem, QStringLiteral("Exclusão não permitida: este registro está sendo utilizado em "
                                                "Sub-Grupos de Itens."));
        QCOMPARE(contar("GrupoProduto"), antes + 1);

        // The order matters: the sub-group goes first, after which the group is no longer in use
        // and its delete succeeds.
        QCOMPARE(subGrupos.excluir(sub.id, contextoDeTeste(nullptr, 7, PermissaoTela::Gravacao)).situacao, Situacao::Ok);
        QCOMPARE(grupos.excluir(grupo.id, contextoDeTeste(nullptr, 7, PermissaoTela::Gravacao)).situacao, Situacao::Ok);
        QCOMPARE(contar("GrupoProduto"), antes);
    }

    void aDatabaseErrorComesBackAsAFailure()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        const RegrasCadastro subGrupos(*descricaoCadastro("frmSGrPr"));
        // The group does not exist: the database refuses the row.
        const int antes = contar("SubGrupoProduto");
        // No group 999 exists, so the database refuses the row. The rule reports Falhou with the
        // write-error prefix and carries the database text in detalhe.
        const Resultado falha = subGrupos.gravar(0, subGrupo("Parafusos", 999), contextoDeTeste(nullptr, 7, PermissaoTela::Gravacao));
        QCOMPARE(falha.situacao, Situacao::Falhou);
        QVERIFY2(falha.mensagem.startsWith(QString::fromUtf16(kPrefixoErroGravacao)), qPrintable(falha.mensagem));
        QVERIFY(!falha.detalhe.isEmpty());
        QCOMPARE(contar("SubGrupoProduto"), antes);
    }

    void aFailedReadIsAFailureNotANothingFound()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // This is a copy of the catalog entry, so renaming its table to one that doesn't exist
        // leaves the catalog itself untouched.
        DescricaoCadastro semTabela = *descricaoCadastro("frmgprod");
        semTabela.tabela = QStringLiteral("TabelaQueNaoExiste");
        const RegrasCadastro regras(semTabela);
        std::optional<QVariantMap> lidos;
        // A failed read is Falhou, unlike the missing key above, which was Ok with an empty
        // result.
        QCOMPARE(regras.carregar(bancoAtual(), 1, lidos).situacao, Situacao::Falhou);
        const Resultado duplicidade = regras.verificarDuplicidade(bancoAtual(), {{"Descricao", "x"}}, 0);
        QCOMPARE(duplicidade.situacao, Situacao::Falhou);
        // The duplicate check fails the same way, and its message names the module the description
        // belongs to.
        QVERIFY(duplicidade.mensagem.contains(QStringLiteral("Módulo: frmgprod")));
    }
};

// Runs without a widget application, since the rules need no window.
QTEST_GUILESS_MAIN(TestRegrasCadastro)
#include "tst_regrascadastro.moc"
