#pragma once
// What a stored table holds, as PRAGMA table_info tells it.

#include <QString>
#include <QStringList>

class SqliteConnection;

// True when the table has a column of exactly that name.
bool tableHasColumn(SqliteConnection& connection, const QString& table, const QString& column);

// The table's columns in their stored order.
QStringList tableColumns(SqliteConnection& connection, const QString& table);
bool tableExists(SqliteConnection& connection, const QString& table);
