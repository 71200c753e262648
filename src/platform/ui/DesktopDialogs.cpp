/*
 * Shows the program's dialogs with Qt and lets a global pointer redirect every call to another
 * Dialogs implementation. dialogs() returns the installed service if there is one, otherwise a
 * function-static DesktopDialogs built on the first call. message() translates the icon, button
 * and default-answer enums into QMessageBox settings, and the clicked button back into a
 * DialogAnswer.
 */
#include "platform/ui/DesktopDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace tarvelune {

namespace {

// The pointer is not owned; whoever installs a service must reset it before that service is
// destroyed.
Dialogs* g_installed = nullptr;

QMessageBox::StandardButton standardButton(DialogAnswer answer)
{
    switch (answer) {
    case DialogAnswer::Ok: return QMessageBox::Ok;
    case DialogAnswer::Cancel: return QMessageBox::Cancel;
    case DialogAnswer::Yes: return QMessageBox::Yes;
    case DialogAnswer::No: return QMessageBox::No;
    }
    // This is reached only for a value outside the enum, and falls back to Ok.
    return QMessageBox::Ok;
}

} // namespace

Dialogs& dialogs()
{
    static DesktopDialogs desktop;
    return g_installed ? *g_installed : desktop;
}

void installDialogs(Dialogs* service)
{
    g_installed = service;
}

DialogAnswer DesktopDialogs::message(const QString& text, const QString& title, DialogIcon icon,
                                     DialogButtons buttons, DialogAnswer defaultAnswer)
{
    // The active window may be null; the box then has no parent.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case DialogIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case DialogIcon::Information: box.setIcon(QMessageBox::Information); break;
    case DialogIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case DialogIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case DialogIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
    case DialogButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case DialogButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case DialogButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case DialogButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    box.setDefaultButton(standardButton(defaultAnswer));
    switch (box.exec()) {
    case QMessageBox::Cancel: return DialogAnswer::Cancel;
    case QMessageBox::Yes: return DialogAnswer::Yes;
    case QMessageBox::No: return DialogAnswer::No;
    // Any other result maps to Ok for the Ok and OkCancel boxes and to Cancel for the rest. For
    // example, a YesNo box that ends without Yes or No gives Cancel.
    default: return buttons == DialogButtons::Ok ? DialogAnswer::Ok
                    : (buttons == DialogButtons::OkCancel ? DialogAnswer::Ok : DialogAnswer::Cancel);
    }
}

QString DesktopDialogs::openFileName(const QString& title, const QString& folder, const QString& filter)
{
    // Qt returns an empty string when the user cancels, which is what the Dialogs contract
    // expects.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), title, folder, filter);
}

QString DesktopDialogs::saveFileName(const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), title, folder, filter);
}

QString DesktopDialogs::folderName(const QString& title, const QString& folder)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, folder);
}

void DesktopDialogs::beep()
{
    QApplication::beep();
}

} // namespace tarvelune
