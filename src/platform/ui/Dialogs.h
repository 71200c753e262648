#pragma once
#include <QString>

namespace tarvelune {

enum class DialogIcon { None, Information, Warning, Error, Question };
enum class DialogButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class DialogAnswer { Ok, Cancel, Yes, No };

// Every message box, question, file or folder chooser and beep goes through
// here, so that tests can answer questions and see every text shown.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    virtual DialogAnswer message(const QString& text, const QString& title, DialogIcon icon,
                                 DialogButtons buttons = DialogButtons::Ok,
                                 DialogAnswer defaultAnswer = DialogAnswer::Ok) = 0;
    // Empty text when the user cancels.
    virtual QString openFileName(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString saveFileName(const QString& title, const QString& folder, const QString& filter) = 0;
    virtual QString folderName(const QString& title, const QString& folder) = 0;
    virtual void beep() = 0;

    // A question with Yes and No; true for Yes.
    bool ask(const QString& text, const QString& title, DialogAnswer defaultAnswer = DialogAnswer::Yes)
    {
        return message(text, title, DialogIcon::Question, DialogButtons::YesNo, defaultAnswer) == DialogAnswer::Yes;
    }
};

// The dialogs service in use. Desktop dialogs unless a test installed others.
Dialogs& dialogs();
// Installs a service (not owned); nullptr goes back to the desktop dialogs.
void installDialogs(Dialogs* service);

} // namespace tarvelune
