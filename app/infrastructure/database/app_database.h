#pragma once
// Stand-in for the database object while it is being built elsewhere; replaced on merge.
#include "infrastructure/database/sqlite/sqlite_connection.h"
#include "infrastructure/database/tables/all_tables.h"
#include <memory>

class AppDatabase {
public:
    explicit AppDatabase(const QString& path) : _connection(std::make_unique<SqliteConnection>(path)) {
        _connection->execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        for (const TableSchema* schema : allTableSchemas())
            if (_connection->queryValue(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = ?"), {schema->name()}) == SqlValue(0))
                _connection->execute(schema->createTableSql());
        _connection->execute(QStringLiteral(
            "CREATE UNIQUE INDEX IF NOT EXISTS idx_unique_open_closure ON fiscal_closures (status) WHERE status = 'open'"));
    }
    SqliteConnection& connection() { return *_connection; }

private:
    std::unique_ptr<SqliteConnection> _connection;
};
