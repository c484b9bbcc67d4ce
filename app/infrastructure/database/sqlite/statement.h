#pragma once
// A prepared statement: parameters are always bound, never spliced into SQL.

#include "infrastructure/database/sqlite/sql_value.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const QString& sql() const { return _sql; }

    // Parameters are numbered from 1, as in SQLite.
    void bindNull(int index);
    void bindInt(int index, qint64 value);
    void bindReal(int index, double value);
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
    bool isNull(int column) const;
    qint64 intAt(int column) const;
    double realAt(int column) const;
    QString textAt(int column) const;
    SqlValue valueAt(int column) const;

    sqlite3_stmt* handle() const { return _stmt; }

private:
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
    QString _sql;
};
