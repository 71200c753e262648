#include "common/ui/WindowRegistry.h"

#include "common/access/AccessControl.h"
#include "common/ui/FieldServices.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

namespace tarvelune {

namespace {

constexpr const char* kControlada = "tarveluneControlada";
constexpr const char* kVerificando = "tarveluneVerificando";
constexpr const char* kRetorno = "tarveluneRetornoEscolha";

// Carries the opener's callback with the window, and dies with it.
class RetornoEscolha : public QObject {
public:
    RetornoEscolha(QWidget* window, std::function<void(const QVariant&)> callback)
        : QObject(window), aoEscolher(std::move(callback))
    {
        setObjectName(QString::fromLatin1(kRetorno));
    }
    std::function<void(const QVariant&)> aoEscolher;
};

} // namespace

WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::add(const QString& name, Factory factory, Acesso acesso)
{
    adicionar(
        name,
        [name, made = std::move(factory)](const QVariant& parametros) -> QWidget* {
            if (parametros.isValid()) {
                recusarParametros(name, parametros);
                return nullptr;
            }
            return made();
        },
        acesso);
}

void WindowRegistry::adicionar(const QString& name, FactoryComParametros factory, Acesso acesso)
{
    m_entries.insert(name.toLower(), Entry{std::move(factory), acesso});
}

void WindowRegistry::recusarParametros(const QString& name, const QVariant& parametros)
{
    qWarning("window %s refused an opening with parameters of type %s", qPrintable(name),
             parametros.metaType().name() ? parametros.metaType().name() : "?");
}

void WindowRegistry::remove(const QString& name)
{
    m_entries.remove(name.toLower());
}

bool WindowRegistry::contains(const QString& name) const
{
    return m_entries.contains(name.toLower());
}

bool WindowRegistry::isControlled(const QString& name) const
{
    const auto found = m_entries.constFind(name.toLower());
    return found != m_entries.constEnd() && found->acesso == Acesso::Controlado;
}

QStringList WindowRegistry::names() const
{
    return m_entries.keys();
}

QWidget* WindowRegistry::open(const QString& name, const AberturaJanela& abertura)
{
    const auto found = m_entries.constFind(name.toLower());
    if (found == m_entries.constEnd())
        return nullptr;
    const Entry entry = *found; // the factory may register or remove windows
    // The host at the time of the call: a window that becomes the host while
    // it is made (the main window) is not shown inside itself.
    WindowHost* host = m_host;
    QWidget* window = entry.factory(abertura.parametros);
    if (!window)
        return nullptr;
    if (abertura.aoEscolher)
        new RetornoEscolha(window, abertura.aoEscolher);
    if (window->objectName().isEmpty())
        window->setObjectName(name);
    if (!abertura.titulo.isEmpty())
        window->setWindowTitle(abertura.titulo);
    window->setAttribute(Qt::WA_DeleteOnClose);
    enterAvancaNasListas(window);
    if (entry.acesso == Acesso::Controlado) {
        // A window the group may not use never shows any of itself.
        if (!acessoPermitidoAoAbrir(window)) {
            delete window;
            return nullptr;
        }
        window->setProperty(kControlada, true);
        window->installEventFilter(this);
    }
    if (abertura.modal) {
        if (host && host == m_host && !window->parentWidget()) {
            if (QWidget* parent = host->modalParent()) {
                Qt::WindowFlags flags = window->windowFlags();
                if (!(flags & Qt::Window))
                    flags |= Qt::Dialog;
                window->setParent(parent, flags);
            }
        }
        QPointer<QWidget> guard(window);
        showModal(window);
        return guard.data();
    }
    if (host && host == m_host)
        host->showWindow(name, window);
    else
        window->show();
    return window;
}

QVariant WindowRegistry::escolher(const QString& name, AberturaJanela abertura)
{
    QVariant escolha;
    auto anterior = std::move(abertura.aoEscolher);
    abertura.aoEscolher = [&escolha, anterior](const QVariant& valor) {
        escolha = valor;
        if (anterior)
            anterior(valor);
    };
    abertura.modal = true;
    if (QWidget* window = open(name, abertura)) {
        // Still there after its modal run (hidden, not closed): it must not
        // reach the answer of a call that has returned.
        delete window->findChild<RetornoEscolha*>(QString::fromLatin1(kRetorno), Qt::FindDirectChildrenOnly);
    }
    return escolha;
}

void WindowRegistry::devolverEscolha(QWidget* window, const QVariant& escolha)
{
    if (!window)
        return;
    auto* retorno = window->findChild<RetornoEscolha*>(QString::fromLatin1(kRetorno), Qt::FindDirectChildrenOnly);
    if (retorno && retorno->aoEscolher)
        retorno->aoEscolher(escolha);
}

void WindowRegistry::showModal(QWidget* window)
{
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->exec(); // deletes the dialog afterwards (it is to be deleted on close)
        return;
    }
    // Any other window: modal to the whole program, and the call waits until it is gone.
    QPointer<QWidget> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    if (guard)
        loop.exec(QEventLoop::DialogExec);
}

void WindowRegistry::windowActivated(QWidget* window)
{
    if (!window || !window->property(kControlada).toBool() || window->property(kVerificando).toBool())
        return;
    // The refusal box moves the activation about; the check must not start
    // again for the same window while its box is on screen.
    QPointer<QWidget> guard(window);
    window->setProperty(kVerificando, true);
    gfVerificarAcesso(window);
    if (guard)
        guard->setProperty(kVerificando, false);
}

bool WindowRegistry::eventFilter(QObject* watched, QEvent* event)
{
    // Child windows of the main window are reported by the host when their
    // sub-window becomes active; a top-level window by its own activation.
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow())
            windowActivated(window);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tarvelune
