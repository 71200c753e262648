// Groups, users and permissions without any window: what a group may do in a
// window and in a unit after the permission rules wrote it, the
// administrators' group, the last administrator, the working user who must
// not lock themself out, and passwords kept only as hashes.
#include "common/AccessFixture.h"
#include "support/SchemaFixture.h"

#include "admin/users/RegrasGrupo.h"
#include "admin/users/RegrasPermissao.h"
#include "admin/users/RegrasUsuario.h"
#include "common/access/AccessControl.h"
#include "common/lookups/UnitList.h"
#include "common/security/PasswordHash.h"
#include "common/session/ContextoOperacao.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"

#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::admin;
using namespace tarvelune::test;

// Registering both enums lets QTest::addColumn and QFETCH carry PermissaoTela and Situacao values
// in the data-driven rows below.
Q_DECLARE_METATYPE(tarvelune::PermissaoTela)
Q_DECLARE_METATYPE(tarvelune::Situacao)

namespace {

// Ids for the two test groups. Neither is 1, which every test here treats as the administrators'
// group.
constexpr qint64 kVendas = 5;
constexpr qint64 kEstoque = 6;
// Who is working: the party of the login and its group.
struct Quem {
    qint64 pessoa = 0;
    qint64 grupo = 0;
};
// Party 2 in group 1 is the administrator that most calls act as. The rows below also treat party
// 2 as a reserved user whose login and group may not change and who may not be deleted.
const Quem kAdministrador{2, 1};

// Any non-zero permissao gives write access to the window being used, and zero gives read only, so
// callers pass 1 or 0. The unit is fixed at 7, the same unit novaPessoa gives each new party and
// deletingGroups grants.
ContextoOperacao contexto(Database& db, const Quem& quem, int permissao)
{
    ContextoOperacao c;
    c.banco = &db;
    c.unidade = 7;
    c.usuario = quem.pessoa;
    c.grupoUsuario = quem.grupo;
    c.permissao = permissao != 0 ? PermissaoTela::Gravacao : PermissaoTela::Leitura;
    return c;
}

// Looks a window up by its form name. Callers check the id is positive before relying on the
// window existing.
qint64 telaId(Database& db, const QString& nomeForm)
{
    return gfNuloInteiro(db.scalar(SqlStatement("SELECT TelaID FROM Tela WHERE NomeForm = ?", {nomeForm})));
}

// A party that becomes a user.
bool novaPessoa(Database& db, qint64 id, const QString& nome)
{
    return executar(db,
                    QStringLiteral("INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome, CpfCnpj,"
                                   " UnidadeOperacionalID) VALUES (?, 1, 1, ?, '', 7)"),
                    {id, nome});
}

// Reads the stored password column as it is. Tests compare it before and after a save to prove a
// refused save left the hash untouched.
QString senhaGuardada(Database& db, qint64 pessoa)
{
    return gfNuloTexto(db.scalar(SqlStatement("SELECT SenhaSistema FROM PessoaUsuario WHERE PessoaID = ?", {pessoa})));
}

// Reads the group currently stored for a user, so results can be checked straight from the table.
qint64 grupoDe(Database& db, qint64 pessoa)
{
    return gfNuloInteiro(
        db.scalar(SqlStatement("SELECT GrupoUsuarioID FROM PessoaUsuario WHERE PessoaID = ?", {pessoa})));
}

} // namespace

// Each test opens its own schema database through the macro, so rows written in one test do not
// reach another.
class TestPermissoes : public QObject {
    Q_OBJECT

private slots:
    // consultarPermissao and carregarUnidades are called without a database. Resetting the session
    // before each test keeps one test's state out of the next.
    void init() { resetSessao(); }

