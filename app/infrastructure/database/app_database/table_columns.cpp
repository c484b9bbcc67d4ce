#include "infrastructure/database/app_database/table_columns.h"

#include "infrastructure/database/sqlite/sqlite_connection.h"

bool tableHasColumn(SqliteConnection& connection, const QString& table, const QString& column) {
    bool present = false;
    connection.query(QStringLiteral("PRAGMA table_info(") + table + u')', {},
                     [&](const ResultRow& row) { present = present || row.value(QStringLiteral("name")) == column; });
    return present;
}

QStringList tableColumns(SqliteConnection& connection, const QString& table) {
    QStringList columns;
    connection.query(QStringLiteral("PRAGMA table_info(") + table + u')', {}, [&](const ResultRow& row) {
        const SqlValue name = row.value(QStringLiteral("name"));
        if (const auto* text = std::get_if<QString>(&name.storage())) columns << *text;
    });
    return columns;
}

// The name is bound here. Views and indexes do not count, and no matching row reads as null, which
// means false.
bool tableExists(SqliteConnection& connection, const QString& table) {
    return !connection
                .queryValue(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
                .isNull();
}
