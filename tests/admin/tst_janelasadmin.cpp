// The administration windows driven as a user drives them: groups and their
// permissions, users, the backup, the company parameters and the about window.
#include "common/AccessFixture.h"
#include "registers/RegistersFixture.h"
#include "support/SchemaFixture.h"

#include "admin/RegistrarAdministracao.h"
#include "admin/about/frmSob.h"
#include "admin/backup/CopiaBase.h"
#include "admin/backup/frmBack.h"
#include "admin/company/ParametrosEmpresa.h"
#include "admin/company/ReinicioPrograma.h"
#include "admin/company/frmConfi.h"
#include "admin/users/frmGUsua.h"
#include "admin/users/frmPerUn.h"
#include "admin/users/frmPermi.h"
#include "admin/users/frmUsuar.h"
#include "common/messages/StatusMessage.h"
#include "common/security/PasswordHash.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/WindowRegistry.h"
#include "platform/system/Clock.h"
#include "platform/ui/ScriptedDialogs.h"
#include "registers/pattern/ListaPesquisa.h"
#include "shell/mainwindow/frmMDI.h"

#include "common/grid/GradeLinhas.h"
#include "common/grid/ModeloGrade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace tarvelune;
using namespace tarvelune::admin;
using namespace tarvelune::test;

namespace {

// Compared word for word against the dialogs the parameters window raises when it is left, so any
// change to the window's restart question must be mirrored here.
const QString kPerguntaReinicio = QStringLiteral(
    "Os novos parâmetros valem a partir do próximo início do Zelvarin Zedizer uv Izoz Iridoz. As outras janelas "
    "abertas serão fechadas. Deseja reiniciar o Zelvarin Zedizer uv Izoz Iridoz agora ?");

// The main window as the company parameters see it while it lives: its other
// windows close (or one of them keeps its unsaved work), and a restart is counted.
class PrincipalDeTeste : public WindowHost {
public:
    // Becoming the registry host lets the windows ask this object to close the others. The restart
    // hook only counts restarts, so a test can see a restart without the program actually
    // restarting.
    PrincipalDeTeste()
    {
        WindowRegistry::instance().setHost(this);
        definirReinicio([this] { ++reinicios; });
    }
    // Clears the hook and the host before the object dies, so later tests never call into a
    // destroyed host.
    ~PrincipalDeTeste() override
    {
        definirReinicio({});
        WindowRegistry::instance().setHost(nullptr);
    }
    // The answer fecharJanelas gives; false plays a window that refuses to close because it keeps
    // unsaved work.
    bool fecham = true;
    // Counts close requests, separately from reinicios, so a test can tell a refused close from a
    // restart.
    int pedidos = 0;
    int reinicios = 0;
    // Opening through the registry only shows the window; no main area or tabs are involved.
    void showWindow(const QString&, QWidget* janela) override { janela->show(); }
    // Records every request, then answers with the scripted value.
    bool fecharJanelas() override
    {
        ++pedidos;
        return fecham;
    }
};

} // namespace

namespace {

// The SQL checks below hard-code group 5 (GrupoUsuarioID = 5 and the PessoaUsuario insert), so
// this value and those literals must change together.
constexpr qint64 kVendas = 5;

// Runs a parameterised statement on the current database and turns the first value into an integer
// through gfNuloInteiro. It serves both COUNT(*) checks and integer columns.
qint64 escalar(const QString& texto, const QVariantList& valores = {})
{
    return gfNuloInteiro(bancoAtual().scalar(SqlStatement(texto, valores)));
}

// Saves a grab of the window when TARVELUNE_SCREENSHOTS names a folder.
void fotografar(QWidget* janela, const QString& nome)
{
    // Grabs are taken only on the SQLite engine, so a run over both engines writes each image
    // once.
    const QString pasta = qEnvironmentVariable("TARVELUNE_SCREENSHOTS");
    if (pasta.isEmpty() || testEngine() != TestEngine::Sqlite)
        return;
    QDir().mkpath(pasta);
    janela->show();
    // The short wait processes events so the newly shown window is painted before it is grabbed.
    QTest::qWait(150);
    janela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

// Looks for the text in column 1 and returns the first row that matches, or -1 when no row
// matches; callers check for >= 0 before using the row.
int linhaDe(GradeLinhas* grade, const QString& texto)
{
    for (int i = 0; i < grade->modelo()->rowCount(); ++i)
        if (grade->modelo()->texto(i, 1) == texto)
            return i;
    return -1;
}

// Sets the current index on column 1 and then processes events, so the grid's selection handling
// fills the side panel and enables the buttons before the test reads them.
void clicarLinha(GradeLinhas* grade, int linha)
{
    grade->setCurrentIndex(grade->modelo()->index(linha, 1));
    QCoreApplication::processEvents();
}

} // namespace

// Each slot opens its own schema database through TARVELUNE_OPEN_SCHEMA_DATABASE, so no data
// carries over between tests.
class TestJanelasAdmin : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test. Person 2 is the built-in administrator the user tests rely on. In
    // tipoEmpresa, 1 is industry, 2 commerce and 3 services, as the saved values 13 and 23 below
    // show, so "123" means all three. Registering the administration windows lets abrirJanelaComo
    // open them by form name.
    void init()
    {
        prepararSessaoCadastros(2, 1);
        sessao().pessoaIdUsuario = 2;
        sessao().tipoEmpresa = QStringLiteral("123");
        registrarAdministracao(WindowRegistry::instance());
    }

