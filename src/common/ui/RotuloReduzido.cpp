/*
 * Keeps the full text in m_texto and shows only what fits. Each new text and each resize elides it
 * again to the current width, and the zero-width size hints let the layout, not the text, set that
 * width.
 */
#include "common/ui/RotuloReduzido.h"

#include <QFontMetrics>

namespace tarvelune {

RotuloReduzido::RotuloReduzido(QWidget* parent) : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

void RotuloReduzido::definirTexto(const QString& texto)
{
    m_texto = texto;
    reduzir();
}

QSize RotuloReduzido::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

QSize RotuloReduzido::sizeHint() const
{
    return {0, QLabel::sizeHint().height()};
}

void RotuloReduzido::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    reduzir();
}

void RotuloReduzido::reduzir()
{
    // Not on screen yet: no width to fit; the first resize on showing fits it.
    const int largura = contentsRect().width() - 2 * margin() - 2 * qMax(0, indent());
    const QString visivel =
        isVisible() ? fontMetrics().elidedText(m_texto, Qt::ElideRight, qMax(0, largura)) : m_texto;
    QLabel::setText(visivel);
    setToolTip(visivel == m_texto ? QString() : m_texto);
}

} // namespace tarvelune
