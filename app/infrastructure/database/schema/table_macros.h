#pragma once
// TOLVANO_TABLE expands one column list into the row type, the change set
// and the table description; see table.h for how to use it.

#define TOLVANO_ROW_FIELD(Type, field, sqlName, columnSpec) Type field{};
#define TOLVANO_COMPANION_FIELD(Type, field, sqlName, columnSpec) FieldValue<FieldBase<Type>> field{};
#define TOLVANO_COLUMN_DEF(Type, field, sqlName, columnSpec) \
    columns.push_back(makeColumnDef<Type>(sqlName, #field, columnSpec));
#define TOLVANO_VISIT_FIELD(Type, field, sqlName, columnSpec) visit(index++, &Row::field, &Companion::field);
#define TOLVANO_COLUMN_ACCESSOR(Type, field, sqlName, columnSpec) \
    ColumnRef field() const { return columnRef(sqlName); }

#define TOLVANO_TABLE(RowName, CompanionName, TableName, sqlTableName, COLUMNS, ...)                 \
    struct RowName {                                                                                 \
        COLUMNS(TOLVANO_ROW_FIELD)                                                                   \
        bool operator==(const RowName&) const = default;                                             \
        QString toString() const;                                                                    \
        Json toJson() const;                                                                         \
        static RowName fromJson(const Json& json);                                                   \
        std::size_t hash() const;                                                                    \
    };                                                                                               \
    struct CompanionName {                                                                           \
        COLUMNS(TOLVANO_COMPANION_FIELD)                                                             \
        __VA_ARGS__                                                                                  \
        bool operator==(const CompanionName&) const = default;                                       \
        QString toString() const;                                                                    \
        CompanionName copyWith(const CompanionName& changes) const;                                  \
    };                                                                                               \
    class TableName : public TableDescription<TableName, RowName, CompanionName> {                   \
    public:                                                                                          \
        using TableDescription::TableDescription;                                                    \
        static constexpr const char* rowTypeName = #RowName;                                         \
        static constexpr const char* companionTypeName = #CompanionName;                             \
        static const TableSchema& schema() {                                                         \
            static const TableSchema declared = [] {                                                 \
                std::vector<ColumnDef> columns;                                                      \
                COLUMNS(TOLVANO_COLUMN_DEF)                                                          \
                return TableSchema(QStringLiteral(sqlTableName), std::move(columns));                \
            }();                                                                                     \
            return declared;                                                                         \
        }                                                                                            \
        template <class Visit>                                                                       \
        static void visitFields(Visit&& visit) {                                                     \
            using Row = RowName;                                                                     \
            using Companion = CompanionName;                                                         \
            int index = 0;                                                                           \
            COLUMNS(TOLVANO_VISIT_FIELD)                                                             \
        }                                                                                            \
        COLUMNS(TOLVANO_COLUMN_ACCESSOR)                                                             \
    };                                                                                               \
    inline QString RowName::toString() const { return rowText<TableName>(*this); }                   \
    inline Json RowName::toJson() const { return rowToJson<TableName>(*this); }                      \
    inline RowName RowName::fromJson(const Json& json) { return rowFromJson<TableName>(json); }      \
    inline std::size_t RowName::hash() const { return rowHash<TableName>(*this); }                   \
    inline std::size_t qHash(const RowName& row, std::size_t seed = 0) { return row.hash() ^ seed; } \
    inline QString CompanionName::toString() const { return companionText<TableName>(*this); }       \
    inline CompanionName CompanionName::copyWith(const CompanionName& changes) const {               \
        return companionCopyWith<TableName>(*this, changes);                                         \
    }
