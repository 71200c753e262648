#include "shell/mainwindow/frmMDI.h"

#include "admin/company/AberturaParametrosEmpresa.h"
#include "common/lookups/UnitList.h"
#include "common/messages/ExperienceLevel.h"
#include "common/messages/StatusLabel.h"
#include "common/messages/StatusMessage.h"
#include "common/messages/frmExper.h"
#include "common/session/Session.h"
#include "common/sql/NullValues.h"
#include "common/sql/Statements.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/NomesJanelas.h"
#include "common/ui/ProgramEnd.h"
#include "common/ui/RotuloReduzido.h"
#include "platform/db/Database.h"
#include "platform/system/Clock.h"
#include "platform/ui/Dialogs.h"
#include "shell/mainwindow/ChildWindows.h"
#include "shell/mainwindow/LugarJanelaPrincipal.h"
#include "shell/mainwindow/MainWindowSettings.h"
#include "shell/mainwindow/MainWindowTexts.h"
#include "shell/mainwindow/MenuMnemonics.h"
#include "shell/mainwindow/MenuVisibility.h"
#include "shell/mainwindow/ProgramIcon.h"
#include "shell/mainwindow/UnitListWidth.h"
#include "shell/mainwindow/WindowsMenu.h"
#include "shell/mainwindow/frmNatal.h"
#include "shell/startup/WorkingDay.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <functional>

namespace tarvelune {

namespace {

constexpr int kIntervaloRelogio = 60000;

const char* const kNomesPaineis[4] = {"panMensagem", "panAtividade", "panUsuario", "panDataHora"};

// Runs `aoOcultar` once the frame it watches is hidden (closed), after the
// close has run its course.
class AoOcultar : public QObject {
public:
    AoOcultar(QObject* pai, std::function<void()> aoOcultar) : QObject(pai), m_aoOcultar(std::move(aoOcultar)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            QTimer::singleShot(0, parent(), m_aoOcultar);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_aoOcultar;
};

// The frame a child window is shown in (its sub-window), or the window itself.
const QWidget* quadroDe(const QWidget* janela)
{
    return qobject_cast<const QMdiSubWindow*>(janela->parentWidget()) ? janela->parentWidget() : janela;
}

} // namespace

frmMDI::frmMDI(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(janelas::frmMDI);
    setWindowTitle(tituloJanelaPrincipal(tituloSistemaAtual(), sessao().versaoBase));

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(mdiArea);
    connect(mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (sub) {
            WindowRegistry::instance().windowActivated(sub->widget());
            // Another window in front: the message on the status line was the other's.
            if (sub != m_janelaDaMensagem) {
                m_janelaDaMensagem = sub;
                gfExibirMensagemStatus(QString());
            }
        }
        atualizarTeclasDoMenu();
    });
    // Ctrl+F4 closes the window in front, as the desktop's Ctrl+W does.
    const QKeySequence ctrlF4(Qt::CTRL | Qt::Key_F4);
    if (!QKeySequence::keyBindings(QKeySequence::Close).contains(ctrlF4)) {
        auto* fechar = new QShortcut(ctrlF4, this);
        fechar->setObjectName(QStringLiteral("atalhoFecharJanela"));
        connect(fechar, &QShortcut::activated, mdiArea, &QMdiArea::closeActiveSubWindow);
    }

    montarMenus();
    montarBarra();
    montarStatus();

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(kIntervaloRelogio);
    connect(Timer2, &QTimer::timeout, this, &frmMDI::Timer2_Timer);

