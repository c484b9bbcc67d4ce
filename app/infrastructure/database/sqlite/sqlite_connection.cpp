/*
 * Opens a SQLite database and runs statements, nested transactions and change reports on it. SQL
 * text is prepared once, cached and lent out through leases, which reset the statement and mark it
 * free when they end. _pending is the shared state: its size is the transaction depth, which
 * chooses between BEGIN and SAVEPOINT, and its sets hold the touched tables until the outermost
 * COMMIT publishes them. With no level open, a report goes straight to the bus.
 */
#include "infrastructure/database/sqlite/sqlite_connection.h"

#include "infrastructure/database/sqlite/sqlite_error.h"

#include <sqlite3.h>

SqliteConnection::SqliteConnection(const QString& path, std::shared_ptr<TableChangeBus> bus)
    : _bus(bus ? std::move(bus) : std::make_shared<TableChangeBus>()) {
    // One connection belongs to one thread, so it needs no mutex of its own.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // The error is copied out of the handle before closing frees it.
        const SqliteError error = SqliteError::fromConnection(_db, rc);
        sqlite3_close_v2(_db);
        throw error;
    }
    sqlite3_extended_result_codes(_db, 1);
    // A second connection (a worker's) waits for the writer instead of failing.
    sqlite3_busy_timeout(_db, 5000);
    try {
        execute(QStringLiteral("PRAGMA journal_mode=WAL"));
        execute(QStringLiteral("PRAGMA synchronous=FULL"));
    } catch (...) {
        // The destructor does not run when the constructor throws, so the handle is closed here.
        sqlite3_close_v2(_db);
        throw;
    }
}

SqliteConnection::~SqliteConnection() {
    // Statements are finalised first, since sqlite3_close_v2 keeps the connection alive while any
    // remain.
    _cache.clear();
    sqlite3_close_v2(_db);
}

void SqliteConnection::execute(const QString& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(message);
        throw SqliteError(sqlite3_extended_errcode(_db), text, sql);
    }
}

int SqliteConnection::execute(const QString& sql, const SqlParams& params, const TableSet& touched) {
    int changed = 0;
    {
        // The inner block ends the lease, so the statement is reset and free again before the
        // change is reported.
        Lease statement = prepare(sql);
        statement->bindAll(params);
        changed = statement->run();
    }
    notifyChanged(touched);
    return changed;
}

void SqliteConnection::query(const QString& sql, const SqlParams& params,
                             const std::function<void(const ResultRow&)>& onRow) {
    Lease statement = prepare(sql);
    statement->bindAll(params);
    // One row object serves the whole query: it reads the statement's current step, so its values
    // change with each turn.
    const ResultRow row(*statement);
    while (statement->step()) onRow(row);
}

SqlValue SqliteConnection::queryValue(const QString& sql, const SqlParams& params) {
    Lease statement = prepare(sql);
    statement->bindAll(params);
    return statement->step() ? statement->valueAt(0) : SqlValue();
}

qint64 SqliteConnection::lastInsertRowId() const { return sqlite3_last_insert_rowid(_db); }
int SqliteConnection::changes() const { return sqlite3_changes(_db); }

void SqliteConnection::notifyChanged(const QString& table) {
    // The common case of one table, without building a set per write.
    if (_pending.empty())
        _bus->publish(TableSet{table});
    else
        _pending.back().insert(table);
}

void SqliteConnection::notifyChanged(const TableSet& tables) {
    if (tables.isEmpty()) return;
    // The innermost level takes the names, so undoing that savepoint drops them with it.
    if (_pending.empty())
        _bus->publish(tables);
    else
        _pending.back().unite(tables);
}

SqliteConnection::Lease SqliteConnection::prepare(const QString& sql) { return _lend(_cached(sql)); }

SqliteConnection::Cached& SqliteConnection::_cached(const QString& sql) {
    auto found = _cache.find(sql);
    // Entries keep their address when the map grows, which matters because _keyed and the leases'
    // busy flags point into them.
    if (found == _cache.end()) found = _cache.emplace(sql, Cached{std::make_unique<Statement>(_db, sql), false}).first;
    return found->second;
}

SqliteConnection::Lease SqliteConnection::_lend(Cached& cached) {
    // The same text may run again inside its own row callback.
    if (cached.busy) return Lease(nullptr, nullptr, std::make_unique<Statement>(_db, cached.statement->sql()));
    cached.busy = true;
    return Lease(cached.statement.get(), &cached.busy, nullptr);
}

// _statement is declared before _owned, so the pointer is taken before the move empties the
// argument.
SqliteConnection::Lease::Lease(Statement* statement, bool* busy, std::unique_ptr<Statement> owned)
    : _statement(owned ? owned.get() : statement), _busy(busy), _owned(std::move(owned)) {}

SqliteConnection::Lease::Lease(Lease&& other) noexcept
    : _statement(other._statement), _busy(other._busy), _owned(std::move(other._owned)) {
    other._statement = nullptr;
    other._busy = nullptr;
}

SqliteConnection::Lease::~Lease() {
    // An owned statement needs no reset, as _owned finalises it.
    if (_statement && !_owned) _statement->reset();
    if (_busy) *_busy = false;
}

void SqliteConnection::_begin() {
    // The depth names the savepoint: with one level open it is s1, and _commit and _rollback work
    // out the same name.
    if (_pending.empty())
        execute(QStringLiteral("BEGIN IMMEDIATE"));
    else
        execute(QStringLiteral("SAVEPOINT s%1").arg(_pending.size()));
    _pending.emplace_back();
}

void SqliteConnection::_commit() {
    if (_pending.size() == 1) {
        // If COMMIT throws, the level is still in _pending for _rollback to remove.
        execute(QStringLiteral("COMMIT"));
        const TableSet touched = std::move(_pending.back());
        _pending.pop_back();
        _bus->publish(touched);
        return;
    }
    execute(QStringLiteral("RELEASE s%1").arg(_pending.size() - 1));
    TableSet touched = std::move(_pending.back());
    _pending.pop_back();
    _pending.back().unite(touched);
}

void SqliteConnection::_rollback() {
    // The original error matters more than a failed rollback; SQLite may
    // also have rolled the whole transaction back on its own already.
    const bool top = _pending.size() == 1;
    _pending.pop_back();
    const bool open = !sqlite3_get_autocommit(_db);
    try {
        if (top) {
            if (open) execute(QStringLiteral("ROLLBACK"));
        } else if (open) {
            const QString name = QStringLiteral("s%1").arg(_pending.size());
            // ROLLBACK TO undoes the work but leaves the savepoint open; RELEASE takes it off the
            // stack.
            execute(QStringLiteral("ROLLBACK TO ") + name);
            execute(QStringLiteral("RELEASE ") + name);
        }
    } catch (const SqliteError&) {}
}
