#pragma once
// One closed period of one employee with his movements of it.

#include "domain/models/employee_movement_model.h"
#include "domain/models/payroll_period_model.h"

#include <vector>

struct EmployeePeriodHistory {
    PayrollPeriodModel period{};
    std::vector<EmployeeMovementModel> movements{};  // newest first, maybe none

    // Advances and deductions subtract, every other kind adds, payroll
    // payments included (unlike the salary impact, which ignores them).
    double netMovementTotal() const {
        double total = 0;
        for (const EmployeeMovementModel& movement : movements)
            total += movement.type == MovementType::vale || movement.type == MovementType::deduccion ? -movement.amount
                                                                                                     : movement.amount;
        return total;
    }

    bool operator==(const EmployeePeriodHistory&) const = default;
};