    setWindowIcon(iconePrograma());
    WindowRegistry::instance().setHost(this);
    definirListaUnidadesAtual(cmbUnidade);
    atualizarEntradas();
    resize(1024, 720);
}

frmMDI::~frmMDI()
{
    // The work area outlives this part of the window: its last signals find nothing here.
    disconnect(mdiArea, nullptr, this, nullptr);
    if (WindowRegistry::instance().host() == this)
        WindowRegistry::instance().setHost(nullptr);
    if (listaUnidadesAtual() == cmbUnidade)
        definirListaUnidadesAtual(nullptr);
    installStatusLine(nullptr);
}

void frmMDI::montarMenus()
{
    const QList<EntradaMenu> menus = arvoreMenus();
    for (const EntradaMenu& entrada : menus) {
        // The open windows are reached from their own menu, just before the help.
        if (&entrada == &menus.constLast())
            menuBar()->addMenu(criarMenuJanelas(mdiArea, this));
        QMenu* menu = menuBar()->addMenu(entrada.legenda);
        menu->setObjectName(entrada.chave);
        m_acoes.insert(entrada.chave, menu->menuAction());
        montarMenu(menu, entrada.itens);
    }
    atualizarTeclasDoMenu();
}

void frmMDI::atualizarTeclasDoMenu()
{
    // Alt+letter reaches the window in front before the menus: the menu bar
    // leaves alone the letters of the buttons every record window has
    // (Gravar, Excluir, Limpar, Sair) and those of the active window.
    QString reservadas = QStringLiteral("GELS");
    if (QMdiSubWindow* ativa = mdiArea->activeSubWindow())
        reservadas += teclasDosBotoes(ativa->widget());
    reatribuirTeclasDeAcesso(menuBar()->actions(), reservadas);
}

QMenu* frmMDI::montarMenu(QMenu* menu, const QList<EntradaMenu>& itens)
{
    connect(menu, &QMenu::aboutToShow, this, &frmMDI::atualizarEntradas);
    for (const EntradaMenu& entrada : itens) {
        QAction* action = nullptr;
        switch (entrada.tipo) {
        case EntradaMenu::Tipo::Menu: {
            QMenu* sub = menu->addMenu(entrada.legenda);
            sub->setObjectName(entrada.chave);
            action = sub->menuAction();
            montarMenu(sub, entrada.itens);
            break;
        }
        case EntradaMenu::Tipo::Janela: {
            action = menu->addAction(entrada.legenda);
            m_janelaDaAcao.insert(action, entrada.janela);
            m_entradaDaAcao.insert(action, entrada.chave);
            const QString chave = entrada.chave;
            connect(action, &QAction::triggered, this, [this, chave] { abrirEntrada(chave); });
            break;
        }
        case EntradaMenu::Tipo::Separador:
            action = menu->addSeparator();
            break;
        case EntradaMenu::Tipo::Saida:
            action = menu->addAction(entrada.legenda);
            connect(action, &QAction::triggered, this, &QWidget::close);
            break;
        }
        if (!entrada.chave.isEmpty()) {
            action->setObjectName(entrada.chave);
            m_acoes.insert(entrada.chave, action);
        }
    }
    return menu;
}

void frmMDI::montarBarra()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Laid out from the right end: the unit frame comes first and keeps its
    // place there whole; when the window is too narrow for everything, the
    // buttons (not the unit list) go into the toolbar's overflow menu.
    Toolbar1->setLayoutDirection(Qt::RightToLeft);

    auto* fraUnidade = new QWidget(Toolbar1);
    fraUnidade->setObjectName(QStringLiteral("fraUnidade"));
    // The room the buttons leave goes to the unit list first (up to its
    // chosen entry whole), then to the space between them.
    QSizePolicy politica(QSizePolicy::Expanding, QSizePolicy::Preferred);
    politica.setHorizontalStretch(1);
    fraUnidade->setSizePolicy(politica);
    fraUnidade->setLayoutDirection(Qt::LeftToRight);
    auto* layout = new QHBoxLayout(fraUnidade);
    layout->setContentsMargins(4, 0, 8, 0);
    auto* lblUnidade = new QLabel(QStringLiteral("Unidade Operacional"), fraUnidade);
    lblUnidade->setObjectName(QStringLiteral("lblUnidade"));
    cmbUnidade = new QComboBox(fraUnidade);
    cmbUnidade->setObjectName(QStringLiteral("cmbUnidade"));
    cmbUnidade->setToolTip(QStringLiteral("Unidade Operacional atual"));
    mostrarEntradasInteiras(cmbUnidade);
    // The list takes the room first, up to its whole entry; what is left
    // over stays left of the label, which keeps beside its list.
    layout->addStretch(1);
    layout->addWidget(lblUnidade);
    layout->addWidget(cmbUnidade, 1000);
    Toolbar1->addWidget(fraUnidade);
    connect(cmbUnidade, &QComboBox::activated, this, &frmMDI::cmbUnidade_Click);

