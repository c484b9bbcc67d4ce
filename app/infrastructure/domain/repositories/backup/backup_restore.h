#pragma once
// Puts the 27 backed-up tables back from a backup file. The file is read
// twice as a stream: first every row goes through its row reader and the
// insert check without touching the database; only a file that passes is
// then written, in one transaction that empties the tables, refills them and
// checks every reference of the whole database before it commits. A refused
// file changes nothing.

#include "infrastructure/domain/repositories/backup/backup_file_reader.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <string_view>

class SqliteConnection;

namespace backup_restore {

using backup_file::BackupFileError;

// The rows of each table key the file holds (missing keys: none).
using RowCounts = std::map<QString, std::size_t>;

// The first pass alone: reads and checks every row, and refuses a file that
// would lock everyone out (no active user; a settings table without exactly
// one row). Touches no database.
RowCounts check(std::string_view bytes);

// The whole restore on `connection`, which must be outside any transaction
// and used by no one else meanwhile: its foreign keys are off during the
// work and on again afterwards, whatever happened.
void restore(SqliteConnection& connection, std::string_view bytes);

// The whole file; a Spanish error when it cannot be read.
QByteArray readFile(const QString& path);

// Refuses the database file or one of the journals beside it before it is
// read: opening and closing them here would drop SQLite's locks on them.
void refuseDatabaseFile(const QString& chosen, const QString& databasePath);

}  // namespace backup_restore
