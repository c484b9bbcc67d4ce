/*
 * Translates between the movement rows of the DAO and the domain's models, with no cached state of
 * its own. Reads pass row by row through modelOf, writes pass through a companion, and the net
 * balance is left to the DAO.
 */
#include "infrastructure/domain/repositories/employees/employee_movements_repository.h"

#include "infrastructure/database/daos/employee_movements_dao.h"

namespace {
// The braces fill the model by position, so this order must follow the members of
// EmployeeMovementModel; neighbours of the same type would swap without a compile error.
EmployeeMovementModel modelOf(const EmployeeMovement& row) {
    return {row.id,   row.employeeId, row.periodId,     row.amount,
            row.type, row.note,       row.authorizedBy, row.transactionDate};
}
}  // namespace

std::vector<EmployeeMovementModel> EmployeeMovementsRepository::getMovements(qint64 employeeId, qint64 periodId) {
    std::vector<EmployeeMovementModel> movements;
    for (const EmployeeMovement& row : _dao.getMovementsByEmployeeAndPeriod(employeeId, periodId))
        movements.push_back(modelOf(row));
    return movements;
}

double EmployeeMovementsRepository::getNetBalance(qint64 employeeId, qint64 periodId) {
    return _dao.getNetSalaryImpact(employeeId, periodId);
}

void EmployeeMovementsRepository::addMovement(const EmployeeMovementModel& movement) {
    EmployeeMovementsCompanion values =
        EmployeeMovementsCompanion::insert(movement.employeeId, movement.periodId, movement.amount, movement.type);
    // The optional details and the date are set after insert(); the date is the caller's, not the
    // time of the write.
    values.note = movement.note;
    values.authorizedBy = movement.authorizedBy;
    values.transactionDate = movement.transactionDate;
    _dao.insertMovement(values);
}