    auto* espaco = new QWidget(Toolbar1);
    espaco->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    Toolbar1->addWidget(espaco);

    // The buttons from the last to the first, so that they read left to right.
    const QList<BotaoBarra> botoes = botoesBarra();
    for (auto it = botoes.crbegin(); it != botoes.crend(); ++it) {
        const BotaoBarra& botao = *it;
        if (botao.separadorDepois)
            Toolbar1->addSeparator();
        auto* action = new QAction(botao.texto, this);
        action->setObjectName(botao.chave);
        const QString entrada = botao.entrada;
        connect(action, &QAction::triggered, this, [this, entrada] { abrirEntrada(entrada); });
        Toolbar1->addAction(action);
        if (QWidget* button = Toolbar1->widgetForAction(action)) {
            button->setObjectName(botao.chave);
            button->setLayoutDirection(Qt::LeftToRight);
        }
        m_acoes.insert(botao.chave, action);
        if (const EntradaMenu* item = entradaMenu(entrada)) {
            m_janelaDaAcao.insert(action, item->janela);
            m_entradaDaAcao.insert(action, entrada);
        }
    }
}

void frmMDI::montarStatus()
{
    barStatus = new QStatusBar(this);
    barStatus->setObjectName(QStringLiteral("barStatus"));
    setStatusBar(barStatus);
    for (int i = 0; i < 4; ++i) {
        // A long message is cut short on screen, never widening the window.
        QLabel* panel = i == 0 ? new RotuloReduzido(barStatus) : new QLabel(barStatus);
        panel->setText(QStringLiteral(" "));
        panel->setObjectName(QString::fromLatin1(kNomesPaineis[i]));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (i == 0)
            barStatus->addWidget(panel, 1); // messages take what the others leave
        else
            barStatus->addPermanentWidget(panel);
        m_paineis[i] = panel;
    }
    m_paineis[1]->setToolTip(QStringLiteral(" Tipo de Atividade "));
    m_paineis[2]->setToolTip(QStringLiteral(" Usuário logado "));
    m_status = std::make_unique<StatusLabel>(m_paineis[0]);
    installStatusLine(m_status.get());
}

QLabel* frmMDI::painel(int numero) const
{
    return numero >= 1 && numero <= 4 ? m_paineis[numero - 1] : nullptr;
}

QAction* frmMDI::acao(const QString& chave) const
{
    return m_acoes.value(chave);
}

