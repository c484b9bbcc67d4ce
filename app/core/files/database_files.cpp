/*
 * Finds out whether a chosen path leads to the database or one of its companion files, by
 * comparing stat results instead of path texts.
 */
#include "core/files/database_files.h"

#include <sys/stat.h>
#include <QFile>

namespace DatabaseFiles {

std::optional<QString> sameAs(const QString& chosen, const QString& databasePath) {
    struct stat picked {};
    if (::stat(QFile::encodeName(chosen).constData(), &picked) != 0) return std::nullopt;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const QString own = databasePath + QLatin1String(suffix);
        struct stat info {};
        // Inode numbers are unique only within one device, so both must match.
        if (::stat(QFile::encodeName(own).constData(), &info) == 0 && info.st_dev == picked.st_dev &&
            info.st_ino == picked.st_ino)
            return own;
    }
    return std::nullopt;
}

}  // namespace DatabaseFiles
