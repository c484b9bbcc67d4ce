#pragma once
// An error reported by SQLite itself, with its extended result code
// (787 for a foreign key, 2067 for a UNIQUE constraint, ...).

#include "core/storage_error.h"

#include <QString>

struct sqlite3;

class SqliteError : public StorageError {
public:
    SqliteError(int extendedCode, const QString& message, const QString& sql = {});

    // Builds the error from the connection's last failure.
    static SqliteError fromConnection(sqlite3* handle, int code, const QString& sql = {});

    int extendedCode() const { return code(); }
    int primaryCode() const { return code() & 0xff; }
    const QString& sql() const { return _sql; }

private:
    QString _sql;
};
