/*
 * Writes status text to a label held through QPointer, using definirTexto when the label is a
 * RotuloReduzido; once the label is destroyed, nothing is written.
 */
#include "common/messages/StatusLabel.h"

#include "common/ui/RotuloReduzido.h"

#include <QLabel>

namespace tarvelune {

StatusLabel::StatusLabel(QLabel* panel) : m_panel(panel) {}

void StatusLabel::showText(const QString& text)
{
    if (auto* reduzido = qobject_cast<RotuloReduzido*>(m_panel.data()))
        reduzido->definirTexto(text);
    else if (m_panel)
        m_panel->setText(text);
}

} // namespace tarvelune
