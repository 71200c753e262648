/*
 * Keeps window places in one INI file in the user's scope: the main window's geometry for each
 * login, and the content size of each child window by name. Keys are built from the hex of the
 * UTF-8 name, so any character is safe inside a key.
 */
#include "shell/mainwindow/LugarJanelaPrincipal.h"

#include <QSettings>
#include <QWidget>

namespace tarvelune {

namespace {

// A file of the user's own (~/.config/tarvelune/janelas.ini); the login goes
// into the key as hex, so no character of it can reach another key.
QString chave(const QString& usuario)
{
    // The login is trimmed first, so names differing only in surrounding blanks share one place.
    return QStringLiteral("JanelaPrincipal/") + QString::fromLatin1(usuario.trimmed().toUtf8().toHex());
}

QSettings arquivo()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tarvelune"), QStringLiteral("janelas"));
}

QString chaveJanela(const QString& janela)
{
    // Window names are not trimmed, unlike logins.
    return QStringLiteral("Janelas/") + QString::fromLatin1(janela.toUtf8().toHex());
}

} // namespace

void guardarTamanhoJanela(const QString& janela, const QSize& tamanho)
{
    // Empty names and invalid sizes are ignored when saving.
    if (!janela.isEmpty() && tamanho.isValid())
        arquivo().setValue(chaveJanela(janela), tamanho);
}

QSize tamanhoGuardadoJanela(const QString& janela)
{
    return janela.isEmpty() ? QSize() : arquivo().value(chaveJanela(janela)).toSize();
}

void esquecerTamanhoJanela(const QString& janela)
{
    arquivo().remove(chaveJanela(janela));
}

void guardarLugarJanelaPrincipal(const QWidget* janela, const QString& usuario)
{
    if (janela && !usuario.trimmed().isEmpty())
        arquivo().setValue(chave(usuario), janela->saveGeometry());
}

bool restaurarLugarJanelaPrincipal(QWidget* janela, const QString& usuario)
{
    if (!janela || usuario.trimmed().isEmpty())
        return false;
    const QByteArray lugar = arquivo().value(chave(usuario)).toByteArray();
    // Returns false when nothing is stored or the stored geometry cannot be restored.
    return !lugar.isEmpty() && janela->restoreGeometry(lugar);
}

} // namespace tarvelune
