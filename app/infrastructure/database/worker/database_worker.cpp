/*
 * Runs database work on a single pool thread and opens the SQLite connection on first use.
 */
#include "infrastructure/database/worker/database_worker.h"

DatabaseWorker::DatabaseWorker(QString filePath, std::shared_ptr<TableChangeBus> bus)
    : _filePath(std::move(filePath)), _bus(std::move(bus)) {
    // One thread, kept for the run: the connection belongs to it.
    _pool.setMaxThreadCount(1);
    // A negative timeout keeps the idle thread alive; otherwise the pool would end it and start
    // another later.
    _pool.setExpiryTimeout(-1);
    _pool.setObjectName(QStringLiteral("DatabaseWorker"));
}

// Queued work may still use the connection, so the pool is drained before the connection is
// closed.
DatabaseWorker::~DatabaseWorker() {
    _pool.waitForDone();
    _connection.reset();
}

void DatabaseWorker::waitForIdle() { _pool.waitForDone(); }

SqliteConnection& DatabaseWorker::_open() {
    if (!_connection) {
        auto connection = std::make_unique<SqliteConnection>(_filePath, _bus);
        // SQLite applies foreign keys per connection, and the ON DELETE CASCADE rules in the
        // tables need them on.
        connection->execute(QStringLiteral("PRAGMA foreign_keys = ON"));
        _connection = std::move(connection);
    }
    return *_connection;
}
