#pragma once
// A prepared statement: parameters are always bound, never spliced into SQL.

#include "infrastructure/database/sqlite/sql_value.h"

#include <sqlite3.h>
#include <QString>

class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const QString& sql() const { return _sql; }

    // Parameters are numbered from 1, as in SQLite.
    void bindNull(int index) { sqlite3_bind_null(_stmt, index); }
    void bindInt(int index, qint64 value) { sqlite3_bind_int64(_stmt, index, value); }
    void bindReal(int index, double value) { sqlite3_bind_double(_stmt, index, value); }
    void bindText(int index, const QString& value);
    void bind(int index, const SqlValue& value);
    void bindAll(const SqlParams& params, int first = 1);

    // Runs one step; true while a result row is available.
    bool step();
    // Runs to the end and returns the number of rows changed.
    int run();
    void reset();

    int columnCount() const;
    QString columnName(int column) const;
    bool isNull(int column) const { return sqlite3_column_type(_stmt, column) == SQLITE_NULL; }
    qint64 intAt(int column) const { return sqlite3_column_int64(_stmt, column); }
    double realAt(int column) const { return sqlite3_column_double(_stmt, column); }
    QString textAt(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(_stmt, column));
    }
    SqlValue valueAt(int column) const;
    // For readers on the owning thread only (the value is unprotected).
    sqlite3_value* valueHandle(int column) const { return sqlite3_column_value(_stmt, column); }

    sqlite3_stmt* handle() const { return _stmt; }

private:
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
    QString _sql;
};
