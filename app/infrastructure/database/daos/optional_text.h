#pragma once
// A text column of an outer join, absent when the joined row was not found.

#include "infrastructure/database/sqlite/result_row.h"

#include <optional>

inline std::optional<QString> optionalText(const Statement& statement, int column) {
    if (statement.isNull(column)) return std::nullopt;
    return statement.textAt(column);
}

inline std::optional<QString> optionalText(const ResultRow& row, const QString& column) {
    return optionalText(row.statement(), row.indexOf(column));
}
