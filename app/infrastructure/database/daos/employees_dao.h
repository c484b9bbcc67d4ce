#pragma once
// The employees paid through the payroll.

#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/employees/employees_row.h"

#include <vector>

class EmployeesDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    std::vector<Employee> getAllEmployees();
    std::vector<Employee> getActiveEmployees();
    qint64 insertEmployee(const EmployeesCompanion& employee);
    // Writes what the change set carries; an edit without isActive or
    // createdAt neither reactivates the employee nor moves its creation date.
    bool updateEmployee(const EmployeesCompanion& employee);
    // Sets the exit date to now even when one was set before.
    int deactivateEmployee(qint64 id);
    // Fails on the foreign key while the employee has movements.
    int deleteEmployeeForever(qint64 id);
};
