#pragma once
// An error reported by SQLite itself, with its extended result code
// (787 for a foreign key, 2067 for a UNIQUE constraint, ...).

#include <QString>
#include <stdexcept>

struct sqlite3;

class SqliteError : public std::runtime_error {
public:
    SqliteError(int extendedCode, const QString& message, const QString& sql = {});

    // Builds the error from the connection's last failure.
    static SqliteError fromConnection(sqlite3* handle, int code, const QString& sql = {});

    int extendedCode() const { return _extendedCode; }
    int primaryCode() const { return _extendedCode & 0xff; }
    const QString& message() const { return _message; }
    const QString& sql() const { return _sql; }

private:
    int _extendedCode;
    QString _message;
    QString _sql;
};
