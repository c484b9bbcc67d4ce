#pragma once
// The POSIX locks this process holds on a database file and its -wal and
// -shm, as /proc/locks lists them ("pid maj:min:inode start end" each).

#include <QStringList>

namespace process_locks {

QStringList onDatabase(const QString& databasePath);

}  // namespace process_locks
