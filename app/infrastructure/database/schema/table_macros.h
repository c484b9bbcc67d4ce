/*
 * Turns one column list into a table's schema, a visitor over the matching fields of its row and
 * companion types, and one accessor method per column. The list is itself a macro, COLUMNS, which
 * applies the macro it is given to each (Type, field, sqlName, columnSpec) entry, so the three
 * cannot drift apart. The row and companion members hand over to function templates that get the
 * table class as their argument.
 */
#pragma once
// TOLVANO_TABLE expands a table's column list into its description;
// TOLVANO_ROW_DEFINITIONS defines the members of its row types (row_types.h)
// and belongs in one .cpp file. See table.h for how to use them.

#define TOLVANO_COLUMN_DEF(Type, field, sqlName, columnSpec) \
    columns.push_back(makeColumnDef<Type>(sqlName, #field, columnSpec));
// Relies on the names visit, index, Row and Companion that visitFields sets up. The index follows
// the list, so it equals the column's position in schema().columns(): 0 for the first entry, 1 for
// the second.
#define TOLVANO_VISIT_FIELD(Type, field, sqlName, columnSpec) visit(index++, &Row::field, &Companion::field);
#define TOLVANO_COLUMN_ACCESSOR(Type, field, sqlName, columnSpec) \
    ColumnRef field() const { return columnRef(sqlName); }

// The schema is built on the first call of schema() and kept, as a function-local static.
// sqlTableName must be a string literal for QStringLiteral, and a Type with a comma outside
// parentheses needs an alias, or the preprocessor splits it into two arguments.
#define TOLVANO_TABLE(RowName, CompanionName, TableName, sqlTableName, COLUMNS)       \
    class TableName : public TableDescription<TableName, RowName, CompanionName> {    \
    public:                                                                           \
        using TableDescription::TableDescription;                                     \
        static constexpr const char* rowTypeName = #RowName;                          \
        static constexpr const char* companionTypeName = #CompanionName;              \
        static const TableSchema& schema() {                                          \
            static const TableSchema declared = [] {                                  \
                std::vector<ColumnDef> columns;                                       \
                COLUMNS(TOLVANO_COLUMN_DEF)                                           \
                return TableSchema(QStringLiteral(sqlTableName), std::move(columns)); \
            }();                                                                      \
            return declared;                                                          \
        }                                                                             \
        template <class Visit>                                                        \
        static void visitFields(Visit&& visit) {                                      \
            using Row = RowName;                                                      \
            using Companion = CompanionName;                                          \
            int index = 0;                                                            \
            COLUMNS(TOLVANO_VISIT_FIELD)                                              \
        }                                                                             \
        COLUMNS(TOLVANO_COLUMN_ACCESSOR)                                              \
    };

// These definitions are not inline, so expanding them in two .cpp files would define the same
// symbols twice.
#define TOLVANO_ROW_DEFINITIONS(RowName, CompanionName, TableName)                        \
    QString RowName::toString() const { return rowText<TableName>(*this); }               \
    Json RowName::toJson() const { return rowToJson<TableName>(*this); }                  \
    RowName RowName::fromJson(const Json& json) { return rowFromJson<TableName>(json); }  \
    std::size_t RowName::hash() const { return rowHash<TableName>(*this); }               \
    std::size_t qHash(const RowName& row, std::size_t seed) { return row.hash() ^ seed; } \
    QString CompanionName::toString() const { return companionText<TableName>(*this); }   \
    CompanionName CompanionName::copyWith(const CompanionName& changes) const {           \
        return companionCopyWith<TableName>(*this, changes);                              \
    }
