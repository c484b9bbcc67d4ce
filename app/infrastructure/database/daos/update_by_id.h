#pragma once
// Updates of the stored row that a change set names by its id.

#include "infrastructure/database/schema/table.h"

#include <QString>
#include <stdexcept>

// The change set is checked as for an insert first, so an edit cannot drop a
// required column; its other present columns are written, `id` itself is not.
// True when a row changed.
template <class Table>
bool updateRowById(const Table& table, typename Table::Companion values) {
    ensureValid<Table>(values, true);
    if (!values.id.hasValue()) return false;
    const qint64 id = values.id.value();
    values.id = {};
    return table.update(values, QStringLiteral("\"id\" = ?"), {id}) > 0;
}

// Partial update: only the present values are written; a change set without
// its id is refused before any SQL runs. `what` names the row for the error.
template <class Table>
int updateById(const Table& table, typename Table::Companion values, const char* what) {
    if (!values.id.hasValue())
        throw std::invalid_argument(QStringLiteral("No se puede actualizar %1: falta su identificador.")
                                        .arg(QString::fromUtf8(what))
                                        .toStdString());
    const qint64 id = values.id.value();
    values.id = {};
    return table.update(values, QStringLiteral("\"id\" = ?"), {id});
}