    // Each row gives the access and write flags as written, the result expected from the save and
    // the permission the check should then find. "write implies read" shows that write alone still
    // yields Gravacao. The administrators' row is refused yet still finds Gravacao.
    void windowPermissionsAsWrittenAreWhatTheCheckFinds_data()
    {
        QTest::addColumn<qint64>("grupo");
        QTest::addColumn<bool>("acesso");
        QTest::addColumn<bool>("gravacao");
        QTest::addColumn<Situacao>("situacao");
        QTest::addColumn<PermissaoTela>("esperada");
        QTest::newRow("allowed") << kVendas << true << true << Situacao::Ok << PermissaoTela::Gravacao;
        QTest::newRow("read only") << kVendas << true << false << Situacao::Ok << PermissaoTela::Leitura;
        QTest::newRow("write implies read") << kVendas << false << true << Situacao::Ok << PermissaoTela::Gravacao;
        QTest::newRow("refused") << kVendas << false << false << Situacao::Ok << PermissaoTela::Negada;
        QTest::newRow("administrators take no permissions")
            << qint64(1) << false << false << Situacao::Recusado << PermissaoTela::Gravacao;
    }
    void windowPermissionsAsWrittenAreWhatTheCheckFinds()
    {
        QFETCH(qint64, grupo);
        QFETCH(bool, acesso);
        QFETCH(bool, gravacao);
        QFETCH(Situacao, situacao);
        QFETCH(PermissaoTela, esperada);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(adicionarGrupo(db.db(), kVendas, "Vendas"));
        const qint64 backup = telaId(db.db(), "frmBack");
        QVERIFY(backup > 0);
        // Whatever was there before is replaced, never added to.
        QVERIFY(permitirTela(db.db(), "frmBack", kVendas, !gravacao));

        // The administrator writes with write access, so only the group and the flags decide the
        // outcome.
        const Resultado r = gravarPermissaoTela(grupo, backup, acesso, gravacao, contexto(db.db(), kAdministrador, 1));
        QCOMPARE(r.situacao, situacao);

        // The name differs in case from NomeForm "frmBack", and the window is still expected to be
        // found.
        const ConsultaPermissao consulta = consultarPermissao("FRMBACK", grupo);
        QVERIFY(consulta.ok);
        QCOMPARE(consulta.permissao, esperada);
        // Group 1 is skipped here because its refused save leaves no row to inspect.
        if (grupo != 1) {
            const auto linhas = permissoesTelas(db.db(), grupo);
            const auto linha = std::find_if(linhas.cbegin(), linhas.cend(),
                                            [&](const PermissaoTelaLinha& l) { return l.telaId == backup; });
            QVERIFY(linha != linhas.cend());
            QCOMPARE(linha->descricao, QStringLiteral("Backup de Base de Dados"));
            // The listing must match the check: access is set for anything but Negada, and the
            // write flag only for Gravacao.
            QCOMPARE(linha->acesso, esperada != PermissaoTela::Negada);
            QCOMPARE(linha->gravacao, esperada == PermissaoTela::Gravacao);
            // A refused window leaves no row. Otherwise exactly one remains, which confirms the
            // earlier seed was replaced rather than duplicated.
            QCOMPARE(gfNuloInteiro(db.db().scalar(SqlStatement(
                         "SELECT COUNT(*) FROM Tela_GrupoUsuario WHERE GrupoUsuarioID = ? AND TelaID = ?",
                         {grupo, backup}))),
                     esperada == PermissaoTela::Negada ? 0 : 1);
        }
    }

