#pragma once
// One closed period of one employee with his movements of it.

#include "infrastructure/database/tables/employees/employee_movements_row.h"
#include "infrastructure/database/tables/employees/payroll_periods_row.h"

#include <vector>

struct EmployeePeriodHistory {
    PayrollPeriod period{};
    std::vector<EmployeeMovement> movements{};  // newest first, maybe none

    // Advances and deductions subtract, every other kind adds, payroll
    // payments included (unlike the salary impact, which ignores them).
    double netMovementTotal() const {
        double total = 0;
        for (const EmployeeMovement& movement : movements)
            total += movement.type == MovementType::vale || movement.type == MovementType::deduccion ? -movement.amount
                                                                                                     : movement.amount;
        return total;
    }

    bool operator==(const EmployeePeriodHistory&) const = default;
};
