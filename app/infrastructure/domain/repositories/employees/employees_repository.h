#pragma once
// The employees paid through the payroll, active and inactive.

#include "domain/models/employee_changes.h"
#include "domain/models/employee_model.h"

#include <vector>

class EmployeesDao;

class EmployeesRepository {
public:
    explicit EmployeesRepository(EmployeesDao& dao) : _dao(dao) {}

    // In storage order.
    std::vector<EmployeeModel> getAllEmployees();
    void createEmployee(const EmployeeChanges& employee);
    // Only what the change set carries is written.
    void updateEmployee(const EmployeeChanges& employee);
    void deactivateEmployee(qint64 id);
    // Refused by the database while the employee has movements.
    void deleteEmployeeForever(qint64 id);

private:
    EmployeesDao& _dao;
};
