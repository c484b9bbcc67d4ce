#pragma once
// Database files of older schema versions, derived from the current table
// declarations: a table exists from the version whose step creates it, and a
// column from the version whose step adds it. Below 36 this is the earliest
// shape: the tables no step creates, without the columns steps add.

#include "infrastructure/database/schema/table_schema.h"
#include "infrastructure/database/sqlite/sqlite_connection.h"

#include <QStringList>

namespace OldVersionSchema {

// Creates the tables of `version` in an empty file and stores the version.
void create(SqliteConnection& connection, int version);

// The columns of `table` in the order a file of `version` holds them once
// upgraded: what it had, then what the steps added, in step order.
QStringList upgradedColumnOrder(const TableSchema& table, int version);

// Whether a file of `version` has the table or the column.
bool hasTable(const QString& table, int version);
bool hasColumn(const QString& table, const QString& column, int version);

}  // namespace OldVersionSchema
