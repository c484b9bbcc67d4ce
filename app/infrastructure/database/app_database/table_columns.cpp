#include "infrastructure/database/app_database/table_columns.h"

#include "infrastructure/database/sqlite/sqlite_connection.h"

bool tableHasColumn(SqliteConnection& connection, const QString& table, const QString& column) {
    bool present = false;
    connection.query(QStringLiteral("PRAGMA table_info(") + table + u')', {},
                     [&](const ResultRow& row) { present = present || row.value(QStringLiteral("name")) == column; });
    return present;
}
