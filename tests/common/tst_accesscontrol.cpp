/*
 * Tests the window permission check against a schema database. Group grants are written with the
 * fixture helpers. consultarPermissao is asked for a group's level on a window name, and
 * gfVerificarAcesso either stores that level on the window and its field or closes the window with
 * a message. Writes made through executarGravacao are refused for a read-only level. Each test
 * opens its own database and records message boxes through ScriptedDialogs, while init and cleanup
 * reset the session, the registry entry and every top-level widget so no test sees another's
 * windows. The registry tests show the check running again each time a controlled window becomes
 * active.
 */
#include "common/AccessFixture.h"
#include "common/access/AccessControl.h"
#include "common/messages/MostrarResultado.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/WindowRegistry.h"
#include "platform/ui/ScriptedDialogs.h"
#include "support/SchemaFixture.h"

#include <QLineEdit>
#include <QPointer>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::test;

// Registers PermissaoTela with the meta-type system, which QTest::addColumn<PermissaoTela> and
// QFETCH need for the expected column of the permission table.
Q_DECLARE_METATYPE(tarvelune::PermissaoTela)

namespace {

// The grant a test inserts before the check. Nenhuma inserts no row, Leitura inserts
// GravacaoExclusao 0 and Gravacao inserts 1. Data rows carry it as an int and cast it back.
enum class Concessao { Nenhuma, Leitura, Gravacao };

// A brand register as far as permissions go: its name, its caption, a field.
QWidget* novaTelaDeMarcas()
{
    auto* window = new QWidget;
    // The object name is the form name the check looks up in Tela. The caption is the one quoted
    // in the refusal text "Acesso não permitido à tela Marcas.".
    window->setObjectName(QStringLiteral("frmmarca"));
    window->setWindowTitle(QStringLiteral("Marcas"));
    // A child control lets the tests confirm that the permission is also written on the window's
    // children, not only on the window.
    auto* field = new QLineEdit(window);
    field->setObjectName(QStringLiteral("txtDescricao"));
    return window;
}

// Counts brand rows so a refused save or delete can be shown to have left the table as it was.
qint64 marcas(Database& db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Marca")).toLongLong();
}

} // namespace

class TestAccessControl : public QObject {
    Q_OBJECT

    static bool conceder(Database& db, qint64 grupo, const QString& tela, Concessao concessao)
    {
        // No grant means no row at all, so the group ends up with nothing for the window.
        // Returning true keeps the caller's QVERIFY passing.
        if (concessao == Concessao::Nenhuma)
            return true;
        return permitirTela(db, tela, grupo, concessao == Concessao::Gravacao);
    }

private slots:
    void init()
    {
        // Every test starts from a fresh session. The user name becomes the title of the refusal
        // message and the company name the title of the error messages.
        resetSessao();
        sessao().nomeUsuario = QStringLiteral("MARIA");
        sessao().nomeEmpresa = QStringLiteral("Empresa de Teste Ltda");
    }

