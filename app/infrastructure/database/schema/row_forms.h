/*
 * Table::visitFields drives these templates: it passes a column index, a pointer to the row member
 * and a pointer to the change-set member, and each template uses what it needs. The same index
 * addresses the schema's columns, the result positions and the ColumnStates array, so all of them
 * must keep declaration order. FieldType settles at compile time whether a field can be null, and
 * FieldCodec converts the bare value. Before a write, ensureValid collects the states through
 * columnStates and stateOf, has checkColumns judge them and throws if any field failed.
 */
#pragma once
// The parts of the common form that follow from a table declaration alone:
// reading a result row, the JSON and text forms, the hash and the insert
// check. `Table` is a declared table (see table.h); these run over its
// fields in declaration order.

#include "infrastructure/database/schema/field_codec.h"
#include "infrastructure/database/schema/field_value.h"
#include "infrastructure/database/schema/table_schema.h"
#include "infrastructure/database/sqlite/result_row.h"

#include <array>
#include <string>
#include <vector>

// What the insert check sees of one column.
struct ColumnState {
    FieldState state = FieldState::absent;
    // Stays -1 unless the field is a QString holding a value, which turns the length limits off;
    // an empty string gives 0 and is still measured.
    int textLength = -1;
};

using ColumnStates = std::array<ColumnState, kMaxColumns>;

// The failed fields, in column order; empty when the values may be written.
std::vector<FieldFailure> checkColumns(const TableSchema& schema, const ColumnStates& states, bool inserting);

namespace row_forms {

template <class T>
QString valueText(const T& value) {
    return FieldCodec<T>::text(value);
}
// Overload resolution prefers this form for optionals, so rowText can pass either kind of field
// without testing for null itself.
template <class T>
QString valueText(const std::optional<T>& value) {
    return value ? FieldCodec<T>::text(*value) : QStringLiteral("null");
}

// Only the default branch reads value(), because the other states hold just a default-constructed
// one. An expression shows its SQL unmarked: "stock + 1" gives Value(stock + 1).
template <class T>
QString fieldValueText(const FieldValue<T>& field) {
    switch (field.state()) {
        case FieldValue<T>::State::absent:
            return QStringLiteral("Value.absent()");
        case FieldValue<T>::State::null:
            return QStringLiteral("Value(null)");
        case FieldValue<T>::State::expression:
            return QStringLiteral("Value(") + field.sql() + u')';
        default:
            return QStringLiteral("Value(") + FieldCodec<T>::text(field.value()) + u')';
    }
}

template <class T>
ColumnState stateOf(const FieldValue<T>& field) {
    ColumnState state{field.state(), -1};
    // The test must be constexpr, as size() need not exist for other types. QString counts UTF-16
    // units, so a character outside the basic plane counts as 2 towards the limits.
    if constexpr (std::is_same_v<T, QString>)
        if (field.hasValue()) state.textLength = int(field.value().size());
    return state;
}

// A whole row as written by an insert: null fields are left out.
template <class T>
ColumnState stateOf(const T& value) {
    if constexpr (FieldType<T>::nullable) {
        // An empty optional becomes absent rather than null, so checkColumns applies its
        // required-on-insert test instead of its nullability test. This matches _insert, which
        // omits such a column from the statement.
        if (!value) return {};
        return stateOf(FieldValue<FieldBase<T>>(*value));
    } else {
        return stateOf(FieldValue<T>(value));
    }
}

}  // namespace row_forms

// Reads the current row of `statement`, each column at its position (-1: missing).
template <class Table>
typename Table::Row readRowAt(const Statement& statement, const std::vector<int>& positions) {
    using Row = typename Table::Row;
    const TableSchema& schema = Table::schema();
    Row row;
    Table::visitFields([&](int i, auto rowMember, auto) {
        using T = std::remove_cvref_t<decltype(row.*rowMember)>;
        const int position = positions[i];
        // The connection belongs to this thread, so the value may be read directly.
        sqlite3_value* value = position < 0 ? nullptr : statement.valueHandle(position);
        // A column that the result lacks and a stored NULL are treated alike: a nullable field
        // becomes empty, any other field throws. The position test comes first so that no handle
        // is requested for -1.
        const bool missing = !value || sqlite3_value_type(value) == SQLITE_NULL;
        if constexpr (FieldType<T>::nullable) {
            if (missing)
                row.*rowMember = std::nullopt;
            else
                row.*rowMember = FieldCodec<FieldBase<T>>::read(value, schema.columns()[i].sqlName);
        } else {
            if (missing)
                throw RowReadError(QStringLiteral("Missing value for non-nullable column %1.%2")
                                       .arg(schema.name(), schema.columns()[i].sqlName));
            row.*rowMember = FieldCodec<T>::read(value, schema.columns()[i].sqlName);
        }
    });
    return row;
}

// Asks for the positions on every call, which suits single rows and joins, where the prefix picks
// one side. TableDescription::select keeps the positions from its first row and calls readRowAt
// directly.
template <class Table>
typename Table::Row readRow(const ResultRow& result, const QString& prefix = {}) {
    return readRowAt<Table>(result.statement(), result.positionsOf(Table::schema(), prefix));
}

