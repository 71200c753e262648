/*
 * Asks the save dialog for a path under a name proposed from the document title, adds the suffix
 * when it is missing, and remembers the chosen folder for the rest of the run. fileSavedText
 * formats the confirmation shown once the file is written.
 */
#include "platform/printing/DocumentFile.h"

#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace tarvelune {

namespace {

// The folder the user last saved a document in during this run.
QString& lastFolder()
{
    static QString folder;
    return folder;
}

// Example: title " Nota: 12/2 " with suffix ".pdf" is trimmed, each run of forbidden characters
// becomes one dash, and spaces collapse, giving "Nota- 12-2.pdf".
QString proposedName(const QString& title, const QString& suffix)
{
    QString name = title.trimmed();
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]+")), QStringLiteral("-"));
    name = name.simplified();
    return (name.isEmpty() ? QStringLiteral("Documento") : name) + suffix;
}

} // namespace

QString chooseDocumentFile(const QString& caption, const QString& filter, const QString& suffix, const QString& title)
{
    QString folder = lastFolder();
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = dialogs().saveFileName(caption, QDir(folder).filePath(proposedName(title, suffix)), filter);
    // The check ignores case, so "nota.PDF" stays as typed while "nota" becomes "nota.pdf".
    if (!path.isEmpty() && !path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    if (!path.isEmpty())
        lastFolder() = QFileInfo(path).absolutePath();
    return path;
}

QString fileSavedText(const QString& path)
{
    return QStringLiteral("Arquivo gravado em %1.").arg(QDir::toNativeSeparators(path));
}

} // namespace tarvelune
