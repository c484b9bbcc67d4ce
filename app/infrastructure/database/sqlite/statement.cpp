/*
 * Wraps one prepared statement through binding, stepping and reading columns. Values pass in and
 * out as SqlValue, whose stored alternative chooses the SQLite type. Once stepped, a statement
 * must be reset before it is bound again, because SQLite refuses new bindings until then.
 */
#include "infrastructure/database/sqlite/statement.h"

#include "infrastructure/database/sqlite/sqlite_error.h"

#include <sqlite3.h>

Statement::Statement(sqlite3* db, const QString& sql) : _db(db), _sql(sql) {
    const QByteArray text = sql.toUtf8();
    const int rc =
        sqlite3_prepare_v3(db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // The destructor does not run when the constructor throws, so the handle is finalised
        // here; on a null handle this does nothing.
        sqlite3_finalize(_stmt);
        throw SqliteError::fromConnection(db, rc, sql);
    }
}

Statement::~Statement() { sqlite3_finalize(_stmt); }

void Statement::bindText(int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which are gone with utf8 on return.
    sqlite3_bind_text64(_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void Statement::bind(int index, const SqlValue& value) {
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                bindNull(index);
            else if constexpr (std::is_same_v<V, qint64>)
                bindInt(index, v);
            else if constexpr (std::is_same_v<V, double>)
                bindReal(index, v);
            else
                bindText(index, v);
        },
        value.storage());
}

void Statement::bindAll(const SqlParams& params, int first) {
    // With first at 1, two values go to parameters 1 and 2.
    for (std::size_t i = 0; i < params.size(); ++i) bind(first + int(i), params[i]);
}

bool Statement::step() {
    const int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The step's own code carries the extended detail (787, 2067, ...).
    const SqliteError error(sqlite3_extended_errcode(_db), QString::fromUtf8(sqlite3_errmsg(_db)), _sql);
    // Ends the failed run, so the cached statement can be bound and stepped again.
    sqlite3_reset(_stmt);
    throw error;
}

int Statement::run() {
    while (step()) {}
    return sqlite3_changes(_db);
}

void Statement::reset() {
    sqlite3_reset(_stmt);
    // sqlite3_reset keeps the old bindings; once cleared, a parameter left unbound reads as NULL.
    sqlite3_clear_bindings(_stmt);
}

int Statement::columnCount() const { return sqlite3_column_count(_stmt); }

QString Statement::columnName(int column) const { return QString::fromUtf8(sqlite3_column_name(_stmt, column)); }

SqlValue Statement::valueAt(int column) const {
    switch (sqlite3_column_type(_stmt, column)) {
        case SQLITE_INTEGER:
            return intAt(column);
        case SQLITE_FLOAT:
            return realAt(column);
        case SQLITE_NULL:
            return {};
        // Blobs take this path too and are read as UTF-8 text.
        default:
            return textAt(column);
    }
}