bool frmMDI::msCarregar()
{
    ponteiroAmpulheta();
    Session& s = sessao();
    const bool administrador = s.grupoUsuarioId == 1;

    m_ocultas = entradasOcultasDoDialeto(bancoAtual().dialect());

    // First start: the company parameters are asked of the administrator.
    if (administrador && apresentarParametrosEmpresa()) {
        ponteiroPadrao();
        abrirModalNaCarga(janelas::frmConfi, QVariant::fromValue(admin::AberturaParametrosEmpresa{true}));
        // Leaving the parameters at the first start ends the program.
        if (!Database::current() || !Database::current()->isOpen()) {
            m_encerrando = true;
            return false;
        }
        ponteiroAmpulheta();
    }

    const ListaUnidades unidades = carregarUnidades(s.grupoUsuarioId);
    if (unidades.ok && unidades.unidades.isEmpty()) {
        ponteiroPadrao();
        encerrar(mensagemSemUnidades());
        return false;
    }
    if (unidades.ok)
        preencherListaUnidades(cmbUnidade, unidades);
    if (cmbUnidade->currentIndex() < 0) {
        ponteiroPadrao();
        encerrar(QStringLiteral("Erro na carga das Unidades Operacionais. Contacte o Administrador do Zelvarin ")
                 + tituloSistemaAtual() + u'.');
        return false;
    }
    m_unidadeAnterior = cmbUnidade->currentIndex();

    if (apresentarNivelExperiencia(bancoAtual(), s.pessoaIdUsuario)) {
        ponteiroPadrao();
        frmExper experiencia(this);
        experiencia.exec();
        if (experiencia.encerramentoSolicitado()) {
            m_encerrando = true; // the experience window closed the connection and ended the program
            return false;
        }
        ponteiroAmpulheta();
    }

    const bool notaUnificada = notaFiscalUnificada();
    m_ocultas.unite(entradasOcultas(s.tipoEmpresa, notaUnificada));
    aplicarVisibilidade();

    atualizarDataHora();
    m_paineis[2]->setText(textoUsuario(s.nomeUsuario));
    m_paineis[1]->setText(textoAtividades(s.tipoEmpresa));

    const QString titulo = tituloSistemaAtual();
    setWindowTitle(tituloJanelaPrincipal(titulo, s.versaoBase));
    if (QAction* sobre = acao(QString::fromLatin1(chaves::kSobre)))
        sobre->setText(legendaSobre(titulo));
    atualizarTeclasDoMenu();

    // Where this user left it last time; the first time, the size it was made with.
    m_lugarRestaurado = restaurarLugarJanelaPrincipal(this, s.nomeUsuario);

    ponteiroPadrao();
    gfExibirMensagemStatus(QString());
    atualizarEntradas();
    Timer2->start();
    return true;
}

void frmMDI::aplicarVisibilidade()
{
    for (auto it = m_acoes.cbegin(); it != m_acoes.cend(); ++it)
        it.value()->setVisible(!m_ocultas.contains(it.key()));
}

void frmMDI::atualizarEntradas()
{
    const WindowRegistry& registry = WindowRegistry::instance();
    const bool administrador = sessao().grupoUsuarioId == 1;
    const QSet<QString> soAdministrador = {QString::fromLatin1(chaves::kParametrosEmpresa),
                                           QString::fromLatin1(chaves::kDadosEmpresa),
                                           QString::fromLatin1(chaves::kConfiguracaoNFe)};
    m_abertas.removeIf([](const auto& aberta) { return aberta.second.isNull(); });
    for (auto it = m_janelaDaAcao.cbegin(); it != m_janelaDaAcao.cend(); ++it) {
        QAction* action = it.key();
        bool habilitada = registry.contains(it.value());
        if (soAdministrador.contains(action->objectName()))
            habilitada = habilitada && administrador;
        if (const EntradaMenu* entrada = entradaMenu(m_entradaDaAcao.value(action)); entrada && abertaEmOutroModo(*entrada))
            habilitada = false;
        action->setEnabled(habilitada);
    }
}

bool frmMDI::abertaEmOutroModo(const EntradaMenu& entrada) const
{
    if (entrada.modo.isEmpty() && !entrada.umaAberta)
        return false;
    for (const auto& [nome, janela] : m_abertas) {
        // A window whose frame was closed is on its way out.
        if (!janela || nome != entrada.janela || quadroDe(janela)->isHidden())
            continue;
        if (entrada.umaAberta)
            return true;
        const QString modo = janela->property("modo").toString();
        if (!modo.isEmpty() && modo != entrada.modo)
            return true;
    }
    return false;
}

void frmMDI::abrirEntrada(const QString& chave)
{
    const EntradaMenu* entrada = entradaMenu(chave);
    if (!entrada)
        return;
    if (entrada->tipo == EntradaMenu::Tipo::Saida) {
        close();
        return;
    }
    if (entrada->tipo != EntradaMenu::Tipo::Janela)
        return;
    QAction* action = acao(chave);
    if (action && !action->isEnabled())
        return;
    WindowRegistry& registry = WindowRegistry::instance();
    if (!registry.contains(entrada->janela))
        return;
    registry.open(entrada->janela, AberturaJanela{entrada->modal, entrada->tituloJanela, entrada->parametros});
}