    void cleanup()
    {
        // Drops the frmmarca entry the registry tests add, so a later add starts from an empty
        // registry.
        WindowRegistry::instance().remove(QStringLiteral("frmmarca"));
        // Iterates over a copy of the list, so deleting each window does not disturb the loop.
        // This also removes windows the registry opened but a test never deleted.
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows)
            delete window;
    }

    void permissionOfAGroupOnAWindow_data()
    {
        QTest::addColumn<qint64>("grupo");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("concessao");
        QTest::addColumn<PermissaoTela>("esperada");

        const auto nenhuma = int(Concessao::Nenhuma);
        const auto leitura = int(Concessao::Leitura);
        const auto gravacao = int(Concessao::Gravacao);
        // Group 1 gets Gravacao with no grant row, even for a form that has no Tela row.
        QTest::newRow("administrators, any window") << qint64(1) << "frmmarca" << nenhuma << PermissaoTela::Gravacao;
        QTest::newRow("administrators, a window without a Tela row")
            << qint64(1) << "frmSemCadastro" << nenhuma << PermissaoTela::Gravacao;
        QTest::newRow("no row for the group") << qint64(2) << "frmmarca" << nenhuma << PermissaoTela::Negada;
        QTest::newRow("read only") << qint64(2) << "frmmarca" << leitura << PermissaoTela::Leitura;
        QTest::newRow("read and write") << qint64(2) << "frmmarca" << gravacao << PermissaoTela::Gravacao;
        // Lookups ignore letter case and surrounding blanks. " frmMarca " with a read grant still
        // resolves to Leitura.
        QTest::newRow("name in another case") << qint64(2) << "FRMMARCA" << gravacao << PermissaoTela::Gravacao;
        QTest::newRow("name with blanks and mixed case") << qint64(2) << " frmMarca " << leitura << PermissaoTela::Leitura;
        // frmSemCadastro has no Tela row, so the grant's INSERT ... SELECT inserts nothing and a
        // non-administrator group is denied.
        QTest::newRow("a window without a Tela row") << qint64(2) << "frmSemCadastro" << gravacao
                                                     << PermissaoTela::Negada;
        // Group 3 exists but holds no grant, while group 2 holds write access to the same window.
        QTest::newRow("only another group holds it") << qint64(3) << "frmmarca" << gravacao << PermissaoTela::Negada;
    }
    void permissionOfAGroupOnAWindow()
    {
        QFETCH(qint64, grupo);
        QFETCH(QString, nome);
        QFETCH(int, concessao);
        QFETCH(PermissaoTela, esperada);

        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(adicionarGrupo(db.db(), 2, QStringLiteral("Vendas")));
        QVERIFY(adicionarGrupo(db.db(), 3, QStringLiteral("Compras")));
        // The grant goes to group 2, stored under the name as the table lists it.
        QVERIFY(conceder(db.db(), 2, QStringLiteral("frmmarca"), Concessao(concessao)));
        // This call succeeds even though it inserts zero rows, because no Tela row matches
        // frmSemCadastro.
        QVERIFY(conceder(db.db(), 2, QStringLiteral("frmSemCadastro"), Concessao(concessao)));

        const ConsultaPermissao consulta = consultarPermissao(nome, grupo);
        // ok is checked before the level so a failing query reports its error text instead of a
        // confusing mismatch.
        QVERIFY2(consulta.ok, qPrintable(consulta.erro));
        QCOMPARE(consulta.permissao, esperada);
    }

    void theCheckSetsTheFlagOrClosesTheWindow_data()
    {
        QTest::addColumn<qint64>("grupo");
        QTest::addColumn<int>("concessao");
        // The int stored on the window: 1 for write and 0 otherwise. Read-only and refused both
        // give 0 and differ only in whether the window stays visible.
        QTest::addColumn<int>("permissao");
        QTest::addColumn<bool>("recusada");

        QTest::newRow("administrators") << qint64(1) << int(Concessao::Nenhuma) << 1 << false;
        QTest::newRow("write") << qint64(2) << int(Concessao::Gravacao) << 1 << false;
        QTest::newRow("read only") << qint64(2) << int(Concessao::Leitura) << 0 << false;
        QTest::newRow("not allowed") << qint64(2) << int(Concessao::Nenhuma) << 0 << true;
    }
    void theCheckSetsTheFlagOrClosesTheWindow()
    {
        QFETCH(qint64, grupo);
        QFETCH(int, concessao);
        QFETCH(int, permissao);
        QFETCH(bool, recusada);

        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(adicionarGrupo(db.db(), 2, QStringLiteral("Vendas")));
        QVERIFY(conceder(db.db(), 2, QStringLiteral("frmmarca"), Concessao(concessao)));
        sessao().grupoUsuarioId = grupo;
        ScriptedDialogs dialogs;

        QWidget* window = novaTelaDeMarcas();
        window->show();
        QCOMPARE(permissaoDe(window), 0); // nothing is written before the check has run
        // The call returns true even when access is refused. Only a failing lookup makes it return
        // false.
        QVERIFY(gfVerificarAcesso(window));
        QCOMPARE(permissaoDe(window), permissao);
        QCOMPARE(permissaoDe(window->findChild<QLineEdit*>()), permissao);
        QCOMPARE(window->isVisible(), !recusada);
        if (recusada) {
            QCOMPARE(dialogs.shown().size(), 1);
            // A refusal is an information message built from the window caption and titled with
            // the session's user name.
            QCOMPARE(dialogs.shown().at(0).text, QStringLiteral("Acesso não permitido à tela Marcas."));
            QCOMPARE(dialogs.shown().at(0).icon, DialogIcon::Information);
            QCOMPARE(dialogs.shown().at(0).title, QStringLiteral("MARIA"));
        } else {
            QVERIFY(dialogs.shown().isEmpty());
        }
        delete window;
    }

    void aReadOnlyGroupWritesNothing_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<qint64>("marcasDepois");

        // Save, change and delete are all refused for a read-only group. Only the delete row
        // expects the Exclusão wording.
        QTest::newRow("save") << "INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID) VALUES (2, 'Nova', 7)"
                              << "Gravação de Registros não permitida para este Grupo de Usuários" << qint64(1);
        QTest::newRow("change") << "UPDATE Marca SET Descricao = 'Outra' WHERE MarcaID = 1"
                                << "Gravação de Registros não permitida para este Grupo de Usuários" << qint64(1);
        QTest::newRow("delete") << "DELETE FROM Marca WHERE MarcaID = 1"
                                << "Exclusão de Registros não permitida para este Grupo de Usuários" << qint64(1);
    }
    void aReadOnlyGroupWritesNothing()
    {
        QFETCH(QString, statement);
        QFETCH(QString, mensagem);
        QFETCH(qint64, marcasDepois);

        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(adicionarGrupo(db.db(), 2, QStringLiteral("Consulta")));
        QVERIFY(permitirTela(db.db(), QStringLiteral("frmmarca"), 2, false));
        // Brand 1 already exists so the change and delete rows have a row to act on. After each
        // statement the count stays 1 and the description stays 'Antiga'.
        QVERIFY(executar(db.db(), QStringLiteral("INSERT INTO Marca (MarcaID, Descricao, UnidadeOperacionalID)"
                                                 " VALUES (1, 'Antiga', 7)")));
        sessao().grupoUsuarioId = 2;
        ScriptedDialogs dialogs;

        QWidget* window = novaTelaDeMarcas();
        QVERIFY(gfVerificarAcesso(window));
        const SqlStatement gravacao(statement);
        // The level is read from the field, not the window, and handed to the session context.
        // mostrarGravacao returns false for the refused result, and ehExclusao selects the
        // deletion wording.
        QVERIFY(!mostrarGravacao(executarGravacao(gravacao, contextoDaSessao(permissaoDe(window->findChild<QLineEdit*>()))), nullptr,
                                 nullptr, ehExclusao(gravacao)));
        QCOMPARE(dialogs.texts(), QStringList{mensagem});
        QCOMPARE(dialogs.shown().at(0).icon, DialogIcon::Error);
        // Errors from the save path are titled with the company name set in init.
        QCOMPARE(dialogs.shown().at(0).title, QStringLiteral("Empresa de Teste Ltda"));
        QCOMPARE(marcas(db.db()), marcasDepois);
        QCOMPARE(db.db().scalar(QStringLiteral("SELECT Descricao FROM Marca WHERE MarcaID = 1")).toString(),
                 QStringLiteral("Antiga"));
        delete window;
    }

    void aWritingGroupWrites()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(adicionarGrupo(db.db(), 2, QStringLiteral("Cadastro")));
        QVERIFY(permitirTela(db.db(), QStringLiteral("frmmarca"), 2, true));
        sessao().grupoUsuarioId = 2;
        ScriptedDialogs dialogs;

        QWidget* window = novaTelaDeMarcas();
        QVERIFY(gfVerificarAcesso(window));
        // Write access read from the window (1) lets the insert through with no message, leaving
        // exactly one brand row.
        QVERIFY(executarGravacao(SqlStatement(QStringLiteral("INSERT INTO Marca (MarcaID, Descricao,"
                                                             " UnidadeOperacionalID) VALUES (?, ?, 7)"),
                                              {1, QStringLiteral("Nova")}),
                                 contextoDaSessao(permissaoDe(window)))
                    .ok());
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(marcas(db.db()), qint64(1));
        delete window;
    }

    void aFailingCheckReportsTheErrorAndGrantsNothing()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // Dropping the grant table makes the permission lookup fail, turning the check into its
        // error path.
        QVERIFY(executar(db.db(), QStringLiteral("DROP TABLE Tela_GrupoUsuario")));
        sessao().grupoUsuarioId = 2;
        ScriptedDialogs dialogs;

        QWidget* window = novaTelaDeMarcas();
        window->show();
        // On failure nothing is stored on the window and it stays open. The single error dialog
        // names the function and module, separated by a carriage return.
        QVERIFY(!gfVerificarAcesso(window));
        QCOMPARE(permissaoDe(window), 0);
        QVERIFY(window->isVisible());
        QCOMPARE(dialogs.shown().size(), 1);
        const QString text = dialogs.shown().at(0).text;
        QVERIFY2(text.startsWith(QStringLiteral("Informe esta mensagem de erro para a Zelvarin: ")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Função: gfVerificarAcesso\rMódulo: Padrao")), qPrintable(text));
        QCOMPARE(dialogs.shown().at(0).icon, DialogIcon::Error);
        delete window;
    }

    void theRegistryChecksAControlledWindowEachTimeItBecomesActive()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(adicionarGrupo(db.db(), 2, QStringLiteral("Vendas")));
        QVERIFY(permitirTela(db.db(), QStringLiteral("frmmarca"), 2, true));
        sessao().grupoUsuarioId = 2;
        ScriptedDialogs dialogs;
        WindowRegistry::instance().add(QStringLiteral("frmmarca"), [] { return novaTelaDeMarcas(); });
        // An entry added without an access argument is controlled by default, in contrast to the
        // Acesso::Livre entry below.
        QVERIFY(WindowRegistry::instance().isControlled(QStringLiteral("frmmarca")));

        QPointer<QWidget> window = WindowRegistry::instance().open(QStringLiteral("frmmarca"));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The check runs when the window becomes active, so the value is polled until it appears.
        QTRY_COMPARE(permissaoDe(window), 1);

        // The administrator takes the permission away; it applies the next
        // time the window comes to the front.
        QVERIFY(executar(db.db(), QStringLiteral("DELETE FROM Tela_GrupoUsuario")));
        // Another window must take activation first. Only then does bringing frmmarca back count
        // as a new activation that reruns the check against the emptied grant table.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Deleting the grant alone shows nothing. The refusal waits for the next activation.
        QVERIFY(dialogs.shown().isEmpty());
        window->activateWindow();
        // The QPointer may already be null by now, because the window can be deleted as soon as it
        // closes.
        QTRY_VERIFY(!window || !window->isVisible());
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Acesso não permitido à tela Marcas.")});
        QTRY_VERIFY(!window); // closed windows opened by name are deleted
    }

    void aWindowRegisteredAsFreeRunsNoCheck()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        sessao().grupoUsuarioId = 2;
        ScriptedDialogs dialogs;
        WindowRegistry::instance().add(QStringLiteral("frmmarca"), [] { return novaTelaDeMarcas(); }, Acesso::Livre);
        QVERIFY(!WindowRegistry::instance().isControlled(QStringLiteral("frmmarca")));

        QPointer<QWidget> window = WindowRegistry::instance().open(QStringLiteral("frmmarca"));
        QVERIFY(QTest::qWaitForWindowActive(window));
        QVERIFY(window->isVisible());
        QVERIFY(dialogs.shown().isEmpty());
        // A free window never gets the permission property at all. Elsewhere an unchecked window
        // still reads 0 through permissaoDe.
        QVERIFY(!window->property(kPropriedadePermissao).isValid());
    }

    void aModalWindowReturnsWhenItCloses()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        sessao().grupoUsuarioId = 2; // no grant: the check closes it as soon as it is active
        ScriptedDialogs dialogs;
        WindowRegistry::instance().add(QStringLiteral("frmmarca"), [] {
            auto* dialog = new QDialog;
            dialog->setObjectName(QStringLiteral("frmmarca"));
            return dialog;
        });
        // The QDialog has no title of its own, so the caption given in AberturaJanela is the one
        // the refusal message quotes.
        QWidget* returned = WindowRegistry::instance().open(QStringLiteral("frmmarca"),
                                                            AberturaJanela{true, QStringLiteral("Marcas")});
        QVERIFY(!returned); // closed and deleted before open() returned
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Acesso não permitido à tela Marcas.")});
    }
};

// QTEST_MAIN creates a QApplication, which the widgets and window activation in these tests need.
QTEST_MAIN(TestAccessControl)
#include "tst_accesscontrol.moc"
