/*
 * Reads and writes employee rows, with one statement on the employees table per call. An employee
 * who leaves can be deactivated, which keeps the row and its history, or deleted for good, which
 * removes it.
 */
#include "infrastructure/database/daos/employees_dao.h"

#include "core/clock.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/update_by_id.h"

std::vector<Employee> EmployeesDao::getAllEmployees() { return database().employees().select(); }

std::vector<Employee> EmployeesDao::getActiveEmployees() {
    // Compares with 1, so a row holding 0 or NULL is left out.
    return database().employees().select(QStringLiteral("WHERE \"is_active\" = 1"));
}

qint64 EmployeesDao::insertEmployee(const EmployeesCompanion& employee) {
    return database().employees().insert(employee);
}

bool EmployeesDao::updateEmployee(const EmployeesCompanion& employee) {
    return updateRowById(database().employees(), employee);
}

int EmployeesDao::deactivateEmployee(qint64 id) {
    // Only the two fields set below are written; name, pay data and the rest stay as stored.
    EmployeesCompanion changes;
    changes.exitDate = Clock::system().now();
    changes.isActive = false;
    return database().employees().update(changes, QStringLiteral("\"id\" = ?"), {id});
}

int EmployeesDao::deleteEmployeeForever(qint64 id) {
    return database().employees().deleteWhere(QStringLiteral("\"id\" = ?"), {id});
}