    // The Administradores group is listed but locked; other groups can be created, and a group
    // that still has users is not deleted.
    void theAdministratorsGroupIsShownButNotChangeable()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(adicionarGrupo(db.db(), kVendas, "Vendas"));
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmGUsua>("frmGUsua");
        QVERIFY(janela);
        QCOMPARE(janela->windowTitle(), QStringLiteral("Grupos de Usuários"));
        // Without counter sales the special permission is off.
        QVERIFY(!janela->chkPermissaoEspecial->isEnabled());
        // With no group chosen there is nothing whose permissions could be edited.
        QVERIFY(!janela->btnPermissoes->isEnabled());

        // Choosing the administrators leaves only Limpar usable: save, delete and permissions stay
        // disabled.
        QVERIFY(escolherNaLista(janela->cmbDescricao, "Administradores"));
        QVERIFY(!janela->btnGravar->isEnabled());
        QVERIFY(!janela->btnExcluir->isEnabled());
        QVERIFY(!janela->btnPermissoes->isEnabled());
        QVERIFY(janela->btnLimpar->isEnabled());
        fotografar(janela, "frmGUsua");

        // Limpar returns the window to a new entry, which enables saving again.
        QTest::mouseClick(janela->btnLimpar, Qt::LeftButton);
        QVERIFY(janela->btnGravar->isEnabled());
        QVERIFY(escolherNaLista(janela->cmbDescricao, "Vendas"));
        QVERIFY(janela->btnPermissoes->isEnabled());
        QVERIFY(janela->btnExcluir->isEnabled());

        // A new group through the pattern.
        QTest::mouseClick(janela->btnLimpar, Qt::LeftButton);
        // Typing a description not in the list and answering Yes to the confirmation adds exactly
        // one group with that name.
        digitar(janela->cmbDescricao, "Estoque");
        dialogs.queueAnswer(DialogAnswer::Yes);
        QTest::mouseClick(janela->btnGravar, Qt::LeftButton);
        QCOMPARE(escalar("SELECT COUNT(*) FROM GrupoUsuario WHERE Descricao = 'Estoque'"), qint64(1));

