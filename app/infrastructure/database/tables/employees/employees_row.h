/*
 * Defines the payroll's employees and the companion that inserts one from a name alone.
 */
#pragma once
// The people paid through the payroll (not user accounts).

#include "infrastructure/database/schema/row_types.h"

// The active flag and the exit date are separate columns, so setting one does not change the
// other. The name must have 1 to 100 characters.
#define EMPLOYEES_COLUMNS(C)                                     \
    C(qint64, id, "id", autoIncrementKey())                      \
    C(QString, name, "name", spec().lengthBetween(1, 100))       \
    C(Opt<QString>, identification, "identification", spec())    \
    C(Opt<QString>, phone, "phone", spec())                      \
    C(Opt<QString>, email, "email", spec())                      \
    C(Opt<QString>, position, "position", spec())                \
    C(double, baseSalary, "base_salary", spec().defaultsTo(0.0)) \
    C(Opt<QDateTime>, entryDate, "entry_date", spec())           \
    C(Opt<QDateTime>, exitDate, "exit_date", spec())             \
    C(bool, isActive, "is_active", spec().defaultsTo(true))      \
    C(QDateTime, createdAt, "created_at", spec().defaultsToToday())

TOLVANO_ROW_TYPES(
    Employee, EmployeesCompanion, EMPLOYEES_COLUMNS, static EmployeesCompanion insert(QString name) {
        // An employee built from just a name is active, has a base salary of 0.0 and no entry
        // date.
        EmployeesCompanion values;
        values.name = std::move(name);
        return values;
    })
