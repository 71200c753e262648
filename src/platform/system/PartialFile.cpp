/*
 * PartialFile creates a uniquely named hidden file beside its target while holding a FileLock
 * named after that file. It then either renames the file onto the target or onto a new name, or
 * removes it together with its SQLite side files when the object goes. removeStalePartialFiles
 * finds such files in a folder and removes those whose lock can be taken, so files with a live
 * writer stay.
 */
#include "platform/system/PartialFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QUuid>

namespace tarvelune {

namespace {

const QLatin1String kSufixo(".parcial");
const QLatin1String kTrava(".trava");

QString nomeParcial(const QString& target)
{
    const QFileInfo alvo(target);
    // A target dir/dados.db gives dir/.dados.db.<uuid>.parcial; the uuid keeps two writers of the
    // same target apart.
    return alvo.dir().filePath(QStringLiteral(".") + alvo.fileName() + u'.'
                               + QUuid::createUuid().toString(QUuid::Id128) + kSufixo);
}

} // namespace

void removeSqliteFiles(const QString& file)
{
    // A side file that does not exist simply fails to be removed.
    for (const char* sufixo : {"", "-journal", "-wal", "-shm"})
        QFile::remove(file + QLatin1String(sufixo));
}

PartialFile::PartialFile(const QString& target)
    : m_target(target), m_path(nomeParcial(target)), m_lock(m_path + kTrava)
{
    // The lock comes first: a partial file without a held lock is a stale one.
    if (!m_lock.take(0)) {
        // Without the lock the file is never created, and ok() stays false.
        m_error = QStringLiteral("lock not taken");
        return;
    }
    m_ok = createPrivateFile(m_path, &m_error);
}

PartialFile::~PartialFile()
{
    if (!m_placed)
        discard();
}

void PartialFile::discard()
{
    // Only a file this object created and did not place is removed, so a failed lock never deletes
    // another writer's file.
    if (m_ok && !m_placed)
        removeSqliteFiles(m_path);
}

bool PartialFile::replaceTarget()
{
    if (!m_ok || !syncFile(m_path) || !replaceFile(m_path, m_target, &m_error))
        return false;
    // Set only when the replace succeeded; otherwise the destructor removes the file.
    m_placed = true;
    return true;
}

Placement PartialFile::placeAs(const QString& name)
{
    if (!m_ok || !syncFile(m_path))
        return Placement::Failed;
    const Placement colocado = placeWithoutReplacing(m_path, name, &m_error);
    // Any result but Done leaves the file to be removed when this object goes.
    m_placed = colocado == Placement::Done;
    return colocado;
}

void removeStalePartialFiles(const QString& folder)
{
    const QDir pasta(folder);
    // The partial file, its journal and its lock all start with its name.
    QSet<QString> parciais;
    const QStringList nomes =
        pasta.entryList({QStringLiteral(".*") + kSufixo + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nome : nomes)
        parciais.insert(nome.left(nome.lastIndexOf(kSufixo) + kSufixo.size()));
    for (const QString& nome : std::as_const(parciais)) {
        const QString parcial = pasta.filePath(nome);
        FileLock trava(parcial + kTrava);
        if (!trava.take(0))
            continue; // its writer is at work
        // trava holds the lock while the files are removed; its QLockFile deletes the lock file
        // when it unlocks at the end of the iteration.
        removeSqliteFiles(parcial);
    }
}

} // namespace tarvelune
