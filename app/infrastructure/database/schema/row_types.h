#pragma once
// A table's row type and change set without the table framework, so that
// code above the database layer can hold rows without SQLite or the JSON
// library. TOLVANO_ROW_TYPES declares both from the table's column list;
// their members are defined once by TOLVANO_ROW_DEFINITIONS (table_macros.h)
// in the tables' .cpp files.

#include "infrastructure/database/schema/field_type.h"
#include "infrastructure/database/schema/field_value.h"

#include <QDateTime>
#include <QString>
#include <cstddef>
#include <optional>

#define TOLVANO_ROW_FIELD(Type, field, sqlName, columnSpec) Type field{};
#define TOLVANO_COMPANION_FIELD(Type, field, sqlName, columnSpec) FieldValue<FieldBase<Type>> field{};

// Trailing arguments become members of the change set (its insert factory).
#define TOLVANO_ROW_TYPES(RowName, CompanionName, COLUMNS, ...)     \
    struct RowName {                                                \
        COLUMNS(TOLVANO_ROW_FIELD)                                  \
        bool operator==(const RowName&) const = default;            \
        QString toString() const;                                   \
        Json toJson() const;                                        \
        static RowName fromJson(const Json& json);                  \
        std::size_t hash() const;                                   \
    };                                                              \
    struct CompanionName {                                          \
        COLUMNS(TOLVANO_COMPANION_FIELD)                            \
        __VA_ARGS__                                                 \
        bool operator==(const CompanionName&) const = default;      \
        QString toString() const;                                   \
        CompanionName copyWith(const CompanionName& changes) const; \
    };                                                              \
    std::size_t qHash(const RowName& row, std::size_t seed = 0);
