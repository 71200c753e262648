/*
 * Implements Dialogs for tests: boxes take answers from queues and are recorded for later
 * inspection. Constructing one makes dialogs() return it; destroying it installs nullptr, which
 * restores the desktop dialogs even if another service was installed in between. One mutex guards
 * every member, so code on another thread can show boxes while the test reads the records.
 */
#include "platform/ui/ScriptedDialogs.h"

namespace tarvelune {

ScriptedDialogs::ScriptedDialogs() { installDialogs(this); }

ScriptedDialogs::~ScriptedDialogs() { installDialogs(nullptr); }

void ScriptedDialogs::queueAnswer(DialogAnswer answer)
{
    QMutexLocker lock(&m_mutex);
    m_answers.enqueue(answer);
}

void ScriptedDialogs::queueFileName(const QString& path)
{
    QMutexLocker lock(&m_mutex);
    m_fileNames.enqueue(path);
}

QList<ScriptedDialogs::Shown> ScriptedDialogs::shown() const
{
    QMutexLocker lock(&m_mutex);
    // The caller receives a copy taken under the lock.
    return m_shown;
}

QStringList ScriptedDialogs::texts() const
{
    QMutexLocker lock(&m_mutex);
    QStringList result;
    for (const Shown& box : m_shown)
        result << box.text;
    return result;
}

std::optional<ScriptedDialogs::Shown> ScriptedDialogs::last() const
{
    QMutexLocker lock(&m_mutex);
    if (m_shown.isEmpty())
        return std::nullopt;
    return m_shown.last();
}

int ScriptedDialogs::beeps() const
{
    QMutexLocker lock(&m_mutex);
    return m_beeps;
}

void ScriptedDialogs::clearAnswers()
{
    QMutexLocker lock(&m_mutex);
    m_answers.clear();
}

void ScriptedDialogs::clear()
{
    QMutexLocker lock(&m_mutex);
    // Unlike clearAnswers, this also forgets the recorded boxes, the file names and the beep
    // count.
    m_shown.clear();
    m_answers.clear();
    m_fileNames.clear();
    m_beeps = 0;
}

DialogAnswer ScriptedDialogs::message(const QString& text, const QString& title, DialogIcon icon,
                                      DialogButtons buttons, DialogAnswer defaultAnswer)
{
    QMutexLocker lock(&m_mutex);
    m_shown.append({text, title, icon, buttons});
    // Ok-only boxes are recorded but take no queued answer, so queued answers line up with
    // questions alone.
    if (buttons == DialogButtons::Ok)
        return DialogAnswer::Ok;
    return m_answers.isEmpty() ? defaultAnswer : m_answers.dequeue();
}

QString ScriptedDialogs::nextFileName()
{
    QMutexLocker lock(&m_mutex);
    // All three choosers share one queue in call order. An empty queue returns empty text, which
    // callers read as a cancel.
    return m_fileNames.isEmpty() ? QString() : m_fileNames.dequeue();
}

QString ScriptedDialogs::openFileName(const QString&, const QString&, const QString&) { return nextFileName(); }
QString ScriptedDialogs::saveFileName(const QString&, const QString&, const QString&) { return nextFileName(); }
QString ScriptedDialogs::folderName(const QString&, const QString&) { return nextFileName(); }

void ScriptedDialogs::beep()
{
    QMutexLocker lock(&m_mutex);
    ++m_beeps;
}

} // namespace tarvelune
