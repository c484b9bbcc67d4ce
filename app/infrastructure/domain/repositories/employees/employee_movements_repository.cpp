#include "infrastructure/domain/repositories/employees/employee_movements_repository.h"

#include "infrastructure/database/daos/employee_movements_dao.h"

std::vector<EmployeeMovement> EmployeeMovementsRepository::getMovements(qint64 employeeId, qint64 periodId) {
    return _dao.getMovementsByEmployeeAndPeriod(employeeId, periodId);
}

double EmployeeMovementsRepository::getNetBalance(qint64 employeeId, qint64 periodId) {
    return _dao.getNetSalaryImpact(employeeId, periodId);
}

void EmployeeMovementsRepository::addMovement(const EmployeeMovementsCompanion& movement) {
    _dao.insertMovement(movement);
}