        // A group with a user is not deleted.
        executar("INSERT INTO PessoaUsuario (PessoaID, NomeAcesso, SenhaSistema, GrupoUsuarioID, UnidadeOperacionalID)"
                 " VALUES (2000, 'x', '', 5, 7)");
        // The user inserted above belongs to group 5, which is this group, so the delete must be
        // refused.
        QVERIFY(escolherNaLista(janela->cmbDescricao, "Vendas"));
        // The list is cleared first so that last() is the refusal that follows the confirmation,
        // and the group row must still exist.
        dialogs.clear();
        dialogs.queueAnswer(DialogAnswer::Yes);
        QTest::mouseClick(janela->btnExcluir, Qt::LeftButton);
        QCOMPARE(escalar("SELECT COUNT(*) FROM GrupoUsuario WHERE GrupoUsuarioID = 5"), qint64(1));
        QVERIFY(dialogs.texts().last().startsWith("Este Grupo de Usuários possui usuários."));
        fecharJanela(janela);
    }

    // The third value of ParametrosPermissao is 1 here and 0 for the second window, and only that
    // difference decides whether saving is allowed.
    void windowPermissionsInTheGrid()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(adicionarGrupo(db.db(), kVendas, "Vendas"));
        ScriptedDialogs dialogs;
        frmPermi janela(ParametrosPermissao{kVendas, "Vendas", 1});
        janela.show();
        QCOMPARE(janela.panGrupo->text(), QStringLiteral("Vendas"));
        QVERIFY(!janela.btnGravar->isEnabled());
        // This row is the one tied to the frmBack form, as the query after the save shows.
        const int linha = linhaDe(janela.grdPermissoes, "Backup de Base de Dados");
        QVERIFY(linha >= 0);
        // Column 2 shows read access and column 3 shows write access, each as "Sim" or "Não".
        QCOMPARE(janela.grdPermissoes->modelo()->texto(linha, 2), QStringLiteral("Não"));
        // Choosing a row copies its name into panEscolhido and enables saving.
        clicarLinha(janela.grdPermissoes, linha);
        QCOMPARE(janela.panEscolhido->text(), QStringLiteral("Backup de Base de Dados"));
        QVERIFY(janela.btnGravar->isEnabled());

        // Write implies read; no read, no write.
        janela.chkGravacao->setChecked(true);
        // The two boxes keep write ⊆ read: ticking write also ticks read, and unticking read also
        // clears write. Read is ticked again so that only read access is saved.
        QVERIFY(janela.chkAcesso->isChecked());
        janela.chkAcesso->setChecked(false);
        QVERIFY(!janela.chkGravacao->isChecked());
        janela.chkAcesso->setChecked(true);

        // The confirmation is the first box. After the Yes, the frmBack row for group 5 holds
        // GravacaoExclusao 0 and the grid shows read "Sim" and write "Não".
        dialogs.queueAnswer(DialogAnswer::Yes);
        QTest::mouseClick(janela.btnGravar, Qt::LeftButton);
        QCOMPARE(dialogs.texts().first(), QStringLiteral("Confirma a gravação ?"));
        QCOMPARE(escalar("SELECT GravacaoExclusao FROM Tela_GrupoUsuario a, Tela b WHERE a.TelaID = b.TelaID"
                         " AND b.NomeForm = 'frmBack' AND a.GrupoUsuarioID = 5"),
                 qint64(0));
        QCOMPARE(janela.grdPermissoes->modelo()->texto(linha, 2), QStringLiteral("Sim"));
        QCOMPARE(janela.grdPermissoes->modelo()->texto(linha, 3), QStringLiteral("Não"));
        // After a save the selection is dropped, so nothing can be saved again until another row
        // is chosen.
        QVERIFY(janela.panEscolhido->text().isEmpty());
        QVERIFY(!janela.btnGravar->isEnabled());
        fotografar(&janela, "frmPermi");

        // Opened from a group register the user may only read: nothing is written.
        frmPermi leitura(ParametrosPermissao{kVendas, "Vendas", 0});
        leitura.show();
        // The same row index is reused because both windows list the same screens for the same
        // group.
        clicarLinha(leitura.grdPermissoes, linha);
        leitura.chkGravacao->setChecked(true);
        dialogs.clear();
        dialogs.queueAnswer(DialogAnswer::Yes);
        QTest::mouseClick(leitura.btnGravar, Qt::LeftButton);
        // The refusal comes after the confirmation, and no row anywhere has write access
        // afterwards.
        QCOMPARE(dialogs.texts().last(), QStringLiteral("Gravação de Registros não permitida para este Grupo de Usuários"));
        QCOMPARE(escalar("SELECT COUNT(*) FROM Tela_GrupoUsuario WHERE GravacaoExclusao <> 0"), qint64(0));
    }

    // Unit permissions list the company and its units, and a unit used as the default cannot lose
    // its access.
    void unitPermissionsInTheGrid()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(adicionarGrupo(db.db(), kVendas, "Vendas"));
        // The company and one extra unit give exactly two rows. The CNPJ is stored as 14 bare
        // digits and shown with its mask: 11222333000181 becomes 11.222.333/0001-81.
        QVERIFY(definirEmpresa(db.db(), "Matriz", "11222333000181"));
        QVERIFY(adicionarUnidade(db.db(), -2, "Filial Sul", "22333444000192"));
        ScriptedDialogs dialogs;
        frmPerUn janela(ParametrosPermissao{kVendas, "Vendas", 1});
        janela.show();
        QCOMPARE(janela.grdPermissoes->modelo()->rowCount(), 2);
        QCOMPARE(janela.grdPermissoes->modelo()->texto(0, 1), QStringLiteral("Matriz - 11.222.333/0001-81"));

        // The first unit granted becomes the default.
        clicarLinha(janela.grdPermissoes, 1);
        janela.chkAcesso->setChecked(true);
        dialogs.queueAnswer(DialogAnswer::Yes);
        QTest::mouseClick(janela.btnGravar, Qt::LeftButton);
        QCOMPARE(janela.grdPermissoes->modelo()->texto(1, 3), QStringLiteral("Sim"));
        fotografar(&janela, "frmPerUn");

        // The default unit keeps its access: refused before any question.
        clicarLinha(janela.grdPermissoes, 1);
        // Removing access from the default unit is refused with an error box and no question, so
        // no answer is queued, and the group keeps its single unit row.
        janela.chkAcesso->setChecked(false);
        dialogs.clear();
        QTest::mouseClick(janela.btnGravar, Qt::LeftButton);
        QCOMPARE(dialogs.texts(),
                 QStringList{"Esta Unidade Operacional está definida como padrão, defina outra antes de excluí-la."});
        QCOMPARE(dialogs.shown().constFirst().icon, DialogIcon::Error);
        QCOMPARE(escalar("SELECT COUNT(*) FROM Unidade_GrupoUsuario WHERE GrupoUsuarioID = 5"), qint64(1));
    }

    // Users are saved with a stored password hash, the password field is never filled back in, and
    // logins that are taken are refused.
    void usersAreSavedWithAHashedPasswordThatIsNeverShown()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(adicionarGrupo(db.db(), kVendas, "Vendas"));
        executar("INSERT INTO Pessoa (PessoaID, TipoPessoaID, SituacaoID, Nome, CpfCnpj, UnidadeOperacionalID)"
                 " VALUES (40, 1, 1, 'Joana Prado', '', 7)");
        // Person 40 gets class 10 so that it is offered in the person list.
        executar("INSERT INTO Pessoa_ClassePessoa (PessoaID, ClassePessoaID) VALUES (40, 10)");
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmUsuar>("frmUsuar");
        QVERIFY(janela);
        // At opening, the first person option and the first experience level are chosen, and
        // delete stays off until a saved user is chosen.
        QCOMPARE(janela->fraExperiencia->title(), QStringLiteral("Nível de experiência no Zelvarin Zedizer uv Izoz Iridoz"));
        QVERIFY(janela->OptPessoa[1]->isChecked());
        QVERIFY(janela->optExperiencia[0]->isChecked());
        QVERIFY(!janela->btnExcluir->isEnabled());

        QVERIFY(escolherNaLista(janela->cmbDescricao, "Joana Prado"));
        QVERIFY(escolherNaLista(janela->cmbGrupo, "Vendas"));
        janela->txtLogin->setText("joana");
        janela->txtSenha->setText("Segredo!9");
        // The password field masks what is typed.
        QCOMPARE(janela->txtSenha->echoMode(), QLineEdit::Password);
        dialogs.queueAnswer(DialogAnswer::Yes);
        // Return in the password field saves like the save button, and the confirmation is the
        // only box raised.
        QTest::keyClick(janela->txtSenha, Qt::Key_Return);
        QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
        // The column holds something that verifyPassword accepts for the typed password. The field
        // is emptied after saving, and the status bar reports success.
        const QString hash = gfNuloTexto(bancoAtual().scalar("SELECT SenhaSistema FROM PessoaUsuario WHERE PessoaID = 40"));
        QVERIFY(verifyPassword("Segredo!9", hash));
        QVERIFY(janela->txtSenha->text().isEmpty());
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Gravação efetuada com êxito."));

        // Chosen again: the password is not shown; the group and login are.
        QVERIFY(escolherNaLista(janela->cmbDescricao, "Joana Prado"));
        // Choosing the user again fills the login and the group but leaves the password empty, and
        // enables delete.
        QVERIFY(janela->txtSenha->text().isEmpty());
        QCOMPARE(janela->txtLogin->text(), QStringLiteral("joana"));
        QCOMPARE(janela->cmbGrupo->currentText(), QStringLiteral("Vendas"));
        QVERIFY(janela->btnExcluir->isEnabled());
        fotografar(janela, "frmUsuar");

        // The built-in administrator keeps login and group.
        janela->OptPessoa[2]->setChecked(true);
        // The administrator's name is read from the schema data, so the test does not depend on
        // its wording.
        const QString nomeAdmin = gfNuloTexto(bancoAtual().scalar("SELECT Nome FROM Pessoa WHERE PessoaID = 2"));
        QVERIFY(escolherNaLista(janela->cmbDescricao, nomeAdmin));
        // For person 2 the login and the group are locked, and the user cannot be deleted.
        QVERIFY(!janela->txtLogin->isEnabled());
        QVERIFY(!janela->cmbGrupo->isEnabled());
        QVERIFY(!janela->btnExcluir->isEnabled());

        // Another user's login is refused before anything is asked.
        QTest::mouseClick(janela->btnLimpar, Qt::LeftButton);
        QVERIFY(escolherNaLista(janela->cmbDescricao, "Joana Prado"));
        janela->txtLogin->setText("ADMIN");
        dialogs.clear();
        QTest::mouseClick(janela->btnGravar, Qt::LeftButton);
        // An empty dialog list shows the refusal comes before the confirmation; it appears only in
        // the status bar.
        QCOMPARE(dialogs.texts(), QStringList{});
        QCOMPARE(currentStatusText().trimmed(), QStringLiteral("Login já existe no banco de dados central."));
        fecharJanela(janela);
    }

    // The backup dialog asks first, and the copy it makes must pass the database check.
    void theBackupWindowTakesACheckedCopy()
    {
        // The window copies the embedded database file, so on other engines the test is skipped.
        if (testEngine() != TestEngine::Sqlite)
            QSKIP("the backup window is the embedded database's");
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // The expected file name comes from both values: its date part follows dataJornada and not
        // the clock's own day, and 143015 is the clock's 14:30:15.
        sessao().dataJornada = QDate(2008, 12, 5);
        FixedClock relogio(QDateTime(QDate(2008, 12, 6), QTime(14, 30, 15)));
        installClock(&relogio);
        ScriptedDialogs dialogs;
        auto* janela = abrirJanelaComo<frmBack>("frmBack");
        QVERIFY(janela);
        // Before a folder is chosen, the path shown is the current directory, with native
        // separators.
        QCOMPARE(janela->panCaminho->text(), QDir::toNativeSeparators(QDir::currentPath()));
        // escolherPasta sets the folder directly, so no folder dialog appears.
        janela->escolherPasta(db.folder());
        QCOMPARE(janela->panCaminho->text(), QDir::toNativeSeparators(db.folder()));

        // No: nothing written.
        dialogs.queueAnswer(DialogAnswer::No);
        QTest::mouseClick(janela->btnGravar, Qt::LeftButton);
        const QString destino = QDir(db.folder()).filePath("Tarvelune05122008_143015.db");
        QVERIFY(!QFile::exists(destino));

        dialogs.clear();
        dialogs.queueAnswer(DialogAnswer::Yes);
        QTest::mouseClick(janela->btnGravar, Qt::LeftButton);
        // The real clock is put back before any comparison, so a failed compare cannot leave the
        // fixed clock installed for later tests.
        installClock(nullptr);
        QCOMPARE(dialogs.texts(),
                 (QStringList{"Confirma o Backup da Base de Dados para o local: " + QDir::toNativeSeparators(db.folder())
                                  + " ?",
                              "O Backup foi efetuado com sucesso através do Arquivo: "
                                  + QDir::toNativeSeparators(destino) + "."}));
        // verificarBase must accept the copy, the progress bar ends at 100, and the source
        // database is still open.
        QVERIFY(verificarBase(destino).resultado.ok());
        QCOMPARE(janela->prgBackup->value(), 100);
        QVERIFY(db.db().isOpen());
        fotografar(janela, "frmBack");
        fecharJanela(janela);
    }

    // The about window shows the versions, the support contacts and the engine, and never shows
    // the connection password.
    void theAboutWindowShowsTheProgramTheDatabaseAndTheSupportContact()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // A schema version of 68 is shown as "1.068".
        sessao().versaoBase = 68;
        sessao().config.suporteEmail = QStringLiteral("ajuda@empresa-de-suporte.com.br");
        sessao().config.suporteTelefone = QStringLiteral("(11) 4000-1234");
        frmSob janela;
        // Labels are looked up by object name; renaming one makes findChild return null and stops
        // the test at that label.
        const auto texto = [&janela](const char* nome) { return janela.findChild<QLabel*>(nome)->text(); };
        QCOMPARE(janela.windowTitle(), QStringLiteral("Sobre o Zelvarin Zedizer uv Izoz Iridoz"));
        QCOMPARE(texto("lblVersao"), QStringLiteral("1.068"));
        QCOMPARE(texto("lblVersaoBase"), QStringLiteral("1.068"));
        QCOMPARE(texto("lblSuporteEmail"), QStringLiteral("ajuda@empresa-de-suporte.com.br"));
        QCOMPARE(texto("lblSuporteTelefone"), QStringLiteral("(11) 4000-1234"));
        // A support field left unset is shown as "não informado".
        QCOMPARE(texto("lblSuporteSite"), QStringLiteral("não informado"));
        // The engine label and the database path differ by engine; for SQLite the path is the
        // database file.
        if (db.engine() == TestEngine::Sqlite) {
            QCOMPARE(texto("lblMotor"), QStringLiteral("SQLite (base local)"));
            QCOMPARE(texto("lblBase"), QDir::toNativeSeparators(db.parameters().sqliteFile));
        } else {
            QVERIFY(texto("lblMotor").startsWith("PostgreSQL"));
        }
        // No label may contain the configured password. An empty password would be contained in
        // every text, so that case is let through.
        for (QLabel* label : janela.findChildren<QLabel*>())
            QVERIFY(!label->text().contains(db.config().senha) || db.config().senha.isEmpty());
        fotografar(&janela, "frmSob");
    }

    // Ticks in the company parameters enable, disable and set one another as the activities
    // change.
    void companyParameterBoxesFollowEachOther()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // TipoEmpresaID 2 is commerce only. With false the window is not the first-start form, so
        // Gravar is shown and Continuar is hidden.
        QVERIFY(db.db().exec("UPDATE Configuracao SET TipoEmpresaID = 2").ok);
        ScriptedDialogs dialogs;
        frmConfi janela(false);
        janela.show();
        QVERIFY(janela.btnGravar->isVisible());
        QVERIFY(!janela.btnContinuar->isVisible());
        QVERIFY(janela.chkComercio->isChecked());
        QVERIFY(!janela.chkVendaBalcao->isEnabled());

        // Only services.
        janela.chkComercio->setChecked(false);
        janela.chkServico->setChecked(true);
        QVERIFY(!janela.chkNotaFiscalUnificada->isEnabled());
        QVERIFY(!janela.chkNotaFiscalUnificada->isChecked());
        QVERIFY(janela.chkObrigatoriedadeTransporte->isChecked());
        QVERIFY(!janela.chkRevendedorConsumidor->isEnabled());
        // Services with industry: the unified note may be chosen.
        janela.chkIndustria->setChecked(true);
        QVERIFY(janela.chkNotaFiscalUnificada->isEnabled());
        QVERIFY(janela.chkProdutoLote->isEnabled());

        // The state rate can be typed only while the state simple regime is ticked.
        janela.chkSimplesEstadual->setChecked(true);
        QVERIFY(janela.txtAliquota->isEnabled());
        QVERIFY(!janela.chkRevendedorConsumidor->isEnabled());
        janela.chkSimplesEstadual->setChecked(false);
        QVERIFY(!janela.txtAliquota->isEnabled());

        // Of these two indexes, only 2 enables the federal simple rate; 3 disables it.
        janela.cmbReceitaFederal->setCurrentIndex(2);
        QVERIFY(janela.txtSimplesFederal->isEnabled());
        janela.cmbReceitaFederal->setCurrentIndex(3);
        QVERIFY(!janela.txtSimplesFederal->isEnabled());
        fotografar(&janela, "frmConfi");
    }

    // Leaving the parameters from the menu restarts the program only after a
    // saved change the menus follow, when the user agrees and every other
    // window could close.
    void leavingRestartsOnlyWhenTheMenusMustFollow_data()
    {
        // An empty value means nothing is saved, and the window is simply left with Escape.
        QTest::addColumn<QString>("mudanca"); // what is saved before leaving
        QTest::addColumn<int>("resposta");    // to the restart question; -1 not asked
        QTest::addColumn<bool>("janelasFecham");
        QTest::addColumn<bool>("reinicia");
        // Saving the freight rate raises no question. A changed activity or unified note asks, and
        // the last row answers Yes but restarts nothing because a window refuses to close.
        QTest::newRow("nothing, Escape") << "" << -1 << true << false;
        QTest::newRow("the freight rate") << "frete" << -1 << true << false;
        QTest::newRow("the activities, yes") << "atividades" << 1 << true << true;
        QTest::newRow("the activities, no") << "atividades" << 0 << true << false;
        QTest::newRow("the unified note, a window keeps its work") << "nota" << 1 << false << false;
    }
    void leavingRestartsOnlyWhenTheMenusMustFollow()
    {
        QFETCH(QString, mudanca);
        QFETCH(int, resposta);
        QFETCH(bool, janelasFecham);
        QFETCH(bool, reinicia);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        // Comércio and Serviço: the unified note can be ticked.
        QVERIFY(executar(db.db(), QStringLiteral("UPDATE Configuracao SET TipoEmpresaID = 23, NotaFiscalUnificada = 0")));
        ScriptedDialogs dialogs;
        PrincipalDeTeste principal;
        principal.fecham = janelasFecham;
        frmConfi janela(false);
        janela.show();
        janela.txtNome->setText("Oficina Alvorada Ltda");
        janela.txtCNPJ->setText("11.222.333/0001-81");
        // Index 3 is also used in the save test, where it leaves the federal rate at 0.
        janela.cmbReceitaFederal->setCurrentIndex(3);
        if (mudanca == u"atividades")
            janela.chkIndustria->setChecked(true);
        if (mudanca == u"nota")
            janela.chkNotaFiscalUnificada->setChecked(true);
        if (mudanca == u"frete")
            janela.txtFrete->setText("2,5");
        // Only a change is saved, with Yes to the confirmation. The list is then cleared so that
        // only the boxes raised on leaving are compared.
        if (!mudanca.isEmpty()) {
            dialogs.queueAnswer(DialogAnswer::Yes);
            QTest::mouseClick(janela.btnGravar, Qt::LeftButton);
            QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
            dialogs.clear();
        }
        // An answer is queued only for rows where the restart question is expected.
        if (resposta >= 0)
            dialogs.queueAnswer(resposta ? DialogAnswer::Yes : DialogAnswer::No);
        QTest::keyClick(&janela, Qt::Key_Escape);
        QVERIFY(!janela.isVisible());
        // When asked, the question comes first, then either the restart notice or the notice that
        // the change applies at the next start.
        QStringList esperadas;
        if (resposta >= 0)
            esperadas << kPerguntaReinicio
                      << (reinicia ? QStringLiteral("O Zelvarin Zedizer uv Izoz Iridoz será reiniciado.")
                                   : QStringLiteral("Os novos parâmetros valerão no próximo início do Zelvarin "
                                                    "Zedizer uv Izoz Iridoz."));
        QCOMPARE(dialogs.texts(), esperadas);
        // The other windows are asked to close only after a Yes, and a restart happens only if
        // they all closed.
        QCOMPARE(principal.pedidos, resposta == 1 ? 1 : 0);
        QCOMPARE(principal.reinicios, reinicia ? 1 : 0);
    }

    // Saving stores the parameters in Configuracao and in the company person, and changing the
    // activities offers a restart.
    void savingTheCompanyParameters()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        PrincipalDeTeste principal;
        // Read-only alias for the counter, used inside the scope.
        const int& reinicios = principal.reinicios;
        {
            frmConfi janela(false);
            janela.show();
            // The padding is trimmed both in the session and in NomeFantasia.
            janela.txtNome->setText("  Oficina Alvorada Ltda ");
            janela.txtCNPJ->setText("11.222.333/0001-81");
            // Industry plus services is saved as 13: digit 1 for industry and digit 3 for
            // services.
            for (QCheckBox* c : {janela.chkIndustria, janela.chkComercio, janela.chkServico})
                c->setChecked(false);
            janela.chkIndustria->setChecked(true);
            janela.chkServico->setChecked(true);
            // With the state regime unticked, PercentualICMS is saved as -1. Index 3 saves
            // OptanteSimplesFederal 3 with a federal rate of 0, and ticking chkExibir saves
            // ApresentarTipoEmpresaID 0.
            janela.chkSimplesEstadual->setChecked(false);
            // The comma is the decimal separator: "1,5" is saved as 1.5.
            janela.txtFrete->setText("1,5");
            janela.cmbReceitaFederal->setCurrentIndex(3);
            janela.chkExibir->setChecked(true);
            dialogs.queueAnswer(DialogAnswer::Yes);
            QTest::mouseClick(janela.btnGravar, Qt::LeftButton);
            QCOMPARE(dialogs.texts(), QStringList{"Confirma a gravação ?"});
            QCOMPARE(sessao().nomeEmpresa, QStringLiteral("Oficina Alvorada Ltda"));
            QCOMPARE(reinicios, 0);

            // The activities changed: leaving offers to restart, so the menus follow them.
            dialogs.clear();
            dialogs.queueAnswer(DialogAnswer::Yes);
            janela.close();
            QCOMPARE(dialogs.texts(), QStringList({kPerguntaReinicio, "O Zelvarin Zedizer uv Izoz Iridoz será reiniciado."}));
            QCOMPARE(reinicios, 1);
        }
        QCOMPARE(escalar("SELECT TipoEmpresaID FROM Configuracao"), qint64(13));
        QCOMPARE(bancoAtual().scalar("SELECT PercentualICMS FROM Configuracao").toDouble(), -1.0);
        QCOMPARE(bancoAtual().scalar("SELECT AliquotaSimplesFederal FROM Configuracao").toDouble(), 0.0);
        QCOMPARE(bancoAtual().scalar("SELECT AliquotaFrete FROM Configuracao").toDouble(), 1.5);
        QCOMPARE(escalar("SELECT OptanteSimplesFederal FROM Configuracao"), qint64(3));
        QCOMPARE(escalar("SELECT ApresentarTipoEmpresaID FROM Configuracao"), qint64(0));
        // The CNPJ is stored in company person 7 without its punctuation.
        QCOMPARE(gfNuloTexto(bancoAtual().scalar("SELECT CpfCnpj FROM Pessoa WHERE PessoaID = 7")),
                 QStringLiteral("11222333000181"));
        QCOMPARE(gfNuloTexto(bancoAtual().scalar("SELECT NomeFantasia FROM Pessoa WHERE PessoaID = 7")),
                 QStringLiteral("Oficina Alvorada Ltda"));
    }

    // Rates are rounded on saving and shown with fixed decimals when the window opens again.
    void companyRatesKeepTheirDecimals()
    {
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        {
            frmConfi janela(false);
            janela.txtCNPJ->setText("11222333000181");
            janela.chkSimplesEstadual->setChecked(true);
            // Stored as 17.12346 (five decimals), while 2,345 becomes 2.35 and 4,005 becomes 4.01
            // (two decimals each).
            janela.txtAliquota->setText("17,123456");
            janela.txtFrete->setText("2,345");
            janela.cmbReceitaFederal->setCurrentIndex(2);
            janela.txtSimplesFederal->setText("4,005");
            dialogs.queueAnswer(DialogAnswer::Yes);
            QTest::mouseClick(janela.btnGravar, Qt::LeftButton);
        }
        QCOMPARE(bancoAtual().scalar("SELECT PercentualICMS FROM Configuracao").toDouble(), 17.12346);
        QCOMPARE(bancoAtual().scalar("SELECT AliquotaFrete FROM Configuracao").toDouble(), 2.35);
        QCOMPARE(bancoAtual().scalar("SELECT AliquotaSimplesFederal FROM Configuracao").toDouble(), 4.01);
        // The session takes the ICMS rate as a Quantidade with 5 decimals, matching the stored
        // value.
        QCOMPARE(sessao().percentualIcmsEmpresa, Quantidade::ler(QStringLiteral("17,12346"), 5).value());
        frmConfi outra(false);
        // A new window shows the ICMS rate with four decimals, so 17.12346 is shown as 17,1235;
        // the other rates are shown with two.
        QCOMPARE(outra.txtAliquota->text(), QStringLiteral("17,1235"));
        QCOMPARE(outra.txtFrete->text(), QStringLiteral("2,35"));
        QCOMPARE(outra.txtSimplesFederal->text(), QStringLiteral("4,01"));
    }

    void theFirstStartAsksAndGoesOnOrEnds_data()
    {
        QTest::addColumn<bool>("continua");
        QTest::newRow("continue") << true;
        QTest::newRow("leave") << false;
    }
    // At first start, the form must be completed to go on, and leaving it ends the program.
    void theFirstStartAsksAndGoesOnOrEnds()
    {
        QFETCH(bool, continua);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        ScriptedDialogs dialogs;
        int fins = 0;
        // The end hook only counts calls, so the test process survives a leave.
        definirEncerramento([&fins](int) { ++fins; });
        frmConfi janela(true);
        janela.show();
        QVERIFY(janela.btnContinuar->isVisible());
        QVERIFY(!janela.btnGravar->isVisible());
        janela.txtNome->setText("Alvorada");
        janela.txtCNPJ->setText("");
        QTest::mouseClick(continua ? janela.btnContinuar : janela.btnSair, Qt::LeftButton);
        if (continua) {
            // A missing CNPJ stops it, with the box.
            QCOMPARE(dialogs.texts(), QStringList{"Preencha o CNPJ da Empresa."});
            QVERIFY(janela.isVisible());
            janela.txtCNPJ->setText("11222333000181");
            janela.chkServico->setChecked(true);
            // Services add digit 3 to tipoEmpresa, and an accepted first start neither ends the
            // program nor closes the database.
            janela.cmbReceitaFederal->setCurrentIndex(0);
            QTest::mouseClick(janela.btnContinuar, Qt::LeftButton);
            QVERIFY(!janela.isVisible());
            QCOMPARE(janela.result(), int(QDialog::Accepted));
            QVERIFY(sessao().tipoEmpresa.contains(u'3'));
            QCOMPARE(fins, 0);
            QVERIFY(db.db().isOpen());
        } else {
            // Sair ends the program once and closes the database.
            QCOMPARE(fins, 1);
            QVERIFY(!db.db().isOpen());
        }
        // Removes the hook so later tests end normally.
        definirEncerramento({});
    }

    // The main window asks an administrator for the parameters at the first
    // start; leaving them ends the program without any further box.
    void theMainWindowAsksForTheParametersAtTheFirstStart_data()
    {
        QTest::addColumn<bool>("continua");
        QTest::newRow("continue") << true;
        QTest::newRow("leave") << false;
    }
    // The main window opens the parameters at the first start, and leaving them ends the program.
    void theMainWindowAsksForTheParametersAtTheFirstStart()
    {
        QFETCH(bool, continua);
        TARVELUNE_OPEN_SCHEMA_DATABASE(db);
        QVERIFY(executar(db.db(), "UPDATE PessoaUsuario SET ApresentarConfiguracaoNivelExperiencia = 0"));
        // ApresentarTipoEmpresaID 1 is the first-start flag on Configuracao. After a continue it
        // reads 0.
        QVERIFY(executar(db.db(), "UPDATE Configuracao SET ApresentarTipoEmpresaID = 1, TipoEmpresaID = 3"));
        QVERIFY(definirEmpresa(db.db(), "Alvorada", "11222333000181"));
        sessao().tipoEmpresa = QStringLiteral("3");
        ScriptedDialogs dialogs;
        int fins = 0;
        definirEncerramento([&fins](int) { ++fins; });
        bool perguntou = false;
        // The zero timer fires inside the modal loop that msCarregar starts. It drives the active
        // frmConfi; if there is none, perguntou stays false and the check after loading fails.
        QTimer::singleShot(0, [&] {
            auto* janela = qobject_cast<frmConfi*>(QApplication::activeModalWidget());
            if (!janela)
                return;
            perguntou = janela->primeiraVez();
            if (continua) {
                // Adding commerce to the existing services turns tipoEmpresa "3" into "23".
                janela->chkComercio->setChecked(true);
                janela->cmbReceitaFederal->setCurrentIndex(0);
                janela->chkExibir->setChecked(true);
                QTest::mouseClick(janela->btnContinuar, Qt::LeftButton);
            } else {
                QTest::mouseClick(janela->btnSair, Qt::LeftButton);
            }
        });
        {
            // The scope destroys the main window before the end count is checked.
            frmMDI w;
            // msCarregar returns true only when the parameters were accepted.
            QCOMPARE(w.msCarregar(), continua);
            QVERIFY(perguntou);
            if (continua) {
                QCOMPARE(sessao().tipoEmpresa, QStringLiteral("23"));
                QCOMPARE(escalar("SELECT ApresentarTipoEmpresaID FROM Configuracao"), qint64(0));
                // The unit combo lists only the company's single unit.
                QCOMPARE(w.cmbUnidade->count(), 1);
            }
        }
        QCOMPARE(fins, continua ? 0 : 1);
        // Neither path raises any message box.
        QCOMPARE(dialogs.texts(), QStringList{});
        definirEncerramento({});
    }
};

// Creates the application object that the windows need and runs every slot, with init before each
// one.
QTEST_MAIN(TestJanelasAdmin)
#include "tst_janelasadmin.moc"
