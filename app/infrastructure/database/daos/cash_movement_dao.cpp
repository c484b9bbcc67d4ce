/*
 * Records cash movements against a closure and, when given, a work shift, and reads them back by
 * either one. The time comes from the system clock at the insert and gives the order of both
 * listings. After that only the personal expense flag can be changed here.
 */
#include "infrastructure/database/daos/cash_movement_dao.h"

#include "core/clock.h"
#include "infrastructure/database/app_database.h"

CashMovement CashMovementDao::insertMovement(qint64 closureId, const std::optional<QString>& description,
                                             bool isPersonalExpense, qint64 methodId, const QString& type,
                                             double amount, qint64 userId, std::optional<qint64> workShiftId) {
    // Closure, amount and type go in through the factory, the rest one by one. The amount's sign
    // is not checked against the type.
    CashMovementsCompanion values = CashMovementsCompanion::insert(closureId, amount, type);
    values.methodId = methodId;
    values.userId = userId;
    values.isPersonalExpense = isPersonalExpense;
    values.description = description;
    values.workShiftId = workShiftId;
    values.createdAt = Clock::system().now();
    return database().cashMovements().insertReturning(values);
}

std::vector<CashMovement> CashMovementDao::getByClosure(qint64 closureId) {
    return database().cashMovements().select(QStringLiteral("WHERE closure_id = ? ORDER BY created_at DESC"),
                                             {closureId});
}

std::vector<CashMovement> CashMovementDao::getByWorkShift(qint64 workShiftId) {
    return database().cashMovements().select(QStringLiteral("WHERE work_shift_id = ? ORDER BY created_at DESC"),
                                             {workShiftId});
}

int CashMovementDao::setPersonalExpense(qint64 movementId, bool isPersonalExpense) {
    // A companion with just the flag set, so amount, type and links of the movement stay as
    // recorded.
    CashMovementsCompanion values;
    values.isPersonalExpense = isPersonalExpense;
    return database().cashMovements().update(values, QStringLiteral("id = ?"), {movementId});
}
