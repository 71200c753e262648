#include "common/messages/StatusLabel.h"

#include <QLabel>

namespace tarvelune {

StatusLabel::StatusLabel(QLabel* panel) : m_panel(panel) {}

void StatusLabel::showText(const QString& text)
{
    if (m_panel)
        m_panel->setText(text);
}

} // namespace tarvelune