    // The session works in kVendas and edits kVendas's permission on the group window. Anything
    // short of keeping write is refused. A session in another group may remove the right entirely.
    void aGroupCannotTakeFromItselfTheRightToChangeGroups_data()
    {
        QTest::addColumn<bool>("acesso");
        QTest::addColumn<bool>("gravacao");
        QTest::addColumn<qint64>("grupoDaSessao");
        QTest::addColumn<Situacao>("situacao");
        QTest::newRow("own group, read only") << true << false << kVendas << Situacao::Recusado;
        QTest::newRow("own group, refused") << false << false << kVendas << Situacao::Recusado;
        QTest::newRow("own group, keeps writing") << true << true << kVendas << Situacao::Ok;
        QTest::newRow("another group") << false << false << kEstoque << Situacao::Ok;
    }
    void aGroupCannotTakeFromItselfTheRightToChangeGroups()
    {
        QFETCH(bool, acesso);
        QFETCH(bool, gravacao);
        QFETCH(qint64, grupoDaSessao);
        QFETCH(Situacao, situacao);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(adicionarGrupo(db.db(), kVendas, "Vendas"));
        QVERIFY(adicionarGrupo(db.db(), kEstoque, "Estoque"));
        QVERIFY(permitirTela(db.db(), "frmGUsua", kVendas, true));

        // Party 30 acts with write access, so only the session's group separates the rows.
        const Resultado r = gravarPermissaoTela(kVendas, telaId(db.db(), "frmGUsua"), acesso, gravacao, contexto(db.db(), Quem{30, grupoDaSessao}, 1));
        QCOMPARE(r.situacao, situacao);
        // A refusal points at the write checkbox. The seeded write permission must still be found
        // afterwards.
        if (situacao != Situacao::Ok) {
            QCOMPARE(r.campo, QStringLiteral("chkGravacao"));
            QCOMPARE(consultarPermissao("frmGUsua", kVendas).permissao, PermissaoTela::Gravacao);
        }
    }

    // Passing 0 gives only read access on the window, so both the window save and the unit save
    // return SemPermissao.
    void aReadOnlyEditorWritesNothing()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(adicionarGrupo(db.db(), kVendas, "Vendas"));
        const Resultado tela =
            gravarPermissaoTela(kVendas, telaId(db.db(), "frmBack"), true, true, contexto(db.db(), kAdministrador, 0));
        QCOMPARE(tela.situacao, Situacao::SemPermissao);
        QCOMPARE(tela.mensagem, QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
        QCOMPARE(gravarPermissaoUnidade(kVendas, 7, true, true, contexto(db.db(), kAdministrador, 0)).situacao, Situacao::SemPermissao);
        // Both permission tables stay empty, proving the refusal happened before anything was
        // written.
        QCOMPARE(gfNuloInteiro(db.db().scalar("SELECT COUNT(*) FROM Tela_GrupoUsuario")), 0);
        QCOMPARE(gfNuloInteiro(db.db().scalar("SELECT COUNT(*) FROM Unidade_GrupoUsuario")), 0);
    }

    // Units as the main window's unit list then offers them.
    void unitPermissions()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(adicionarGrupo(db.db(), kVendas, "Vendas"));
        // The negative ids only distinguish the two test units. Both are granted below.
        QVERIFY(adicionarUnidade(db.db(), -2, "Filial Norte", "22222222000122"));
        QVERIFY(adicionarUnidade(db.db(), -3, "Filial Sul", "33333333000133"));

        // Refused: no unit at all.
        QVERIFY(carregarUnidades(kVendas).unidades.isEmpty());

        // The first unit granted becomes the default even when not asked.
        QVERIFY(gravarPermissaoUnidade(kVendas, -3, true, false, contexto(db.db(), kAdministrador, 1)).ok());
        // A second one, not default: allowed, the first stays default.
        QVERIFY(gravarPermissaoUnidade(kVendas, -2, true, false, contexto(db.db(), kAdministrador, 1)).ok());
        // selecionada indexes the default unit within the list. Here it must point at -3, the
        // first unit granted.
        ListaUnidades lista = carregarUnidades(kVendas);
        QCOMPARE(lista.unidades.size(), 2);
        QCOMPARE(lista.unidades.at(lista.selecionada).pessoaId, qint64(-3));

        // Collects the units marked as default for kVendas, read straight from the permission
        // rows.
        auto padroes = [&db] {
            QList<qint64> ids;
            for (const PermissaoUnidadeLinha& l : permissoesUnidades(db.db(), kVendas))
                if (l.padrao)
                    ids << l.unidadeId;
            return ids;
        };
        QCOMPARE(padroes(), QList<qint64>{-3});

        // The default unit cannot lose its access...
        const Resultado semAcesso = gravarPermissaoUnidade(kVendas, -3, false, false, contexto(db.db(), kAdministrador, 1));
        QCOMPARE(semAcesso.situacao, Situacao::Recusado);
        // The refusal carries the shared default-unit message, and both units stay listed.
        QCOMPARE(semAcesso.mensagem, mensagemUnidadePadrao());
        QCOMPARE(carregarUnidades(kVendas).unidades.size(), 2);

