#pragma once
// The update of a stored row from a change set that names it by id.

#include "infrastructure/database/schema/table.h"

// The change set is checked as for an insert first, so an edit cannot drop a
// required column; its other present columns are written, `id` itself is not.
// True when a row changed.
template <class Table>
bool updateRowById(const Table& table, typename Table::Companion values)
{
    ensureValid<Table>(values, true);
    if (!values.id.hasValue())
        return false;
    const qint64 id = values.id.value();
    values.id = {};
    return table.update(values, QStringLiteral("\"id\" = ?"), {id}) > 0;
}
