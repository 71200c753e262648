#include "common/ui/WindowRegistry.h"

#include <QWidget>

namespace tarvelune {

WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::add(const QString& name, Factory factory)
{
    m_factories.insert(name.toLower(), std::move(factory));
}

bool WindowRegistry::contains(const QString& name) const
{
    return m_factories.contains(name.toLower());
}

QStringList WindowRegistry::names() const
{
    return m_factories.keys();
}

QWidget* WindowRegistry::open(const QString& name)
{
    const auto found = m_factories.constFind(name.toLower());
    if (found == m_factories.constEnd())
        return nullptr;
    QWidget* window = (*found)();
    if (!window)
        return nullptr;
    if (m_host)
        m_host->showWindow(name, window);
    else
        window->show();
    return window;
}

} // namespace tarvelune
