#pragma once
// An employee's money movements within a period and their net effect on the pay.

#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/employees/employee_movements_row.h"

#include <vector>

class EmployeeMovementsDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    qint64 insertMovement(const EmployeeMovementsCompanion& movement);
    // Newest first.
    std::vector<EmployeeMovement> getMovementsByEmployeeAndPeriod(qint64 employeeId, qint64 periodId);
    // What the movements add to (or take from) the base salary of the period.
    double getNetSalaryImpact(qint64 employeeId, qint64 periodId);
};

// Advances and deductions take away, repayments and overtime add, payroll
// payments do nothing; amounts as stored, summed in order, unrounded.
double netSalaryImpact(const std::vector<EmployeeMovement>& movements);