void frmMDI::showWindow(const QString& name, QWidget* window)
{
    QMdiSubWindow* sub = mdiArea->addSubWindow(window, molduraDaJanelaFilha(window));
    // A window open in one mode disables the entries that open it in another, until it closes.
    m_abertas.append({name, QPointer<QWidget>(window)});
    connect(window, &QObject::destroyed, this, &frmMDI::atualizarEntradas, Qt::QueuedConnection);
    atualizarEntradas();
    sub->setWindowIcon(windowIcon());
    escapeFechaJanela(sub);
    manterTamanhoFixo(sub);
    dimensionarJanelaFilha(sub, name);
    // A window that closes itself ("&Sair") takes its frame with it; queued,
    // so it never runs while the frame itself is being destroyed.
    connect(window, &QObject::destroyed, sub, &QWidget::close, Qt::QueuedConnection);
    QPointer<QWidget> aberta(window);
    sub->show(); // activates it: a window the user may not use is closed right here
    if (!aberta || !sub->isVisible())
        return;
    // Shown: the entries it disables; closed: they come back at once.
    atualizarEntradas();
    sub->installEventFilter(new AoOcultar(sub, [this] { atualizarEntradas(); }));
    posicionarEmCascata(mdiArea, sub);
    mdiArea->setActiveSubWindow(sub);
    focarPrimeiroCampo(window);
}

void frmMDI::Timer2_Timer()
{
    if (jornadaMudou(clock().today(), sessao().dataJornada) && !jornadaContinua(gfVerificarJornada())) {
        // The check has closed the connection and told the user why.
        m_encerrando = true;
        Timer2->stop();
        encerrarPrograma(0);
        return;
    }
    atualizarDataHora();
}

void frmMDI::atualizarDataHora()
{
    m_paineis[3]->setText(textoDataHora(sessao().dataJornada, clock().now()));
    m_paineis[3]->setToolTip(dicaDataHora(sessao().dataJornada));
}

void frmMDI::cmbUnidade_Click(int index)
{
    // Windows opened for one unit do not go on in another.
    if (index == m_unidadeAnterior)
        return;
    if (fecharJanelasAteDadosEmpresa(mdiArea).recusada) {
        // The user kept a window with unsaved work: it goes on in the unit it was opened for.
        const QSignalBlocker bloqueio(cmbUnidade);
        cmbUnidade->setCurrentIndex(m_unidadeAnterior);
        return;
    }
    m_unidadeAnterior = index;
}

void frmMDI::encerrar(const QString& mensagem)
{
    m_encerrando = true;
    dialogs().message(mensagem, tituloAcessoSistema(), DialogIcon::Information);
    if (Database* database = Database::current())
        database->close();
    encerrarPrograma(0);
}

void frmMDI::abrirModalNaCarga(const QString& janela, const QVariant& parametros)
{
    WindowRegistry& registry = WindowRegistry::instance();
    if (registry.contains(janela))
        registry.open(janela, AberturaJanela{true, {}, parametros});
}

void frmMDI::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_saudacaoFeita)
        return;
    m_saudacaoFeita = true;
    if (periodoBoasFestas(sessao().dataJornada)) {
        auto* cartao = new frmNatal;
        cartao->setAttribute(Qt::WA_DeleteOnClose);
        showWindow(cartao->objectName(), cartao);
    }
}

bool frmMDI::fecharJanelas()
{
    mdiArea->closeAllSubWindows();
    const QList<QMdiSubWindow*> abertas = mdiArea->subWindowList();
    return std::none_of(abertas.cbegin(), abertas.cend(), [](const QMdiSubWindow* sub) { return sub->isVisible(); });
}

void frmMDI::closeEvent(QCloseEvent* event)
{
    // Child windows close first; one that keeps itself open keeps the program running.
    if (!m_encerrando && !fecharJanelas()) {
        event->ignore();
        return;
    }
    m_encerrando = true;
    Timer2->stop();
    guardarLugarJanelaPrincipal(this, sessao().nomeUsuario);
    event->accept();
    if (Database* database = Database::current())
        database->close();
    encerrarPrograma(0);
}

} // namespace tarvelune
