#pragma once
// The program's folders and files are its user's alone (0700 and 0600),
// whatever the umask: they hold password hashes, customers and sales.

#include <QFile>
#include <QString>

namespace PrivateFiles {

inline constexpr QFile::Permissions kFilePermissions = QFile::ReadOwner | QFile::WriteOwner;

// Makes the folder and its missing parents, each one made 0700. True when
// the folder exists afterwards.
bool ensureFolder(const QString& path);
// The same, and an existing folder loses what group and others may do with
// it; for folders that are the program's own.
bool ensureOwnFolder(const QString& path);

// Takes from an existing file what group and others may do with it; the
// owner's own bits stay, so a read-only file stays read-only.
void restrict(const QString& path);

// Creates the file empty and 0600 when it does not exist. False when it
// could not be made.
bool createIfMissing(const QString& path);

}  // namespace PrivateFiles