        // ...until another becomes the default, which clears the mark on the others.
        QVERIFY(gravarPermissaoUnidade(kVendas, -2, true, true, contexto(db.db(), kAdministrador, 1)).ok());
        QCOMPARE(padroes(), QList<qint64>{-2});
        QVERIFY(gravarPermissaoUnidade(kVendas, -3, false, false, contexto(db.db(), kAdministrador, 1)).ok());
        lista = carregarUnidades(kVendas);
        QCOMPARE(lista.unidades.size(), 1);
        QCOMPARE(lista.unidades.constFirst().pessoaId, qint64(-2));

        // The administrators see every unit and take no unit permissions.
        QCOMPARE(gravarPermissaoUnidade(1, -2, true, true, contexto(db.db(), kAdministrador, 1)).situacao, Situacao::Recusado);
        // The administrators' group sees three units: the two added here plus one the schema
        // already holds.
        QCOMPARE(carregarUnidades(1).unidades.size(), 3);
    }

    void passwordsAreStoredAsHashesOnly()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(adicionarGrupo(db.db(), kVendas, "Vendas"));
        QVERIFY(novaPessoa(db.db(), 30, "Joana"));

        // The fields are party, group, login, password and experience level. The login is padded
        // with spaces, and the password is empty on purpose.
        DadosUsuario joana{30, kVendas, "  joana ", "", NivelExperiencia::Iniciante};
        const Resultado semSenha = gravarUsuario(joana, contexto(db.db(), kAdministrador, 1));
        // Creating a user with no password is refused on the password field, and no user row is
        // written.
        QCOMPARE(semSenha.situacao, Situacao::Recusado);
        QCOMPARE(semSenha.campo, QStringLiteral("txtSenha"));
        QVERIFY(!lerUsuario(db.db(), 30));

        // The surrounding spaces are dropped before hashing, since verification succeeds with the
        // bare "Segredo-123".
        joana.senha = " Segredo-123 ";
        QVERIFY(gravarUsuario(joana, contexto(db.db(), kAdministrador, 1)).ok());
        const QString hash = senhaGuardada(db.db(), 30);
        QVERIFY(isPasswordHash(hash));
        QVERIFY(!hash.contains("Segredo"));
        QVERIFY(verifyPassword("Segredo-123", hash));
        const auto lida = lerUsuario(db.db(), 30);
        QVERIFY(lida);
        // The login was stored trimmed, and reading the user also returns its group's description.
        QCOMPARE(lida->login, QStringLiteral("joana"));
        QCOMPARE(lida->grupoDescricao, QStringLiteral("Vendas"));
        QVERIFY(lida->temSenha);
        // Saving a user adds one ClassePessoa row with id 5 for the party.
        QCOMPARE(gfNuloInteiro(db.db().scalar(
                     "SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = 30 AND ClassePessoaID = 5")),
                 1);
        // A beginner is flagged to see the experience window (1). The expert save below clears the
        // flag to 0.
        QCOMPARE(gfNuloInteiro(db.db().scalar(
                     "SELECT ApresentarConfiguracaoNivelExperiencia FROM PessoaUsuario WHERE PessoaID = 30")),
                 1);

        // Saved again without a password: the stored hash stays; as an expert the
        // experience window no longer opens; the role is not written twice.
        joana.senha.clear();
        joana.nivel = NivelExperiencia::Experiente;
        QVERIFY(gravarUsuario(joana, contexto(db.db(), kAdministrador, 1)).ok());
        QCOMPARE(senhaGuardada(db.db(), 30), hash);
        QCOMPARE(gfNuloInteiro(db.db().scalar(
                     "SELECT ApresentarConfiguracaoNivelExperiencia FROM PessoaUsuario WHERE PessoaID = 30")),
                 0);
        // The second save leaves the count at one, so the class row is not duplicated.
        QCOMPARE(gfNuloInteiro(db.db().scalar(
                     "SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = 30 AND ClassePessoaID = 5")),
                 1);

        // A new password replaces it with a fresh salt.
        // A password shorter than the creation's minimum is refused on its field.
        joana.senha = "curta";
        // "curta" has five characters and is refused, while the seven of "senha-x" pass in other
        // tests.
        const Resultado curta = gravarUsuario(joana, contexto(db.db(), kAdministrador, 1));
        QCOMPARE(curta.situacao, Situacao::Recusado);
        QCOMPARE(curta.campo, QStringLiteral("txtSenha"));
        joana.senha = "outra senha";
        QVERIFY(gravarUsuario(joana, contexto(db.db(), kAdministrador, 1)).ok());
        // After the new password is saved, only it verifies, and the old one no longer matches.
        QVERIFY(verifyPassword("outra senha", senhaGuardada(db.db(), 30)));
        QVERIFY(!verifyPassword("Segredo-123", senhaGuardada(db.db(), 30)));
    }

    // Sessions act as party 2 or 31, both in group 1, or as party 31 claiming kVendas. Each row
    // names the expected result and the field an error points at. "ADMIN" collides with party 2's
    // "admin", so login comparison ignores case.
    void usersWhoMustStayAsTheyAre_data()
    {
        QTest::addColumn<qint64>("pessoa");
        QTest::addColumn<qint64>("grupo");
        QTest::addColumn<QString>("login");
        QTest::addColumn<qint64>("pessoaDaSessao");
        QTest::addColumn<qint64>("grupoDaSessao");
        QTest::addColumn<Situacao>("situacao");
        QTest::addColumn<QString>("campo");
        QTest::newRow("login taken") << qint64(31) << kVendas << "ADMIN" << qint64(2) << qint64(1) << Situacao::Duplicado
                                     << "txtLogin";
        QTest::newRow("reserved party 1") << qint64(1) << kVendas << "um" << qint64(2) << qint64(1) << Situacao::Recusado
                                          << "cmbDescricao";
        QTest::newRow("party 2 keeps its login") << qint64(2) << qint64(1) << "outro" << qint64(31) << qint64(1)
                                                 << Situacao::Recusado << "txtLogin";
        QTest::newRow("party 2 keeps its group") << qint64(2) << kVendas << "admin" << qint64(31) << qint64(1)
                                                 << Situacao::Recusado << "txtLogin";
        QTest::newRow("party 2 changes its password") << qint64(2) << qint64(1) << "admin" << qint64(31) << qint64(1)
                                                      << Situacao::Ok << "";
        QTest::newRow("own group kept") << qint64(31) << kVendas << "rui" << qint64(31) << qint64(1) << Situacao::Recusado
                                        << "cmbGrupo";
        QTest::newRow("another user's group changes") << qint64(31) << kVendas << "rui" << qint64(2) << qint64(1) << Situacao::Ok
                                                      << "";
        QTest::newRow("a non-administrator makes an administrator")
            << qint64(32) << qint64(1) << "ana" << qint64(31) << kVendas << Situacao::Recusado << "cmbGrupo";
        QTest::newRow("a non-administrator changes an administrator's password")
            << qint64(2) << qint64(1) << "admin" << qint64(31) << kVendas << Situacao::Recusado << "cmbGrupo";
        QTest::newRow("a non-administrator makes a user of another group")
            << qint64(32) << kVendas << "ana" << qint64(31) << kVendas << Situacao::Ok << "";
    }
    void usersWhoMustStayAsTheyAre()
    {
        QFETCH(qint64, pessoa);
        QFETCH(qint64, grupo);
        QFETCH(QString, login);
        QFETCH(qint64, pessoaDaSessao);
        QFETCH(qint64, grupoDaSessao);
        QFETCH(Situacao, situacao);
        QFETCH(QString, campo);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(adicionarGrupo(db.db(), kVendas, "Vendas"));
        QVERIFY(novaPessoa(db.db(), 31, "Rui"));
        QVERIFY(novaPessoa(db.db(), 32, "Ana"));
        // Party 31 becomes an administrator with a password. This gives the rows a second
        // administrator and a real session user.
        QVERIFY(gravarUsuario({31, 1, "rui", "senha-x", NivelExperiencia::Experiente}, contexto(db.db(), kAdministrador, 1)).ok());
        // Captured before the attempt so a refused save can be shown to keep the stored value.
        const QString antes = senhaGuardada(db.db(), pessoa);

        const Resultado r =
            gravarUsuario({pessoa, grupo, login, "senha-nova", NivelExperiencia::Experiente}, contexto(db.db(), Quem{pessoaDaSessao, grupoDaSessao}, 1));
        QCOMPARE(r.situacao, situacao);
        // Successful rows expect an empty field name.
        QCOMPARE(r.campo, campo);
        if (situacao == Situacao::Duplicado)
            QCOMPARE(r.mensagem, mensagemLoginExiste());
        if (situacao != Situacao::Ok) {
            QVERIFY(!r.mensagem.isEmpty());
            // A refusal always carries a message and leaves the password column as it was.
            QCOMPARE(senhaGuardada(db.db(), pessoa), antes);
        } else {
            // On success both the group and the new password were written.
            QCOMPARE(grupoDe(db.db(), pessoa), grupo);
            QVERIFY(verifyPassword("senha-nova", senhaGuardada(db.db(), pessoa)));
        }
    }

    // A database brought from elsewhere where party 2 left the administrators:
    // the one administrator left can be neither demoted nor deleted.
    void theLastAdministratorIsKept()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(adicionarGrupo(db.db(), kVendas, "Vendas"));
        QVERIFY(novaPessoa(db.db(), 31, "Rui"));
        QVERIFY(novaPessoa(db.db(), 32, "Ana"));
        QVERIFY(gravarUsuario({31, 1, "rui", "senha-x", NivelExperiencia::Experiente}, contexto(db.db(), kAdministrador, 1)).ok());
        QVERIFY(gravarUsuario({32, 1, "ana", "senha-x", NivelExperiencia::Experiente}, contexto(db.db(), kAdministrador, 1)).ok());
        // Moves party 2 into group 5 (kVendas) directly in SQL, bypassing the rules. This leaves
        // parties 31 and 32 as the only administrators.
        QVERIFY(executar(db.db(), "UPDATE PessoaUsuario SET GrupoUsuarioID = 5 WHERE PessoaID = 2"));
        QCOMPARE(contarAdministradores(db.db()), qint64(2));

        // Two administrators: one may go.
        QVERIFY(excluirUsuario(32, contexto(db.db(), Quem{31, 1}, 1)).ok());
        QVERIFY(!lerUsuario(db.db(), 32));
        // Deleting a user also removes its ClassePessoa row with id 5.
        QCOMPARE(gfNuloInteiro(db.db().scalar("SELECT COUNT(*) FROM Pessoa_ClassePessoa WHERE PessoaID = 32"
                                              " AND ClassePessoaID = 5")),
                 0);

        // One left: kept, whoever asks.
        const Quem outro{40, 1};
        // Moving the last administrator out of group 1 is refused, and so is deleting it.
        QCOMPARE(gravarUsuario({31, kVendas, "rui", "", NivelExperiencia::Experiente}, contexto(db.db(), outro, 1)).situacao, Situacao::Recusado);
        QCOMPARE(excluirUsuario(31, contexto(db.db(), outro, 1)).situacao, Situacao::Recusado);
        QCOMPARE(grupoDe(db.db(), 31), qint64(1));
        // Saving it unchanged in its group is fine.
        QVERIFY(gravarUsuario({31, 1, "rui", "", NivelExperiencia::Iniciante}, contexto(db.db(), outro, 1)).ok());
    }

    // Rows cover deleting another user, oneself, reserved party 2, and trying with read-only
    // access (SemPermissao).
    void deletingUsers_data()
    {
        QTest::addColumn<qint64>("pessoa");
        QTest::addColumn<qint64>("pessoaDaSessao");
        QTest::addColumn<int>("permissao");
        QTest::addColumn<Situacao>("situacao");
        QTest::newRow("another user") << qint64(31) << qint64(2) << 1 << Situacao::Ok;
        QTest::newRow("oneself") << qint64(31) << qint64(31) << 1 << Situacao::Recusado;
        QTest::newRow("reserved party 2") << qint64(2) << qint64(31) << 1 << Situacao::Recusado;
        QTest::newRow("read only") << qint64(31) << qint64(2) << 0 << Situacao::SemPermissao;
    }
    void deletingUsers()
    {
        QFETCH(qint64, pessoa);
        QFETCH(qint64, pessoaDaSessao);
        QFETCH(int, permissao);
        QFETCH(Situacao, situacao);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(novaPessoa(db.db(), 31, "Rui"));
        QVERIFY(gravarUsuario({31, 1, "rui", "senha-x", NivelExperiencia::Experiente}, contexto(db.db(), kAdministrador, 1)).ok());
        QCOMPARE(excluirUsuario(pessoa, contexto(db.db(), Quem{pessoaDaSessao, 1}, permissao)).situacao, situacao);
        // The user survives every refusal. Party 2 already exists as a user in the schema, so it
        // is still read.
        QCOMPARE(lerUsuario(db.db(), pessoa).has_value(), situacao != Situacao::Ok);
    }

    // The session acts as party 2 in the given group. Rows cover a group with users, the session's
    // own group and the administrators' group.
    void deletingGroups_data()
    {
        QTest::addColumn<qint64>("grupo");
        QTest::addColumn<bool>("comUsuario");
        QTest::addColumn<qint64>("grupoDaSessao");
        QTest::addColumn<Situacao>("situacao");
        QTest::newRow("empty group") << kVendas << false << qint64(1) << Situacao::Ok;
        QTest::newRow("group with users") << kVendas << true << qint64(1) << Situacao::Recusado;
        QTest::newRow("own group") << kVendas << false << kVendas << Situacao::Recusado;
        QTest::newRow("administrators") << qint64(1) << false << kVendas << Situacao::Recusado;
    }
    void deletingGroups()
    {
        QFETCH(qint64, grupo);
        QFETCH(bool, comUsuario);
        QFETCH(qint64, grupoDaSessao);
        QFETCH(Situacao, situacao);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(adicionarGrupo(db.db(), kVendas, "Vendas"));
        // A window permission and a unit permission are seeded so the counts below can show
        // whether deleting the group removed them as well.
        QVERIFY(permitirTela(db.db(), "frmBack", kVendas, true));
        QVERIFY(permitirUnidade(db.db(), 7, kVendas, true));
        if (comUsuario) {
            QVERIFY(novaPessoa(db.db(), 31, "Rui"));
            QVERIFY(gravarUsuario({31, kVendas, "rui", "senha-x", NivelExperiencia::Experiente}, contexto(db.db(), kAdministrador, 1)).ok());
        }
        const Resultado r = excluirGrupo(grupo, contexto(db.db(), Quem{2, grupoDaSessao}, 1));
        QCOMPARE(r.situacao, situacao);
        const auto contar = [&db](const char* tabela) {
            return gfNuloInteiro(db.db().scalar(
                SqlStatement(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE GrupoUsuarioID = ?").arg(tabela), {kVendas})));
        };
        // A successful delete removes the group and both permission rows. Any refusal leaves one
        // of each.
        const qint64 restantes = situacao == Situacao::Ok ? 0 : 1;
        QCOMPARE(contar("GrupoUsuario"), restantes);
        QCOMPARE(contar("Tela_GrupoUsuario"), restantes);
        QCOMPARE(contar("Unidade_GrupoUsuario"), restantes);
        // The administrators' group remains in every row, including the one that tries to delete
        // it.
        QCOMPARE(gfNuloInteiro(db.db().scalar("SELECT COUNT(*) FROM GrupoUsuario WHERE GrupoUsuarioID = 1")), 1);
    }
};

// QTEST_MAIN supplies main for this class. The moc include is needed because a Q_OBJECT class is
// declared in the .cpp.
QTEST_MAIN(TestPermissoes)
#include "tst_permissoes.moc"
