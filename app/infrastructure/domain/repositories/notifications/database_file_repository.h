#pragma once
// What the notices need to know of the database file in use: whether a newer
// program wrote it. Known once the file is open, which the start-up does long
// before the dashboard; reading it never opens the file.

#include <optional>

class AppDatabase;

struct NewerDatabaseFile {
    int fileVersion = 0;  // the schema version the file was written with
    int ownVersion = 0;   // this program's schema version
};

class DatabaseFileRepository {
public:
    explicit DatabaseFileRepository(const AppDatabase& database) : _database(database) {}

    // None for a file of this program's own version or older.
    std::optional<NewerDatabaseFile> newerFile() const;

private:
    const AppDatabase& _database;
};
