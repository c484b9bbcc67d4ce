#pragma once
// A table as declared: SQL name, columns in declaration order, primary key.
// Writes the schema texts and answers the questions of the insert check.

#include "infrastructure/database/schema/column_def.h"

#include <QSet>
#include <QStringList>
#include <vector>

// Change sets are tracked in 64-bit masks and fixed-size arrays.
constexpr std::size_t kMaxColumns = 48;

class TableSchema {
public:
    TableSchema(QString name, std::vector<ColumnDef> columns);

    const QString& name() const { return _name; }
    const std::vector<ColumnDef>& columns() const { return _columns; }
    const QStringList& primaryKey() const { return _primaryKey; }
    bool hasAutoIncrementKey() const { return _autoIncrement; }

    // Null when the table has no such column.
    const ColumnDef* column(const QString& sqlName) const;
    int indexOf(const QString& sqlName) const;

    QString createTableSql() const;
    // Throws std::invalid_argument for a column the table does not declare.
    QString addColumnSql(const QString& sqlName) const;
    // `"alias"."col" AS "alias.col", ...` for reading joined rows by prefix.
    QString selectColumnsSql(const QString& alias) const;

private:
    QString _name;
    std::vector<ColumnDef> _columns;
    QStringList _primaryKey;
    bool _autoIncrement = false;
};

// Every declared table, in the order of creation (defined with the tables).
const std::vector<const TableSchema*>& allTableSchemas();

// The table itself and the tables that a delete from it reaches through
// ON DELETE CASCADE or SET NULL, so that watchers of those hear of it.
QSet<QString> tablesReachedByDelete(const QString& table);

// `"name"`, for identifiers that come from declarations.
QString quoted(const QString& identifier);
