#pragma once
// The current row of a running query, looked up by column name. Table readers
// resolve their column positions once per query, not once per row.

#include "infrastructure/database/sqlite/statement.h"

#include <QHash>
#include <vector>

class TableSchema;

class ResultRow {
public:
    explicit ResultRow(const Statement& statement);

    // Position of the named result column, or -1.
    int indexOf(const QString& name) const;
    SqlValue value(const QString& name) const;
    const Statement& statement() const { return _statement; }

    // Positions of a table's columns in this result, under "prefix.column"
    // when a prefix is given; -1 for a column the result lacks.
    const std::vector<int>& positionsOf(const TableSchema& schema, const QString& prefix) const;

private:
    struct Layout {
        const TableSchema* schema;
        QString prefix;
        std::vector<int> positions;
    };
    const Statement& _statement;
    QHash<QString, int> _names;
    mutable std::vector<Layout> _layouts;
};
