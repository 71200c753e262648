#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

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
};

// Whether a window runs the permission check each time it becomes active:
// the windows named in the table of controlled windows do; the login, main,
// password, experience, about, company-parameter and search windows do not.
enum class Acesso { Controlado, Livre };

// How a window is opened: as a child window of the host, or modally (the call
// returns when it closes); the caption replaces the window's own when given.
struct AberturaJanela {
    bool modal = false;
    QString titulo;
};

// Windows by name ("frmmarca"), so one subsystem opens another's window
// without depending on it. The registry also runs the permission check of a
// controlled window each time it becomes active.
class WindowRegistry : public QObject {
    Q_OBJECT
public:
    using Factory = std::function<QWidget*()>;

    static WindowRegistry& instance();

    // A window is controlled unless registered otherwise, so a window that
    // forgets to say so is never opened without its permission check.
    void add(const QString& name, Factory factory, Acesso acesso = Acesso::Controlado);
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

    void setHost(WindowHost* host) { m_host = host; }
    WindowHost* host() const { return m_host; }

    // The host reports its child window that became active; a controlled one
    // runs the permission check. Top-level windows are watched by the registry.
    void windowActivated(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        Factory factory;
        Acesso acesso = Acesso::Controlado;
    };
    void showModal(QWidget* window);

    QHash<QString, Entry> m_entries;
    WindowHost* m_host = nullptr;
};

} // namespace tarvelune
