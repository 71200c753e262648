#include "shell/startup/frmSplash.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "common/session/Session.h"
#include "common/ui/BusyPointer.h"
#include "common/ui/NomesJanelas.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "schema/upgrade/VersionGate.h"
#include "schema/upgrade/frmatual.h"
#include "shell/login/frmfire.h"
#include "shell/startup/CompanyData.h"
#include "shell/startup/CompletarBase.h"
#include "shell/startup/SplashArt.h"
#include "shell/startup/WorkingDay.h"
#include "shell/startup/WorkstationRow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QLoggingCategory>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvelune {

namespace {

// How long the first show waits for the window to be drawn.
constexpr int kEsperaDesenhoMs = 1000;

// The three editions and the system title that shows each picture.
constexpr const char* kTituloVenda = "Zedizer uv Izoz Iridoz";
constexpr const char* kTituloBrevantor = "Brevantor";
constexpr const char* kTituloNFe = "DE-r Urizivi ve Zura Deduro Dodozozoze";

// "tarvelune.abertura": when the splash is first drawn, when its load ends,
// when the login opens and when it is first drawn (off unless asked for by
// QT_LOGGING_RULES; the start-up benchmarks read it).
Q_LOGGING_CATEGORY(lcAbertura, "tarvelune.abertura", QtWarningMsg)

// Tells the log when the window it watches is first drawn, then goes.
class PrimeiroDesenho final : public QObject {
public:
    PrimeiroDesenho(QWidget* janela, const char* aviso) : QObject(janela), m_aviso(aviso)
    {
        janela->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            qCInfo(lcAbertura, "%s", m_aviso);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    const char* m_aviso;
};

struct Edicao {
    const char* titulo;
    QColor cor;
};

// The picture is drawn when its edition is first shown: one of three is.
QLabel* figura(QWidget* parent, const char* nome, const Edicao& edicao)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(nome));
    label->setProperty("titulo", QString::fromLatin1(edicao.titulo));
    label->setProperty("cor", edicao.cor);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void mostrarFigura(QLabel* figura, bool visivel)
{
    if (visivel && figura->pixmap().isNull())
        figura->setPixmap(desenharEdicao(figura->property("titulo").toString(), figura->property("cor").value<QColor>()));
    figura->setVisible(visivel);
}

QLabel* rotulo(QWidget* parent, const char* nome)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(nome));
    // A label without a buddy shows "&" as itself; plain text keeps a name
    // with "<" from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Why the version of the open database could not be read.
QString mensagemBaseNaoLida(Database& database)
{
    const QString base = database.dialect() == Dialect::Sqlite
        ? QStringLiteral("O arquivo ") + QDir::toNativeSeparators(database.parameters().sqliteFile)
        : QStringLiteral("A base de dados do servidor");
    return base + QStringLiteral(" não é uma base de dados da empresa: a versão da base (tabela Configuracao) ")
        + QStringLiteral("não pôde ser lida. Nada foi alterado.");
}

// How long the loaded splash stays before the login opens:
// TARVELUNE_ESPERA_ABERTURA_MS when it holds a number of milliseconds (the
// start-up benchmark sets 0, so that the login is measured as the load leaves
// the machine, not after seconds of waiting), else the usual five seconds.
int intervaloAbertura()
{
    bool numero = false;
    const int pedido = qEnvironmentVariableIntValue("TARVELUNE_ESPERA_ABERTURA_MS", &numero);
    return numero && pedido >= 0 ? pedido : frmSplash::kIntervaloAbertura;
}

// The system's title the session holds, this system's own when none.
QString tituloDaSessao()
{
    return sessao().tituloSistema.isEmpty() ? QString::fromLatin1(Session::tituloSistemaPadrao)
                                            : sessao().tituloSistema;
}

} // namespace

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(janelas::frmSplash);
    setWindowTitle(QStringLiteral("Zelvarin"));

    fraZelvarin = new QFrame(this);
    fraZelvarin->setObjectName(QStringLiteral("fraZelvarin"));
    fraZelvarin->setFrameStyle(QFrame::Box | QFrame::Plain);
    fraZelvarin->setLineWidth(2);

    picVenda = figura(fraZelvarin, "picVenda", {kTituloVenda, QColor(0x1f, 0x5f, 0x9f)});
    PicBrevantor = figura(fraZelvarin, "PicBrevantor", {kTituloBrevantor, QColor(0x2f, 0x7f, 0x3f)});
    picNFe = figura(fraZelvarin, "picNFe", {kTituloNFe, QColor(0x8f, 0x3f, 0x1f)});
    lblEmpresa = rotulo(fraZelvarin, "lblEmpresa");
    QFont destaque = lblEmpresa->font();
    destaque.setPointSize(destaque.pointSize() + 3);
    destaque.setBold(true);
    lblEmpresa->setFont(destaque);
    lblVersao = rotulo(fraZelvarin, "lblVersao");
    // The lines keep their height while empty: the window does not change
    // size when the load fills them, and only they are drawn again.
    for (QLabel* linha : {lblEmpresa, lblVersao})
        linha->setMinimumHeight(linha->fontMetrics().height());

    auto* figuras = new QGridLayout;
    for (QLabel* picture : {picVenda, PicBrevantor, picNFe}) {
        figuras->addWidget(picture, 0, 0);
        picture->installEventFilter(this);
    }
    auto* dentro = new QVBoxLayout(fraZelvarin);
    dentro->addLayout(figuras);
    dentro->addWidget(lblEmpresa);
    dentro->addWidget(lblVersao);
    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->addWidget(fraZelvarin);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(intervaloAbertura());
    connect(Timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);
}

