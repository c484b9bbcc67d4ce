/*
 * Stores an employee's movements and works out what they do to the pay of a period. Both readers
 * share one filter, so the listing and the net effect cover the same rows.
 */
#include "infrastructure/database/daos/employee_movements_dao.h"

#include "infrastructure/database/app_database.h"

namespace {
const QString byEmployeeAndPeriod = QStringLiteral("WHERE \"employee_id\" = ? AND \"period_id\" = ?");
}  // namespace

qint64 EmployeeMovementsDao::insertMovement(const EmployeeMovementsCompanion& movement) {
    return database().employeeMovements().insert(movement);
}

std::vector<EmployeeMovement> EmployeeMovementsDao::getMovementsByEmployeeAndPeriod(qint64 employeeId,
                                                                                    qint64 periodId) {
    return database().employeeMovements().select(
        byEmployeeAndPeriod + QStringLiteral(" ORDER BY \"transaction_date\" DESC"), {employeeId, periodId});
}

double EmployeeMovementsDao::getNetSalaryImpact(qint64 employeeId, qint64 periodId) {
    // No order is asked for, since only the total is returned.
    return netSalaryImpact(database().employeeMovements().select(byEmployeeAndPeriod, {employeeId, periodId}));
}

// The stored amount is taken as positive and the type gives the sign. A vale of 50, a bono of 20
// and a pagoNomina of 300 give -50 + 20 = -30; an empty list gives 0.
double netSalaryImpact(const std::vector<EmployeeMovement>& movements) {
    double sum = 0.0;
    for (const EmployeeMovement& movement : movements) {
        switch (movement.type) {
            case MovementType::vale:
            case MovementType::deduccion:
                sum -= movement.amount;
                break;
            case MovementType::abono:
            case MovementType::bono:
                sum += movement.amount;
                break;
            // Listed though it adds nothing, so that each type's effect is stated.
            case MovementType::pagoNomina:
                break;
        }
    }
    return sum;
}
