/*
 * Shows a greeting card as a plain widget: centred lines of large bold italic serif text above a
 * button that closes it. paintEvent draws the background as a gradient beneath the labels.
 * showEvent centres the card only the first time it is shown.
 */
#include "shell/mainwindow/frmNatal.h"

#include "common/ui/NomesJanelas.h"
#include "common/ui/WindowPlacement.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvelune {

frmNatal::frmNatal(QWidget* parent) : QWidget(parent)
{
    setObjectName(janelas::frmNatal);
    setWindowTitle(QStringLiteral(" Boas Festas"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(40, 30, 40, 20);
    // The stretches above and below the lines keep the text centred vertically, with the button at
    // the bottom.
    layout->addStretch();

    QFont fonte(QStringLiteral("Liberation Serif"));
    fonte.setStyleHint(QFont::Serif);
    fonte.setPointSize(22);
    fonte.setBold(true);
    fonte.setItalic(true);
    int numero = 1;
    for (const QString& linha : linhas()) {
        auto* label = new QLabel(linha, this);
        // The labels are named lblLinha1 to lblLinha5, in the order linhas returns them.
        label->setObjectName(QStringLiteral("lblLinha%1").arg(numero++));
        label->setFont(fonte);
        label->setAlignment(Qt::AlignCenter);
        // A fixed text colour, so the lines stay readable on the painted background whatever the
        // style.
        label->setStyleSheet(QStringLiteral("color: #fff8dc;"));
        layout->addWidget(label);
    }
    layout->addStretch();

    btnFechar = new QPushButton(QStringLiteral("&Fechar Cartão"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    layout->addWidget(btnFechar, 0, Qt::AlignHCenter);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    resize(560, 400);
}

QStringList frmNatal::linhas()
{
    return {QStringLiteral("a Zelvarin Dareriro"), QStringLiteral("deseja a todos os Clientes"),
            QStringLiteral("e seus Familiares"), QStringLiteral("um Feliz Natal e"),
            QStringLiteral("um Próspero Ano Novo!")};
}

void frmNatal::paintEvent(QPaintEvent* event)
{
    // The card's background: a deep red fading to green, drawn rather than
    // loaded so the card needs no picture file.
    QPainter painter(this);
    // The gradient runs from the top-left to the bottom-right corner and is taken from rect() at
    // each paint, so it follows resizes.
    QLinearGradient fundo(rect().topLeft(), rect().bottomRight());
    fundo.setColorAt(0.0, QColor(0x8b, 0x0a, 0x1a));
    fundo.setColorAt(1.0, QColor(0x0b, 0x4d, 0x23));
    painter.fillRect(rect(), fundo);
    QWidget::paintEvent(event);
}

void frmNatal::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show centres the card; showing it again later leaves it where it was.
    if (!m_colocada) {
        m_colocada = true;
        gfCentralizarTela(this);
    }
}

} // namespace tarvelune
