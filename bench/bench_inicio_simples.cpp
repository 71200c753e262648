// The bare Qt program bench_inicio measures the real start against: a
// frameless splash like the program's (its picture drawn with the same
// gradient and texts, the company in bold, the version), drawn first, then at
// once a login window with the program's widgets and texts (a group of two
// labels and two fields, one of them a password, and two buttons). It says
// in Qt's log when the splash and the login are first drawn, as the program
// does, and ends when the login is drawn. Linked to Qt alone.
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdlib>

namespace {

// Through Qt's log, as the program's words go (with the time the benchmark
// asks for in QT_MESSAGE_PATTERN).
void avisar(const char* texto)
{
    qInfo("%s", texto);
}

QPixmap figura()
{
    QPixmap imagem(QSize(440, 200));
    imagem.fill(Qt::white);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    const QColor cor(0x1f, 0x5f, 0x9f);
    QLinearGradient faixa(0, 0, imagem.width(), imagem.height());
    faixa.setColorAt(0, cor.lighter(150));
    faixa.setColorAt(1, cor.darker(130));
    pintor.fillRect(imagem.rect(), faixa);
    QFont marca = pintor.font();
    marca.setPointSize(30);
    marca.setBold(true);
    pintor.setFont(marca);
    pintor.setPen(Qt::white);
    pintor.drawText(QRect(0, 30, imagem.width(), 70), Qt::AlignCenter, QStringLiteral("Zelvarin"));
    QFont subtitulo = pintor.font();
    subtitulo.setPointSize(14);
    subtitulo.setBold(false);
    pintor.setFont(subtitulo);
    pintor.drawText(QRect(10, 110, imagem.width() - 20, 60), Qt::AlignCenter | Qt::TextWordWrap,
                    QStringLiteral("Zedizer uv Izoz Iridoz"));
    return imagem;
}

class Abertura : public QWidget {
public:
    Abertura() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        auto* moldura = new QFrame(this);
        moldura->setFrameStyle(QFrame::Box | QFrame::Plain);
        moldura->setLineWidth(2);
        auto* imagem = new QLabel(moldura);
        imagem->setAlignment(Qt::AlignCenter);
        imagem->setPixmap(figura());
        auto* empresa = new QLabel(QStringLiteral("Empresa Demonstração Ltda"), moldura);
        empresa->setTextFormat(Qt::PlainText);
        empresa->setAlignment(Qt::AlignCenter);
        QFont destaque = empresa->font();
        destaque.setPointSize(destaque.pointSize() + 3);
        destaque.setBold(true);
        empresa->setFont(destaque);
        auto* versao = new QLabel(QStringLiteral("Versão 68"), moldura);
        versao->setTextFormat(Qt::PlainText);
        versao->setAlignment(Qt::AlignCenter);
        auto* dentro = new QVBoxLayout(moldura);
        dentro->addWidget(imagem);
        dentro->addWidget(empresa);
        dentro->addWidget(versao);
        auto* fora = new QVBoxLayout(this);
        fora->setContentsMargins(0, 0, 0, 0);
        fora->addWidget(moldura);
        adjustSize();
        if (const QScreen* tela = screen())
            move(tela->availableGeometry().center() - rect().center());
    }
    bool desenhada = false;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QWidget::paintEvent(event);
        if (!desenhada) {
            desenhada = true;
            avisar("splash drawn");
        }
    }
};

class Acesso : public QWidget {
public:
    Acesso()
        : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                               | Qt::MSWindowsFixedSizeDialogHint)
    {
        setWindowTitle(QStringLiteral(" Acesso ao Sistema"));
        auto* grupo = new QGroupBox(this);
        auto* nome = new QLabel(QStringLiteral("Usuário"), grupo);
        auto* senha = new QLabel(QStringLiteral("Senha"), grupo);
        auto* campoNome = new QLineEdit(grupo);
        campoNome->setMaxLength(50);
        campoNome->setMinimumWidth(220);
        auto* campoSenha = new QLineEdit(grupo);
        campoSenha->setMaxLength(50);
        campoSenha->setEchoMode(QLineEdit::Password);
        campoSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
        auto* campos = new QGridLayout(grupo);
        campos->addWidget(nome, 0, 0);
        campos->addWidget(campoNome, 0, 1);
        campos->addWidget(senha, 1, 0);
        campos->addWidget(campoSenha, 1, 1);
        auto* entrar = new QPushButton(QStringLiteral("&Entrar"), this);
        auto* sair = new QPushButton(QStringLiteral("&Sair"), this);
        auto* botoes = new QHBoxLayout;
        botoes->addStretch();
        botoes->addWidget(entrar);
        botoes->addWidget(sair);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(grupo);
        layout->addLayout(botoes);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        campoNome->setText(QStringLiteral("admin"));
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QWidget::paintEvent(event);
        avisar("login drawn");
        std::_Exit(0);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Abertura abertura;
    abertura.show();
    QDeadlineTimer prazo(1000);
    while (!abertura.desenhada && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 10);
    Acesso acesso;
    acesso.show();
    abertura.close();
    return application.exec();
}
