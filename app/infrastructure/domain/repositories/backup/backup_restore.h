#pragma once
// Puts the 27 backed-up tables back from a backup file, in one transaction
// that empties the tables, then reads the file once as a stream, a chunk at a
// time, passing every row through its row reader and the insert check before
// it is written, and checks every reference of the whole database before it
// commits. A refused file is rolled back and changes nothing; the memory
// taken is a chunk, a row and one table's runs of keys, not the file.

#include "domain/backup/restore_progress.h"
#include "infrastructure/domain/repositories/backup/backup_file_reader.h"

#include <QString>
#include <map>
#include <string_view>

class QIODevice;
class SqliteConnection;

namespace backup_restore {

using backup_file::BackupFileError;

// The rows of each table key the file holds (missing keys: none).
using RowCounts = std::map<QString, std::size_t>;

// The checks alone over `file`, from where it stands: reads and checks every
// row, and refuses a file that would lock everyone out (no active user; a
// settings table without exactly one row). Touches no database.
RowCounts check(QIODevice& file, std::size_t chunkBytes = backup_file::kChunkBytes);
RowCounts check(std::string_view bytes);

// The whole restore on `connection`, which must be outside any transaction
// and used by no one else meanwhile: its foreign keys are off during the
// work and on again afterwards, whatever happened. `file` is read from where
// it stands; `progress` hears how far the work has come.
void restore(SqliteConnection& connection, QIODevice& file, RestoreProgress* progress = nullptr,
             std::size_t chunkBytes = backup_file::kChunkBytes);
void restore(SqliteConnection& connection, std::string_view bytes);

// The restore from the file at `path`; a Spanish error when it cannot be read.
void restoreFile(SqliteConnection& connection, const QString& path, RestoreProgress* progress = nullptr);

// Refuses the database file or one of the journals beside it before it is
// read: opening and closing them here would drop SQLite's locks on them.
void refuseDatabaseFile(const QString& chosen, const QString& databasePath);

}  // namespace backup_restore
