/*
 * Turns SQLite result codes into storage errors that carry a fault category, a message and the
 * causing SQL. fromConnection picks the code and message, and the constructor derives the fault
 * and the full text from them.
 */
#include "infrastructure/database/sqlite/sqlite_error.h"

#include <sqlite3.h>

namespace {
StorageError::Fault faultOf(int extendedCode) {
    switch (extendedCode) {
        case SQLITE_CONSTRAINT_PRIMARYKEY:
            return StorageError::Fault::keyTaken;
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return StorageError::Fault::referenceRefused;
        default:
            break;
    }
    // The low byte is the primary code: 266, a failed read, gives 10, which is SQLITE_IOERR. A
    // UNIQUE failure, 2067, gives 19, which has no case here and so becomes other.
    switch (extendedCode & 0xff) {
        case SQLITE_FULL:
            return StorageError::Fault::diskFull;
        case SQLITE_IOERR:
            return StorageError::Fault::diskFailure;
        case SQLITE_READONLY:
            return StorageError::Fault::readOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StorageError::Fault::busy;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return StorageError::Fault::damaged;
        default:
            return StorageError::Fault::other;
    }
}

std::string describe(int code, const QString& message, const QString& sql) {
    QString text = QStringLiteral("SqliteException(%1): %2").arg(code).arg(message);
    if (!sql.isEmpty()) text += QStringLiteral("\n  Causing statement: ") + sql;
    return text.toStdString();
}
}  // namespace

SqliteError::SqliteError(int extendedCode, const QString& message, const QString& sql)
    : StorageError(faultOf(extendedCode), extendedCode, message, describe(extendedCode, message, sql)), _sql(sql) {}

SqliteError SqliteError::fromConnection(sqlite3* handle, int code, const QString& sql) {
    // Recovers the detail when the call returned only a primary code: for code 19 with 787 on the
    // handle, 787 is reported.
    const int extended = handle ? sqlite3_extended_errcode(handle) : code;
    const QString message =
        handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(code));
    // The connection's code may be stale when the failure came from elsewhere.
    const int reported = (extended & 0xff) == (code & 0xff) ? extended : code;
    return SqliteError(reported, message, sql);
}
