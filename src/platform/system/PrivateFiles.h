#pragma once
#include <QByteArray>
#include <QString>

namespace tarvelune {

// Files that carry the company's data (the database, its copies, the
// configuration) belong to their owner alone: created with mode 0600 whatever
// the umask, since the database holds the users' password hashes.

// Creates the empty file `path`, which must not exist yet, for its owner only.
bool createPrivateFile(const QString& path, QString* error = nullptr);
// Writes `content` to `path` as a whole (a temporary file renamed over it),
// for its owner only. A reader sees the old content or the new, never a part.
bool writePrivateFile(const QString& path, const QByteArray& content, QString* error = nullptr);

// Makes `path` and every folder above it that is missing, each for its owner
// only (0700 whatever the umask); folders already there are left as they are.
bool createPrivateFolders(const QString& path, QString* error = nullptr);

// Copies the bytes of `from` into the existing file `to` (its mode kept) and
// makes them durable.
bool copyFileContent(const QString& from, const QString& to, QString* error = nullptr);

// The file system's identity of a file (device and inode): a rename keeps
// it, so it tells which file a name shows now. Empty when there is none.
QString fileIdentity(const QString& path);

// Makes a file's bytes, or a folder's entries (a rename in it), durable.
bool syncFile(const QString& path);
bool syncFolder(const QString& folder);

// Gives `from` the name `to` in one step, replacing what `to` was: whoever
// opens `to` finds the old file or the new one, never none.
bool replaceFile(const QString& from, const QString& to, QString* error = nullptr);

enum class Placement { Done, NameTaken, Failed };
// Gives `from` the name `to` only when no file has that name (never replaces).
Placement placeWithoutReplacing(const QString& from, const QString& to, QString* error = nullptr);

// Where a file stands, told apart: a regular file, a folder, or something
// else (a pipe, a device, a socket) that a program must not read as a file.
enum class PathKind { Missing, RegularFile, Folder, Other };
PathKind pathKind(const QString& path);

} // namespace tarvelune
