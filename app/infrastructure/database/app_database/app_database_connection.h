#pragma once
// Where the database file is and how its connection is made. Nothing
// happens on disk until open() is called by the first statement.

#include <QString>
#include <memory>

class SqliteConnection;

class AppDatabaseConnection {
public:
    // "app_database.sqlite" in the user's documents folder.
    AppDatabaseConnection() = default;
    // Any file, for tests and tools; its folder is created when missing.
    static AppDatabaseConnection atPath(const QString& file);

    // The file this connection opens (the documents folder is looked up here).
    QString filePath() const;

    // Creates the folder when missing and opens (or creates) the file.
    // Throws std::runtime_error or SqliteError.
    std::unique_ptr<SqliteConnection> open() const;

private:
    QString _file;
};

// The connection of the run's database, not yet open.
AppDatabaseConnection openConnection();
