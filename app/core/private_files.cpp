/*
 * Makes folders and files that only their owner can use, and takes the rights of group and others
 * from existing ones. It goes through POSIX calls so that the rights are given at creation and not
 * afterwards.
 */
#include "core/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

void dropOthers(const QByteArray& path) {
    struct stat info {};
    if (::stat(path.constData(), &info) != 0) return;
    // Masking with 0700 only removes rights: 0750 becomes 0700 and 0440 becomes 0400.
    if ((info.st_mode & 077) != 0) ::chmod(path.constData(), info.st_mode & 0700);
}

}  // namespace

namespace PrivateFiles {

bool ensureFolder(const QString& path) {
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(absolute).isDir()) return true;
    const QString parent = QFileInfo(absolute).path();
    if (parent != absolute && !ensureFolder(parent)) return false;
    const QByteArray name = native(absolute);
    // EEXIST means the name was taken after the check above; a folder made meanwhile by another
    // process will do, a file will not.
    if (::mkdir(name.constData(), 0700) != 0) return errno == EEXIST && QFileInfo(absolute).isDir();
    // mkdir applies the umask, which may take the owner's own bits.
    ::chmod(name.constData(), 0700);
    return true;
}

bool ensureOwnFolder(const QString& path) {
    if (!ensureFolder(path)) return false;
    dropOthers(native(path));
    return true;
}

void restrict(const QString& path) { dropOthers(native(path)); }

bool createIfMissing(const QString& path) {
    const QByteArray name = native(path);
    // O_EXCL makes check and creation one step, so an existing file is neither opened nor emptied.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno == EEXIST;
    ::fchmod(fd, 0600);
    ::close(fd);
    return true;
}

}  // namespace PrivateFiles
