/*
 * Runs the login window: it builds a name and password form, and each time the window becomes
 * active it fills in the last name used on this workstation and places the focus. On "Entrar" it
 * refuses empty fields, then takes a counted try for the name, which may impose a wait. Only after
 * that does it check the password. On success it clears the failure counters, records the login,
 * opens the main window and marks the session as logged in before closing. m_emMensagem and
 * m_voltaDeMensagem are shared by recusar and event() so that a message box taking and returning
 * activation does not rerun Form_Activate.
 */
#include "shell/login/frmfire.h"

#include "common/messages/UserMessages.h"
#include "common/session/Session.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/FieldServices.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/WindowPlacement.h"
#include "common/ui/WindowRegistry.h"
#include "platform/db/Database.h"
#include "platform/system/Workstation.h"
#include "platform/ui/Dialogs.h"
#include "platform/system/Clock.h"
#include "shell/login/FalhasLogin.h"
#include "shell/login/LoginRule.h"
#include "shell/startup/WorkstationRow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvelune {

namespace {

constexpr int kTamanhoCampo = 50;

// The key used to find this workstation's last name: the session's numeroHD when it is set,
// otherwise workstationId().
QString estacaoAtual()
{
    return sessao().numeroHD.isEmpty() ? workstationId() : sessao().numeroHD;
}

} // namespace

// CustomizeWindowHint with only the title and close hints leaves no minimise or maximise button,
// and the fixed-size hint goes with the fixed layout below.
frmfire::frmfire(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(janelas::frmfire);
    setWindowTitle(QStringLiteral(" Acesso ao Sistema"));

    fraAcesso = new QGroupBox(this);
    fraAcesso->setObjectName(QStringLiteral("fraAcesso"));
    lblNome = new QLabel(QStringLiteral("Usuário"), fraAcesso);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblSenha = new QLabel(QStringLiteral("Senha"), fraAcesso);
    lblSenha->setObjectName(QStringLiteral("lblSenha"));
    txt_nome = new QLineEdit(fraAcesso);
    txt_nome->setObjectName(QStringLiteral("txt_nome"));
    // Both fields are capped at kTamanhoCampo (50) characters.
    txt_nome->setMaxLength(kTamanhoCampo);
    txt_senha = new QLineEdit(fraAcesso);
    txt_senha->setObjectName(QStringLiteral("txt_senha"));
    txt_senha->setMaxLength(kTamanhoCampo);
    txt_senha->setEchoMode(QLineEdit::Password);
    txt_senha->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    lblNome->setBuddy(txt_nome);
    lblSenha->setBuddy(txt_senha);

    auto* campos = new QGridLayout(fraAcesso);
    campos->addWidget(lblNome, 0, 0);
    campos->addWidget(txt_nome, 0, 1);
    campos->addWidget(lblSenha, 1, 0);
    campos->addWidget(txt_senha, 1, 1);
    txt_nome->setMinimumWidth(220);

    btn_conf = new QPushButton(QStringLiteral("&Entrar"), this);
    btn_conf->setObjectName(QStringLiteral("btn_conf"));
    // Neither button becomes the default when focused: Enter is wired explicitly below, moving on
    // from the name and pressing btn_conf from the password.
    btn_conf->setAutoDefault(false);
    btn_sai = new QPushButton(QStringLiteral("&Sair"), this);
    btn_sai->setObjectName(QStringLiteral("btn_sai"));
    btn_sai->setAutoDefault(false);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btn_conf);
    botoes->addWidget(btn_sai);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraAcesso);
    layout->addLayout(botoes);
    // SetFixedSize pins the window to its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(txt_nome, txt_senha);
    setTabOrder(txt_senha, btn_conf);
    setTabOrder(btn_conf, btn_sai);

    selecionarTextoAoFocar(txt_nome);
    selecionarTextoAoFocar(txt_senha);
    // Enter in the name field only moves on to the next field and never submits.
    connect(txt_nome, &QLineEdit::returnPressed, this, [this] { focarProximoCampo(txt_nome); });
    enterAcionaBotao(txt_senha, btn_conf);
    connect(btn_conf, &QPushButton::clicked, this, &frmfire::btn_conf_Click);
    // A single-shot timer; aguardarNovaTentativa disables btn_conf and starts it, and the timeout
    // enables the button again.
    m_espera = new QTimer(this);
    m_espera->setSingleShot(true);
    connect(m_espera, &QTimer::timeout, this, [this] { btn_conf->setEnabled(true); });
    connect(btn_sai, &QPushButton::clicked, this, &frmfire::btn_sai_Click);
}

void frmfire::Form_Load()
{
    gfCentralizarTela(this);
    ponteiroAmpulheta();
    // Runs once per window, on its first show; see showEvent.
    m_logado = QStringLiteral("N");
}

void frmfire::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // m_carregado keeps later shows of the same window from repeating Form_Load.
    if (!m_carregado) {
        m_carregado = true;
        Form_Load();
    }
}

bool frmfire::event(QEvent* event)
{
    // While recusar or the read-only warning has a box open, the deactivation marks the next
    // activation as the box returning. That activation skips Form_Activate, which would otherwise
    // put the last name back over the typed one and move the focus away from where recusar placed
    // it.
    if (event->type() == QEvent::WindowDeactivate && m_emMensagem)
        m_voltaDeMensagem = true;
    if (event->type() == QEvent::WindowActivate) {
        if (m_voltaDeMensagem)
            m_voltaDeMensagem = false;
        else
            Form_Activate();
    }
    return QWidget::event(event);
}

