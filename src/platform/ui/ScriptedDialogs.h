#pragma once
#include "platform/ui/Dialogs.h"

#include <QList>
#include <QMutex>
#include <QQueue>
#include <QStringList>

#include <optional>

namespace tarvelune {

// Dialogs for tests: answers questions and choosers from queues and records
// every box shown and every beep. Installs itself while it lives.
class ScriptedDialogs final : public Dialogs {
public:
    struct Shown {
        QString text;
        QString title;
        DialogIcon icon;
        DialogButtons buttons;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Next answers, in order; when the queue is empty a box gets its default answer.
    void queueAnswer(DialogAnswer answer);
    void queueFileName(const QString& path);
    // Drops the answers no box has taken.
    void clearAnswers();

    QList<Shown> shown() const;
    QStringList texts() const;
    std::optional<Shown> last() const;
    int beeps() const;
    void clear();

    DialogAnswer message(const QString& text, const QString& title, DialogIcon icon, DialogButtons buttons,
                         DialogAnswer defaultAnswer) override;
    QString openFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString folderName(const QString& title, const QString& folder) override;
    void beep() override;

private:
    QString nextFileName();

    mutable QMutex m_mutex;
    QQueue<DialogAnswer> m_answers;
    QQueue<QString> m_fileNames;
    QList<Shown> m_shown;
    int m_beeps = 0;
};

} // namespace tarvelune
