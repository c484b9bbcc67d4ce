#pragma once
// An employee's salary movements within a period.

#include "infrastructure/database/tables/employees/employee_movements_row.h"

#include <vector>

class EmployeeMovementsDao;

class EmployeeMovementsRepository {
public:
    explicit EmployeeMovementsRepository(EmployeeMovementsDao& dao) : _dao(dao) {}

    // Latest transaction first.
    std::vector<EmployeeMovement> getMovements(qint64 employeeId, qint64 periodId);
    // What the movements add to or take from the base salary.
    double getNetBalance(qint64 employeeId, qint64 periodId);
    void addMovement(const EmployeeMovementsCompanion& movement);

private:
    EmployeeMovementsDao& _dao;
};
