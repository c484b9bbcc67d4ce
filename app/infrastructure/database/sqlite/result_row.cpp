/*
 * Finds result columns by name for one statement. The name map is filled once at construction and
 * serves row after row, while values come from the statement's current step.
 */
#include "infrastructure/database/sqlite/result_row.h"

#include "infrastructure/database/schema/table_schema.h"

ResultRow::ResultRow(const Statement& statement) : _statement(statement) {
    const int count = statement.columnCount();
    _names.reserve(count);
    for (int i = 0; i < count; ++i) _names.insert(statement.columnName(i), i);
}

int ResultRow::indexOf(const QString& name) const { return _names.value(name, -1); }

// A missing column gives NULL, just like a stored NULL; indexOf tells the two apart.
SqlValue ResultRow::value(const QString& name) const {
    const int index = indexOf(name);
    return index < 0 ? SqlValue() : _statement.valueAt(index);
}

const std::vector<int>& ResultRow::positionsOf(const TableSchema& schema, const QString& prefix) const {
    for (const Layout& layout : _layouts)
        if (layout.schema == &schema && layout.prefix == prefix) return layout.positions;
    std::vector<int> positions;
    positions.reserve(schema.columns().size());
    // With prefix "p", column "id" is looked up as "p.id".
    for (const ColumnDef& column : schema.columns())
        positions.push_back(indexOf(prefix.isEmpty() ? column.sqlName : prefix + u'.' + column.sqlName));
    _layouts.push_back({&schema, prefix, std::move(positions)});
    return _layouts.back().positions;
}
