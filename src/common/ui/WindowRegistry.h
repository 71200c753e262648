#pragma once
#include <QHash>
#include <QString>

#include <functional>

class QWidget;

namespace tarvelune {

// Where opened windows go: the main window shows them as its children; without
// one (tests, start-up) they are shown as they are.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual void showWindow(const QString& name, QWidget* window) = 0;
};

// Windows by name ("frmmarca"), so one subsystem opens another's window
// without depending on it.
class WindowRegistry {
public:
    using Factory = std::function<QWidget*()>;

    static WindowRegistry& instance();

    void add(const QString& name, Factory factory);
    bool contains(const QString& name) const;
    QStringList names() const;
    // Creates the window and hands it to the host; nullptr when unknown.
    QWidget* open(const QString& name);

    void setHost(WindowHost* host) { m_host = host; }

private:
    QHash<QString, Factory> m_factories;
    WindowHost* m_host = nullptr;
};

} // namespace tarvelune
