/*
 * The desktop implementation of Dialogs, which dialogs() falls back to when no other service is
 * installed. Each method shows a real Qt dialog and blocks until it closes.
 */
#pragma once
#include "platform/ui/Dialogs.h"

namespace tarvelune {

// QMessageBox and QFileDialog, parented on the active window.
class DesktopDialogs final : public Dialogs {
public:
    DialogAnswer message(const QString& text, const QString& title, DialogIcon icon, DialogButtons buttons,
                         DialogAnswer defaultAnswer) override;
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString folderName(const QString& title, const QString& folder) override;
    void beep() override;
};

} // namespace tarvelune
