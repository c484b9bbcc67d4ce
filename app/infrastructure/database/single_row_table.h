#pragma once
// Settings tables that hold one row by convention, found as the only row
// whatever its id. Creating and writing the row run in a transaction
// (BEGIN IMMEDIATE), so two first reads cannot both insert a row.

#include "infrastructure/database/schema/table.h"

#include <QString>
#include <optional>
#include <stdexcept>

// The only row of the table, or none; a second row is an error until removed.
template <class Table>
std::optional<typename Table::Row> selectOnlyRow(const Table& table) {
    const auto rows = table.select(QStringLiteral("LIMIT 2"));
    if (rows.size() > 1)
        throw std::runtime_error(QStringLiteral("La tabla %1 tiene más de una fila y solo debe tener una.")
                                     .arg(table.tableName())
                                     .toStdString());
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

// Inserts the values when the table is empty, otherwise updates its only row.
template <class Table>
void writeOnlyRow(const Table& table, const typename Table::Companion& values) {
    table.connection()->transaction([&] {
        const auto row = selectOnlyRow(table);
        if (row)
            table.update(values, QStringLiteral("id = ?"), {row->id});
        else
            table.insert(values);
    });
}

// The only row converted by `read`; on an empty table `save(fallback)` stores
// the fallback first. The usual case is a plain read; only an empty table
// takes the write lock, and looks again under it.
template <class Table, class Model, class Read, class Save>
Model readOnlyRowOrCreate(const Table& table, const Model& fallback, Read&& read, Save&& save) {
    if (const auto row = selectOnlyRow(table)) return read(*row);
    return table.connection()->transaction([&]() -> Model {
        if (const auto row = selectOnlyRow(table)) return read(*row);
        save(fallback);
        return fallback;
    });
}
