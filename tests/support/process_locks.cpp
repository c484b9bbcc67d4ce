/*
 * Identifies the database file and its companions by device and inode, then keeps the POSIX rows
 * of /proc/locks that carry this process's pid and one of those identities.
 */
#include "support/process_locks.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <QFile>
#include <QSet>

namespace process_locks {

QStringList onDatabase(const QString& databasePath) {
    QSet<QString> files;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        struct stat info {};
        if (::stat(QFile::encodeName(databasePath + QLatin1String(suffix)).constData(), &info) != 0) continue;
        // Must match the table's own spelling exactly: two-digit hex device numbers and a decimal
        // inode, so device 8,1 with inode 5678 gives "08:01:5678".
        files.insert(QStringLiteral("%1:%2:%3")
                         .arg(major(info.st_dev), 2, 16, QLatin1Char('0'))
                         .arg(minor(info.st_dev), 2, 16, QLatin1Char('0'))
                         .arg(info.st_ino));
    }
    QFile table(QStringLiteral("/proc/locks"));
    if (!table.open(QIODevice::ReadOnly)) return {};
    const QString pid = QString::number(::getpid());
    QStringList held;
    for (const QByteArray& line : table.readAll().split('\n')) {
        // "1: POSIX  ADVISORY  READ 1234 08:01:5678 128 128"
        const QStringList fields = QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A request still waiting for its lock has "->" in the second column, so it fails the
        // POSIX test and only granted locks are listed.
        if (fields.size() < 8 || fields[1] != QLatin1String("POSIX") || fields[4] != pid) continue;
        if (files.contains(fields[5])) held << fields.mid(4).join(QLatin1Char(' '));
    }
    held.sort();
    return held;
}

}  // namespace process_locks