void frmSplash::mostrarEdicao(const QString& tituloSistema)
{
    const bool brevantor = tituloSistema == QLatin1String(kTituloBrevantor);
    const bool nfe = tituloSistema == QLatin1String(kTituloNFe);
    // This system's own title, and any other, shows the sales edition.
    mostrarFigura(picVenda, !brevantor && !nfe);
    mostrarFigura(PicBrevantor, brevantor);
    mostrarFigura(picNFe, nfe);
}

void frmSplash::centralizar()
{
    adjustSize();
    setFixedSize(fraZelvarin->sizeHint());
    if (const QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
}

void frmSplash::mostrarAbertura()
{
    mostrarEdicao(QString::fromLatin1(Session::tituloSistemaPadrao));
    centralizar();
    ponteiroAmpulheta();
    show();
    // The work that follows holds the event loop: the window is drawn first.
    QDeadlineTimer prazo(kEsperaDesenhoMs);
    while (!m_desenhada && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 10);
}

void frmSplash::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!m_desenhada) {
        m_desenhada = true;
        qCInfo(lcAbertura, "splash drawn");
    }
}

frmSplash::Resultado frmSplash::carregar(Database& database)
{
    ponteiroAmpulheta();
    Timer1->start();
    const QString tituloSistema = tituloDaSessao();
    mostrarEdicao(tituloSistema);

    const VerificacaoVersao versao = gfVerificarVersao(database);
    sessao().versaoBase = versao.versaoBase;
    if (!versao.lida) {
        // No version to compare: not a company database (or one that cannot be
        // read). Nothing is upgraded or written.
        Timer1->stop();
        ponteiroPadrao();
        dialogs().beep();
        const QString mensagem = mensagemBaseNaoLida(database);
        database.close();
        dialogs().message(mensagem, tituloErroVersao(), DialogIcon::Error);
        return Resultado::Encerrar;
    }
    if (!versao.legivel) {
        // A value that is no version number is neither older nor newer: the
        // database is not upgraded on its account.
        Timer1->stop();
        ponteiroPadrao();
        dialogs().beep();
        qWarning("Tarvelune: Configuracao.Versao holds no version number: %s", qPrintable(versao.textoGuardado.left(40)));
        database.close();
        dialogs().message(mensagemVersaoIlegivel(versao.textoGuardado), tituloErroVersao(), DialogIcon::Error);
        return Resultado::Encerrar;
    }
    if (versao.resultado == VersaoAtualizar) {
        Timer1->stop();
        close();
        ponteiroPadrao();
        {
            frmatual atualizacao(database);
            atualizacao.atualizar();
        }
        database.close();
        return Resultado::Encerrar;
    }
    if (versao.resultado == VersaoIncompativel) {
        Timer1->stop();
        ponteiroPadrao();
        dialogs().beep();
        database.close();
        dialogs().message(mensagemVersaoIncompativel(tituloSistema), tituloErroVersao(), DialogIcon::None);
        return Resultado::Encerrar;
    }

    completarBaseAberta(database);
    carregarDadosEmpresa(database);

    // The question must not have the login open behind it.
    Timer1->stop();
    if (!jornadaContinua(gfVerificarJornada(database)))
        return Resultado::Encerrar;
    Timer1->start();

    if (!registrarEstacao(database)) {
        Timer1->stop();
        return Resultado::Encerrar;
    }

    mostrarCarregada(versao.versaoBase);
    return Resultado::Continuar;
}

void frmSplash::concluirCarga(int versaoBase)
{
    Timer1->start();
    mostrarEdicao(tituloDaSessao());
    mostrarCarregada(versaoBase);
}

void frmSplash::mostrarCarregada(int versaoBase)
{
    lblVersao->setText(textoRotuloVersao(versaoBase));
    lblEmpresa->setText(sessao().nomeEmpresa);
    centralizar();

    ponteiroAmpulheta();
    show();
    m_carregada = true;
    qCInfo(lcAbertura, "splash loaded");
}

void frmSplash::Timer1_Timer()
{
    abrirLogin();
}

void frmSplash::pic_DblClick()
{
    abrirLogin();
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type tipo = event->type();
    if ((tipo == QEvent::MouseButtonDblClick || tipo == QEvent::MouseButtonPress)
        && (watched == picVenda || watched == PicBrevantor || watched == picNFe)) {
        if (m_carregada)
            pic_DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// A key or a click skips the wait once the start's work is done; before that
// the login would open over a load still running.
void frmSplash::keyPressEvent(QKeyEvent* event)
{
    if (m_carregada)
        abrirLogin();
    event->accept();
}

void frmSplash::mousePressEvent(QMouseEvent* event)
{
    if (m_carregada)
        abrirLogin();
    event->accept();
}

void frmSplash::abrirLogin()
{
    // The timer and a double-click may both come: one login only.
    if (m_loginAberto)
        return;
    m_loginAberto = true;
    Timer1->stop();
    qCInfo(lcAbertura, "login opening");
    ponteiroAmpulheta();
    QWidget* login = nullptr;
    if (m_aberturaLogin) {
        login = m_aberturaLogin();
    } else {
        auto* janela = new frmfire;
        janela->setAttribute(Qt::WA_DeleteOnClose);
        login = janela;
    }
    m_login = login;
    if (login && lcAbertura().isInfoEnabled())
        new PrimeiroDesenho(login, "login drawn");
    if (login)
        login->show();
    ponteiroPadrao();
    emit loginAberto(login);
    close();
}

} // namespace tarvelune