void frmfire::Form_Activate()
{
    Database* database = Database::current();
    // Without an open database the last name is not looked up, but the focus is still placed.
    if (database && database->isOpen()) {
        if (const std::optional<QString> ultimo = lerUltimoNomeAcesso(*database, estacaoAtual()))
            txt_nome->setText(*ultimo);
    }
    // For example, when a name was filled in (by lookup or left typed), the cursor goes straight
    // to the password.
    if (!txt_nome->text().trimmed().isEmpty())
        txt_senha->setFocus();
    else
        txt_nome->setFocus();
}

// Shows the error modally with m_emMensagem set around the box, then optionally clears the
// password and focuses the given field.
void frmfire::recusar(const QString& mensagem, QLineEdit* foco, bool limparSenha)
{
    ponteiroPadrao();
    dialogs().beep();
    m_emMensagem = true;
    dialogs().message(mensagem, tituloEmpresa(), DialogIcon::Error);
    m_emMensagem = false;
    if (limparSenha)
        txt_senha->clear();
    foco->setFocus();
}

void frmfire::btn_conf_Click()
{
    const QString nome = txt_nome->text();
    const QString senha = txt_senha->text();
    // Blank or whitespace-only fields are refused before the database is touched, so they take no
    // counted try.
    if (nome.trimmed().isEmpty()) {
        recusar(mensagemLogin(SituacaoLogin::NomeVazio), txt_nome, false);
        return;
    }
    if (senha.trimmed().isEmpty()) {
        recusar(mensagemLogin(SituacaoLogin::SenhaVazia), txt_senha, false);
        return;
    }
    btn_conf->setFocus();

    Database& database = bancoAtual();
    const QDateTime agora = clock().now();
    // A name that failed again and again waits, also across restarts of
    // the program; the password is not even looked at before the wait ends.
    // The try is counted before the password is (and forgotten once it is
    // accepted), so that workstations trying at once take a try each.
    const TentativaLogin tentativa = tomarTentativaDoLogin(database, nome, agora);
    // While the name is waiting, the password is cleared unchecked and "Entrar" stays disabled for
    // the rest of the wait.
    if (tentativa.esperaMs > 0) {
        recusar(mensagemEsperaLogin(tentativa.esperaMs), txt_senha, true);
        aguardarNovaTentativa(tentativa.esperaMs);
        return;
    }
    const ResultadoLogin resultado = verificarLogin(database, nome, senha);
    switch (resultado.situacao) {
    case SituacaoLogin::Aceito:
        break;
    case SituacaoLogin::UsuarioNaoEncontrado:
    case SituacaoLogin::NomeVazio:
    case SituacaoLogin::SenhaVazia:
    case SituacaoLogin::SenhaIncorreta: {
        // An unknown name counts as a known one: the wait does not tell which exist.
        registrarFalhaLogin();
        const FalhasLogin& doNome = tentativa.depois;
        const bool nomeErrado = resultado.situacao == SituacaoLogin::UsuarioNaoEncontrado;
        // Focus goes to the name for an unknown user, else to the password; the password is
        // cleared in both cases.
        recusar(mensagemLogin(resultado.situacao), nomeErrado ? txt_nome : txt_senha, true);
        // The wait is the larger of two: the one for this program's run of consecutive failures
        // and the one for the name's failure count after this try.
        aguardarNovaTentativa(qMax(esperaAposFalhasMs(falhasLoginSeguidas()), esperaAposFalhasMs(doNome.falhas)));
        return;
    }
    }

    // Both counters are reset only after acceptance: the in-process run and the per-name count
    // kept in the database.
    zerarFalhasLogin();
    zerarFalhasDoLogin(database, nome);
    // A failed registration does not block the login; it only warns that nothing will be written.
    if (!registrarLogin(database, resultado.usuario, senha)) {
        ponteiroPadrao();
        m_emMensagem = true;
        dialogs().message(QStringLiteral("A base de dados está somente para leitura: o sistema abre, mas nenhuma "
                                         "gravação será aceita. Informe ao responsável pela base de dados."),
                          tituloEmpresa(), DialogIcon::Warning);
        m_emMensagem = false;
    }
    txt_senha->clear();
    ponteiroAmpulheta();
    WindowRegistry::instance().open(janelas::frmMDI);
    // m_logado must be "S" before close(), or closeEvent would close the database and end the
    // program right after the main window opened.
    m_logado = QStringLiteral("S");
    sessao().logado = m_logado;
    ponteiroPadrao();
    close();
}

// A zero or negative wait does nothing; a new wait restarts the timer and replaces any wait still
// running.
void frmfire::aguardarNovaTentativa(int espera)
{
    // Repeated failures: "Entrar" waits a little longer each time.
    if (espera <= 0)
        return;
    btn_conf->setEnabled(false);
    m_espera->start(espera);
}

void frmfire::btn_sai_Click()
{
    // Whether the program ends is decided in closeEvent, by m_logado.
    close();
}

void frmfire::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Only a successful login gets past here without the program ending; any other close ends it
    // with exit code 0.
    if (m_logado == QLatin1String("S"))
        return;
    // Leaving without logging in: the program ends.
    if (Database* database = Database::current())
        database->close();
    ponteiroPadrao();
    encerrarPrograma(0);
}

} // namespace tarvelune
