/*
 * Creates files and folders that only their owner can read, and moves, copies and syncs them with
 * POSIX calls so that a crash leaves either the old content or the new. Every new private file
 * comes from openPrivate. writePrivateFile writes a hidden temporary beside the target, fsyncs it
 * and hands it to replaceFile. replaceFile renames it and then fsyncs the folder, so the new name
 * itself is durable. placeWithoutReplacing tries renameat2, then a hard link, then a check
 * followed by a rename, depending on what the file system supports. Failures return false or
 * Placement::Failed, with the strerror text put in the optional error string.
 */
#include "platform/system/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelune {

namespace {

// Paths reach the system calls in the file-system encoding Qt uses, not as UTF-16.
QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// The error string is optional; a caller that passes nullptr gets only the return value.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString systemError(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// An open descriptor of a new file, 0600 whatever the umask; -1 on failure.
int openPrivate(const QString& path, QString* error)
{
    // O_CREAT with O_EXCL fails with EEXIST when the name already exists, even as a symbolic link.
    // An existing file is therefore never reopened with whatever mode it had. O_CLOEXEC keeps the
    // descriptor out of child processes.
    const int fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        setError(error, systemError(errno));
        return -1;
    }
    // The umask may have taken bits away, never added them; fchmod sets them exactly.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
        setError(error, systemError(errno));
        ::close(fd);
        ::unlink(native(path).constData());
        return -1;
    }
    return fd;
}

} // namespace

bool createPrivateFolders(const QString& path, QString* error)
{
    QStringList faltam;
    // The loop walks up from the absolute path and prepends each missing folder, so the list runs
    // from the top down. For example, when /a exists and the path is /a/b/c, the list is [/a/b,
    // /a/b/c]. The break stops at the root, whose parent is itself.
    for (QString p = QDir::cleanPath(QDir(path).absolutePath()); !QFileInfo::exists(p); p = QFileInfo(p).path()) {
        faltam.prepend(p);
        if (QFileInfo(p).path() == p)
            break;
    }
    for (const QString& pasta : std::as_const(faltam)) {
        if (::mkdir(native(pasta).constData(), 0700) == 0)
            continue;
        // EEXIST is tolerated because another process may create the same folder between the
        // exists() check and mkdir.
        if (errno != EEXIST) {
            setError(error, systemError(errno));
            return false;
        }
    }
    // The walk only checks existence, so this catches a path that was already there as a regular
    // file.
    if (!QFileInfo(path).isDir()) {
        setError(error, QStringLiteral("not a folder: %1").arg(path));
        return false;
    }
    return true;
}

