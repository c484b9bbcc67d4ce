#pragma once
// The employees paid through the payroll, active and inactive.

#include "infrastructure/database/tables/employees/employees_row.h"

#include <vector>

class EmployeesDao;

class EmployeesRepository {
public:
    explicit EmployeesRepository(EmployeesDao& dao) : _dao(dao) {}

    // In storage order.
    std::vector<Employee> getAllEmployees();
    void createEmployee(const EmployeesCompanion& employee);
    // Only what the change set carries is written.
    void updateEmployee(const EmployeesCompanion& employee);
    void deactivateEmployee(qint64 id);
    // Refused by the database while the employee has movements.
    void deleteEmployeeForever(qint64 id);

private:
    EmployeesDao& _dao;
};
