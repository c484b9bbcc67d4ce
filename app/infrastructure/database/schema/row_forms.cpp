/*
 * Finds the fields of a change set or row that may not be written, by walking the declared columns
 * beside the states gathered from the values. Each column adds at most one failure, and the walk
 * goes on after a failure so that the caller gets the full list. Nothing is thrown here;
 * ensureValid turns a non-empty list into an InvalidDataError.
 */
#include "infrastructure/database/schema/row_forms.h"

std::vector<FieldFailure> checkColumns(const TableSchema& schema, const ColumnStates& states, bool inserting) {
    using State = FieldState;
    std::vector<FieldFailure> failures;
    const auto& columns = schema.columns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ColumnDef& column = columns[i];
        const ColumnState& state = states[i];
        // Enumerations are left to the database's own NOT NULL.
        if (column.kind == ColumnKind::enumeration || state.state == State::expression) continue;
        if (state.state == State::null) {
            if (!column.nullable)
                failures.push_back(
                    {column.fieldName, QStringLiteral("This column is not nullable and doesn't have a default "
                                                      "value. Null fields thus can't be inserted.")});
        } else if (state.state == State::value) {
            // A negative length or limit switches its test off, and the limits themselves are
            // allowed: with minLength 3, a text of 2 fails and one of 3 passes.
            if (state.textLength >= 0 && column.spec.minLength >= 0 && state.textLength < column.spec.minLength)
                failures.push_back({column.fieldName,
                                    QStringLiteral("Must at least be %1 characters long.").arg(column.spec.minLength)});
            else if (state.textLength >= 0 && column.spec.maxLength >= 0 && state.textLength > column.spec.maxLength)
                failures.push_back({column.fieldName,
                                    QStringLiteral("Must at most be %1 characters long.").arg(column.spec.maxLength)});
        } else if (inserting && column.requiredOnInsert) {
            // An absent field matters only to an insert, since an update leaves that column as it
            // is.
            failures.push_back({column.fieldName, QStringLiteral("This value was required, but isn't present")});
        }
    }
    return failures;
}