bool createPrivateFile(const QString& path, QString* error)
{
    // This fails when `path` already exists, because openPrivate uses O_EXCL.
    const int fd = openPrivate(path, error);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool writePrivateFile(const QString& path, const QByteArray& content, QString* error)
{
    const QFileInfo alvo(path);
    // The temporary sits in the target's folder so that the rename stays on one file system. For
    // example, target "dados.db" gives ".dados.db.<32 hex digits>.novo". The UUID keeps two
    // concurrent writers from sharing a name.
    const QString temporario = alvo.dir().filePath(
        QStringLiteral(".%1.%2.novo").arg(alvo.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    const int fd = openPrivate(temporario, error);
    if (fd < 0)
        return false;
    qsizetype escritos = 0;
    // write may accept fewer bytes than asked, so the loop resumes at `escritos`. An interrupted
    // write (EINTR) is retried. Empty content skips the loop and leaves an empty file.
    while (escritos < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + escritos, size_t(content.size() - escritos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            setError(error, systemError(errno));
            ::close(fd);
            ::unlink(native(temporario).constData());
            return false;
        }
        escritos += n;
    }
    const bool gravado = ::fsync(fd) == 0;
    // errno is saved before close(), which may overwrite it.
    const int codigo = errno;
    ::close(fd);
    if (!gravado) {
        setError(error, systemError(codigo));
        ::unlink(native(temporario).constData());
        return false;
    }
    // When the rename fails, the temporary is removed and `path` keeps its old content.
    if (!replaceFile(temporario, path, error)) {
        ::unlink(native(temporario).constData());
        return false;
    }
    return true;
}

bool copyFileContent(const QString& from, const QString& to, QString* error)
{
    QFile origem(from);
    if (!origem.open(QIODevice::ReadOnly)) {
        setError(error, origem.errorString());
        return false;
    }
    QFile destino(to);
    // ExistingOnly makes the open fail when `to` is missing, so the copy never creates a file and
    // the destination keeps its mode. Truncate drops the old bytes.
    if (!destino.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly)) {
        setError(error, destino.errorString());
        return false;
    }
    QByteArray bloco;
    for (;;) {
        // The file is read in 1 MiB blocks. An empty block means either end of file or a read
        // error, and the check after the loop tells them apart.
        bloco = origem.read(1 << 20);
        if (bloco.isEmpty())
            break;
        if (destino.write(bloco) != bloco.size()) {
            setError(error, destino.errorString());
            return false;
        }
    }
    if (origem.error() != QFileDevice::NoError) {
        setError(error, origem.errorString());
        return false;
    }
    // flush() pushes QFile's buffer to the descriptor; only then can fsync on its handle make the
    // bytes durable.
    if (!destino.flush() || ::fsync(destino.handle()) != 0) {
        setError(error, destino.errorString());
        return false;
    }
    return true;
}

QString fileIdentity(const QString& path)
{
    // stat follows symbolic links, so a link reports the identity of the file it points to.
    struct stat info {};
    if (::stat(native(path).constData(), &info) != 0)
        return {};
    // Gives "device:inode" as two decimal numbers, for example "2049:131075".
    return QStringLiteral("%1:%2").arg(quint64(info.st_dev)).arg(quint64(info.st_ino));
}

bool syncFile(const QString& path)
{
    // A read-only descriptor is enough for fsync.
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool syncFolder(const QString& folder)
{
    // O_DIRECTORY makes the open fail when the path is not a folder.
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool replaceFile(const QString& from, const QString& to, QString* error)
{
    // rename replaces an existing `to` in one step. It cannot move a file across file systems.
    if (::rename(native(from).constData(), native(to).constData()) != 0) {
        setError(error, systemError(errno));
        return false;
    }
    // The result of the folder sync is not checked: the rename has already happened, so success is
    // reported.
    syncFolder(QFileInfo(to).absolutePath());
    return true;
}

Placement placeWithoutReplacing(const QString& from, const QString& to, QString* error)
{
    const QByteArray origem = native(from);
    const QByteArray destino = native(to);
    // RENAME_NOREPLACE makes the rename fail with EEXIST when `to` is taken.
    if (::renameat2(AT_FDCWD, origem.constData(), AT_FDCWD, destino.constData(), RENAME_NOREPLACE) == 0) {
        syncFolder(QFileInfo(to).absolutePath());
        return Placement::Done;
    }
    int codigo = errno;
    // EINVAL or ENOSYS means the flag or the call is unsupported here, not that the name is taken.
    if (codigo == EINVAL || codigo == ENOSYS) {
        // The file system cannot rename without replacing: a hard link fails
        // as atomically when the name is taken; the partial name then goes.
        if (::link(origem.constData(), destino.constData()) == 0) {
            ::unlink(origem.constData());
            syncFolder(QFileInfo(to).absolutePath());
            return Placement::Done;
        }
        codigo = errno;
        // A link that fails with EEXIST skips this block and ends as NameTaken below.
        if (codigo == EPERM || codigo == ENOTSUP || codigo == EOPNOTSUPP || codigo == ENOSYS) {
            // Nor hard links: look, then rename.
            if (QFileInfo::exists(to))
                return Placement::NameTaken;
            // Unlike the two paths above, this one checks for the name and renames in two separate
            // steps.
            return replaceFile(from, to, error) ? Placement::Done : Placement::Failed;
        }
    }
    // EEXIST can come from renameat2 or from link.
    if (codigo == EEXIST)
        return Placement::NameTaken;
    setError(error, systemError(codigo));
    return Placement::Failed;
}

PathKind pathKind(const QString& path)
{
    struct stat info {};
    // stat follows symbolic links: a link to a file counts as RegularFile, and a link to nothing
    // counts as Missing.
    if (::stat(native(path).constData(), &info) != 0)
        return PathKind::Missing;
    if (S_ISREG(info.st_mode))
        return PathKind::RegularFile;
    if (S_ISDIR(info.st_mode))
        return PathKind::Folder;
    return PathKind::Other;
}

} // namespace tarvelune