template <class Table>
Json rowToJson(const typename Table::Row& row) {
    // Json is an ordered type, so the keys come out in declaration order. Null fields are written
    // as explicit nulls, not dropped.
    Json json = Json::object();
    const auto& columns = Table::schema().columns();
    Table::visitFields([&](int i, auto rowMember, auto) {
        const auto& value = row.*rowMember;
        using T = std::remove_cvref_t<decltype(value)>;
        const std::string key = columns[i].fieldName.toStdString();
        if constexpr (FieldType<T>::nullable)
            json[key] = value ? FieldCodec<FieldBase<T>>::toJson(*value) : Json(nullptr);
        else
            json[key] = FieldCodec<T>::toJson(value);
    });
    return json;
}

template <class Table>
typename Table::Row rowFromJson(const Json& json) {
    // Without this check, find() on a non-object would report every key as missing, and a table
    // with only nullable fields would yield an empty row instead of an error.
    if (!json.is_object()) throwJsonType(QStringLiteral("(row)"), "Map", json);
    typename Table::Row row;
    const auto& columns = Table::schema().columns();
    // The members' names, made once: a backup's restore reads millions of rows.
    static const std::vector<std::string> keys = [&columns] {
        std::vector<std::string> all;
        for (const ColumnDef& column : columns) all.push_back(column.fieldName.toStdString());
        return all;
    }();
    Table::visitFields([&](int i, auto rowMember, auto) {
        using T = std::remove_cvref_t<decltype(row.*rowMember)>;
        const QString& field = columns[i].fieldName;
        const auto found = json.find(keys[std::size_t(i)]);
        // An absent key and an explicit null mean the same. Keys that match no column are never
        // looked at, so they are ignored.
        const bool missing = found == json.end() || found->is_null();
        if constexpr (FieldType<T>::nullable) {
            if (missing)
                row.*rowMember = std::nullopt;
            else
                row.*rowMember = FieldCodec<FieldBase<T>>::fromJson(*found, field);
        } else {
            // This call has to leave by an exception, because the next line dereferences found,
            // which may be end().
            if (missing) throwJsonType(field, "non-null value", Json(nullptr));
            row.*rowMember = FieldCodec<T>::fromJson(*found, field);
        }
    });
    return row;
}

template <class Table>
QString rowText(const typename Table::Row& row) {
    QString text = QString::fromLatin1(Table::rowTypeName) + u'(';
    const auto& columns = Table::schema().columns();
    Table::visitFields([&](int i, auto rowMember, auto) {
        // The separator relies on the visit starting at index 0.
        if (i > 0) text += QStringLiteral(", ");
        text += columns[i].fieldName + QStringLiteral(": ") + row_forms::valueText(row.*rowMember);
    });
    return text + u')';
}

template <class Table>
QString companionText(const typename Table::Companion& values) {
    QString text = QString::fromLatin1(Table::companionTypeName) + u'(';
    const auto& columns = Table::schema().columns();
    Table::visitFields([&](int i, auto, auto companionMember) {
        if (i > 0) text += QStringLiteral(", ");
        text += columns[i].fieldName + QStringLiteral(": ") + row_forms::fieldValueText(values.*companionMember);
    });
    // Link tables carry SQLite's row id as a last field that is never written.
    if constexpr (requires { values.rowid; })
        text += QStringLiteral(", rowid: ") + row_forms::fieldValueText(values.rowid);
    return text + u')';
}

template <class Table>
std::size_t rowHash(const typename Table::Row& row) {
    std::size_t seed = 0;
    Table::visitFields([&](int, auto rowMember, auto) {
        const auto& value = row.*rowMember;
        using T = std::remove_cvref_t<decltype(value)>;
        // Stands in for a null field, so that a null still takes part in the mix.
        std::size_t h = 0x9e37;
        if constexpr (FieldType<T>::nullable) {
            if (value) h = FieldCodec<FieldBase<T>>::hash(*value);
        } else {
            h = FieldCodec<T>::hash(value);
        }
        // Folding in the shifted seed makes the result depend on field order as well as on the
        // values. Unsigned overflow simply wraps; from seed 0, h = 1 gives 0x9e3779b97f4a7c16.
        seed ^= h + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    });
    return seed;
}

// The present fields of `changes` replace those of `base`.
template <class Table>
typename Table::Companion companionCopyWith(typename Table::Companion base, const typename Table::Companion& changes) {
    // Null and expression count as present, so a null in `changes` clears a value in `base`, while
    // an absent field keeps it. `base` is taken by value, which leaves the caller's object
    // untouched.
    Table::visitFields([&](int, auto, auto companionMember) {
        if ((changes.*companionMember).isPresent()) base.*companionMember = changes.*companionMember;
    });
    return base;
}

template <class Table, class Values>
ColumnStates columnStates(const Values& values) {
    // Entries past the table's last column stay absent and are never read. The array is indexed
    // unchecked, so a table may have at most kMaxColumns columns.
    ColumnStates states;
    Table::visitFields([&](int i, auto rowMember, auto companionMember) {
        if constexpr (std::is_same_v<Values, typename Table::Row>)
            states[i] = row_forms::stateOf(values.*rowMember);
        else
            states[i] = row_forms::stateOf(values.*companionMember);
    });
    return states;
}

// Throws InvalidDataError when the check refuses the values.
template <class Table, class Values>
void ensureValid(const Values& values, bool inserting) {
    // With `inserting` false, absent fields pass but nulls and lengths are still checked.
    // TableDescription::replace passes true although it runs an UPDATE, because it writes a whole
    // row.
    std::vector<FieldFailure> failures = checkColumns(Table::schema(), columnStates<Table>(values), inserting);
    if (!failures.empty()) throw InvalidDataError(values.toString(), std::move(failures));
}
