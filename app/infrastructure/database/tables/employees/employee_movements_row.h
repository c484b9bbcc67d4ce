/*
 * Defines the movements that belong to an employee and a payroll period, and the companion that
 * inserts one.
 */
#pragma once
// Money movements of one employee inside one period; type is stored by
// position. An employee with movements cannot be deleted.

#include "domain/enums/movement_type.h"
#include "infrastructure/database/schema/row_types.h"

// Deleting a period also deletes its movements when foreign keys are enforced, whereas the
// employee reference has no such action.
#define EMPLOYEE_MOVEMENTS_COLUMNS(C)                                                             \
    C(qint64, id, "id", autoIncrementKey())                                                       \
    C(qint64, employeeId, "employee_id", spec().references("employees (id)"))                     \
    C(qint64, periodId, "period_id", spec().references("payroll_periods (id) ON DELETE CASCADE")) \
    C(double, amount, "amount", spec())                                                           \
    C(MovementType, type, "type", spec())                                                         \
    C(Opt<QString>, note, "note", spec())                                                         \
    C(Opt<QString>, authorizedBy, "authorized_by", spec())                                        \
    C(QDateTime, transactionDate, "transaction_date", spec().defaultsToToday())

TOLVANO_ROW_TYPES(
    EmployeeMovement, EmployeeMovementsCompanion, EMPLOYEE_MOVEMENTS_COLUMNS,
    static EmployeeMovementsCompanion insert(qint64 employeeId, qint64 periodId, double amount, MovementType type) {
        EmployeeMovementsCompanion values;
        values.employeeId = employeeId;
        values.periodId = periodId;
        values.amount = amount;
        // Since the position is what gets stored, reordering MovementType or inserting a value in
        // its middle would change the meaning of existing rows; new values belong at the end. The
        // note, the authorizing name and the date are left to the caller or the defaults.
        values.type = type;
        return values;
    })
