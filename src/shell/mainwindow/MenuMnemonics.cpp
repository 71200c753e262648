#include "shell/mainwindow/MenuMnemonics.h"

#include <QAction>
#include <QMenu>
#include <QSet>

namespace tarvelune {

namespace {

// Letters compare without case and accents: "É" and "e" are the same key.
QChar chaveDe(QChar letra)
{
    const QString base = QString(letra).normalized(QString::NormalizationForm_D);
    return base.isEmpty() ? letra.toLower() : base.at(0).toLower();
}

// The position of the letter marked by a single "&", or -1.
qsizetype posicaoMarcada(const QString& legenda)
{
    for (qsizetype i = 0; i + 1 < legenda.size(); ++i) {
        if (legenda.at(i) != u'&')
            continue;
        if (legenda.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return i + 1;
    }
    return -1;
}

qsizetype escolherLetra(const QString& legenda, const QSet<QChar>& usadas)
{
    // First the initials of the words, then any letter.
    for (int passo = 0; passo < 2; ++passo) {
        for (qsizetype i = 0; i < legenda.size(); ++i) {
            const QChar c = legenda.at(i);
            if (!c.isLetter() || usadas.contains(chaveDe(c)))
                continue;
            const bool inicial = i == 0 || !legenda.at(i - 1).isLetterOrNumber();
            if (passo == 1 || inicial)
                return i;
        }
    }
    return -1;
}

} // namespace

QString semTeclaDeAcesso(const QString& legenda)
{
    QString texto;
    for (qsizetype i = 0; i < legenda.size(); ++i) {
        if (legenda.at(i) == u'&' && i + 1 < legenda.size())
            ++i;
        texto += legenda.at(i);
    }
    return texto;
}

void atribuirTeclasDeAcesso(const QList<QAction*>& nivel)
{
    QSet<QChar> usadas;
    for (QAction* action : nivel) {
        const qsizetype marcada = posicaoMarcada(action->text());
        if (marcada >= 0)
            usadas.insert(chaveDe(action->text().at(marcada)));
    }
    for (QAction* action : nivel) {
        if (action->isSeparator())
            continue;
        const QString legenda = action->text();
        if (posicaoMarcada(legenda) < 0 && !legenda.isEmpty()) {
            const qsizetype i = escolherLetra(legenda, usadas);
            if (i >= 0) {
                usadas.insert(chaveDe(legenda.at(i)));
                action->setText(legenda.left(i) + u'&' + legenda.mid(i));
            }
        }
        if (QMenu* sub = action->menu())
            atribuirTeclasDeAcesso(sub->actions());
    }
}

} // namespace tarvelune
