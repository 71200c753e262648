#pragma once
#include <QLabel>

namespace tarvelune {

// A one-line label that never asks for more width than it is given: a text
// longer than the room it has ends in "…", and the whole text is its tool tip.
// The window around it keeps its size whatever the text.
class RotuloReduzido : public QLabel {
    Q_OBJECT
public:
    explicit RotuloReduzido(QWidget* parent = nullptr);

    void definirTexto(const QString& texto);
    QString textoCompleto() const { return m_texto; }

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void reduzir();

    QString m_texto;
};

} // namespace tarvelune
