#pragma once
#include <QHash>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;

namespace tarvelune {

// Where opened windows go: the main window shows them as its children; without
// one (tests, start-up) they are shown as they are.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual void showWindow(const QString& name, QWidget* window) = 0;
    // The window modal windows belong to (centred on, kept above).
    virtual QWidget* modalParent() { return nullptr; }
    // Closes the windows it shows, each asking first about its unsaved work;
    // false when one of them stayed open.
    virtual bool fecharJanelas() { return true; }
};

// Whether a window runs the permission check each time it becomes active:
// the windows named in the table of controlled windows do; the login, main,
// password, experience, about, company-parameter and search windows do not.
enum class Acesso { Controlado, Livre };

// How a window is opened: as a child window of the host, or modally (the call
// returns when it closes); the caption replaces the window's own when given.
//
// Values go to the opened window as its own typed parameter struct carried in
// `parametros` (declared with Q_DECLARE_METATYPE beside the window), and a
// window that lets the user choose something hands the choice back through
// WindowRegistry::devolverEscolha, which calls `aoEscolher`:
//
//     struct ParametrosBuscaPessoa { QString modo; };  // in its own header beside frmBCli
//     Q_DECLARE_METATYPE(ParametrosBuscaPessoa)
//     registry.addComParametros<ParametrosBuscaPessoa>("frmBCli", [](const ParametrosBuscaPessoa& p) {
//         return new frmBCli(p);
//     });
//     // the caller:
//     AberturaJanela abertura;
//     abertura.parametros = QVariant::fromValue(ParametrosBuscaPessoa{"CAD"});
//     abertura.aoEscolher = [this](const QVariant& escolha) { carregar(escolha.toLongLong()); };
//     registry.open("frmBCli", abertura);
//     // or modally, waiting for the answer (invalid when the user gave none):
//     const QVariant escolha = registry.escolher("frmBCli", abertura);
//     // inside frmBCli, when the user picks a row:
//     WindowRegistry::devolverEscolha(this, QVariant::fromValue(pessoaId)); close();
//
// Nothing passes through the session: each opening carries its own values.
struct AberturaJanela {
    bool modal = false;
    QString titulo;
    QVariant parametros = {};
    std::function<void(const QVariant& escolha)> aoEscolher = {};
};

// Windows by name ("frmmarca"), so one subsystem opens another's window
// without depending on it. The registry also runs the permission check of a
// controlled window each time it becomes active.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<QWidget*()>;
    using FactoryComParametros = std::function<QWidget*(const QVariant& parametros)>;

    static WindowRegistry& instance();

    // A window is controlled unless registered otherwise, so a window that
    // forgets to say so is never opened without its permission check. It
    // takes no parameters: an opening that brings some is refused.
    void add(const QString& name, Factory factory, Acesso acesso = Acesso::Controlado);
    // A window made from its own parameter struct, the AberturaJanela's
    // `parametros`. Opened with none it gets the struct's defaults; opened
    // with values of another type it is refused (open() makes nothing and
    // says why in the log): a wrong opening is the opener's mistake, not a
    // window to show with values it never got.
    template <class Parametros, class Fabrica>
    void addComParametros(const QString& name, Fabrica factory, Acesso acesso = Acesso::Controlado)
    {
        adicionar(
            name,
            [name, fabrica = std::move(factory)](const QVariant& parametros) -> QWidget* {
                if (!parametros.isValid())
                    return fabrica(Parametros{});
                if (parametros.metaType() != QMetaType::fromType<Parametros>()) {
                    recusarParametros(name, parametros);
                    return nullptr;
                }
                return fabrica(parametros.value<Parametros>());
            },
            acesso);
    }
    // A window that reads whatever an opening brings by itself (a stand-in
    // that records the openings); the program's windows take their own struct.
    void addAceitandoQualquerParametro(const QString& name, FactoryComParametros factory,
                                       Acesso acesso = Acesso::Controlado)
    {
        adicionar(name, std::move(factory), acesso);
    }
    void remove(const QString& name);
    bool contains(const QString& name) const;
    bool isControlled(const QString& name) const;
    QStringList names() const;

    // Creates the window and opens it; nullptr when the name is unknown, the
    // factory made nothing or the user's group may not use the window (checked
    // before it shows), and for a modal window once it has closed and gone.
    // The window gets the name as its objectName when it has none, and is
    // deleted when closed.
    QWidget* open(const QString& name, const AberturaJanela& abertura = {});

    // Opens the window modally and returns what it handed back with
    // devolverEscolha (an invalid value when it closed without a choice).
    QVariant escolher(const QString& name, AberturaJanela abertura = {});

    // A window hands its choice to whoever opened it (the opening's
    // aoEscolher); does nothing when the opener asked for none.
    static void devolverEscolha(QWidget* window, const QVariant& escolha);

    void setHost(WindowHost* host) { m_host = host; }
    WindowHost* host() const { return m_host; }

    // The host reports its child window that became active; a controlled one
    // runs the permission check. Top-level windows are watched by the registry.
    void windowActivated(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void adicionar(const QString& name, FactoryComParametros factory, Acesso acesso);
    static void recusarParametros(const QString& name, const QVariant& parametros);

    struct Entry {
        FactoryComParametros factory;
        Acesso acesso = Acesso::Controlado;
    };
    void showModal(QWidget* window);

    QHash<QString, Entry> m_entries;
    WindowHost* m_host = nullptr;
};

} // namespace tarvelune
