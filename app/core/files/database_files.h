#pragma once
// The database file and the journals beside it are opened by SQLite alone:
// opening and closing one of them anywhere else in the process drops
// SQLite's POSIX locks on it, and another program may then take the journal
// away while the till still writes into it. Readers of a file the user chose
// ask here first.

#include <QString>
#include <optional>

namespace DatabaseFiles {

// Which of the database's files `chosen` is (the same file, by device and
// inode), as its path; none when it is another file or does not exist.
std::optional<QString> sameAs(const QString& chosen, const QString& databasePath);

}  // namespace DatabaseFiles
