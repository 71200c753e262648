#include "shell/mainwindow/MenuMnemonics.h"

#include <QAbstractButton>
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

// A free letter of the caption: with `soIniciais`, only the first letter of a word.
qsizetype escolherLetra(const QString& legenda, const QSet<QChar>& usadas, bool soIniciais)
{
    for (qsizetype i = 0; i < legenda.size(); ++i) {
        const QChar c = legenda.at(i);
        if (!c.isLetter() || usadas.contains(chaveDe(c)))
            continue;
        const bool inicial = i == 0 || !legenda.at(i - 1).isLetterOrNumber();
        if (!soIniciais || inicial)
            return i;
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

void atribuirTeclasDeAcesso(const QList<QAction*>& nivel, const QString& reservadas)
{
    QSet<QChar> usadas;
    for (const QChar letra : reservadas)
        usadas.insert(chaveDe(letra));
    for (QAction* action : nivel) {
        const qsizetype marcada = posicaoMarcada(action->text());
        if (marcada >= 0)
            usadas.insert(chaveDe(action->text().at(marcada)));
    }
    // First the initials of every entry, then any letter for those left, so
    // that no entry takes another's initial as its second choice.
    for (const bool soIniciais : {true, false}) {
        for (QAction* action : nivel) {
            const QString legenda = action->text();
            if (action->isSeparator() || legenda.isEmpty() || posicaoMarcada(legenda) >= 0)
                continue;
            const qsizetype i = escolherLetra(legenda, usadas, soIniciais);
            if (i >= 0) {
                usadas.insert(chaveDe(legenda.at(i)));
                action->setText(legenda.left(i) + u'&' + legenda.mid(i));
            }
        }
    }
    for (QAction* action : nivel)
        if (QMenu* sub = action->menu())
            atribuirTeclasDeAcesso(sub->actions());
}

void reatribuirTeclasDeAcesso(const QList<QAction*>& nivel, const QString& reservadas)
{
    for (QAction* action : nivel) {
        const QString legenda = action->text();
        const qsizetype marcada = posicaoMarcada(legenda);
        if (marcada >= 0)
            action->setText(legenda.left(marcada - 1) + legenda.mid(marcada));
    }
    atribuirTeclasDeAcesso(nivel, reservadas);
}

QString teclasDosBotoes(const QWidget* janela)
{
    QString letras;
    if (!janela)
        return letras;
    for (const QAbstractButton* botao : janela->findChildren<QAbstractButton*>()) {
        const qsizetype marcada = posicaoMarcada(botao->text());
        if (marcada >= 0)
            letras += botao->text().at(marcada);
    }
    return letras;
}

} // namespace tarvelune
