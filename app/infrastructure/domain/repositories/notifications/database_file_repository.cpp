/*
 * Pairs the newer version the database reports for its file with this program's own schema
 * version.
 */
#include "infrastructure/domain/repositories/notifications/database_file_repository.h"

#include "infrastructure/database/app_database.h"

std::optional<NewerDatabaseFile> DatabaseFileRepository::newerFile() const {
    const std::optional<int> newer = _database.newerFileVersion();
    if (!newer) return std::nullopt;
    return NewerDatabaseFile{*newer, AppDatabase::schemaVersion};
}
