#pragma once
// What a stored table holds, as PRAGMA table_info tells it.

#include <QString>

class SqliteConnection;

// True when the table has a column of exactly that name.
bool tableHasColumn(SqliteConnection& connection, const QString& table, const QString& column);
