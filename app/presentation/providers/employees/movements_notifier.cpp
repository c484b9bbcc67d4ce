/*
 * Turns the given values into one movement of the active period, stores it and then refreshes the
 * notifiers that already exist for that employee. The period and the time are read at the moment
 * of the call.
 */
#include "presentation/providers/employees/movements_notifier.h"

#include "core/providers/time_providers.h"
#include "infrastructure/domain/repositories/employees/employees_repository_providers.h"
#include "presentation/providers/employees/payroll_providers.h"

bool MovementsNotifier::registerMovement(const QString& authorizedBy, const EmployeeModel& employee,
                                         const QString& note, MovementType type, double amount) {
    const std::optional<PayrollPeriodModel> active = _context.read(currentPeriodProvider).state();
    if (!active) return false;
    EmployeeMovementModel movement;
    movement.employeeId = employee.id;
    movement.periodId = active->id;
    movement.amount = amount;
    movement.type = type;
    // Empty stays empty text, never NULL.
    movement.note = note.isNull() ? QStringLiteral("") : note;
    movement.authorizedBy = authorizedBy.isNull() ? QStringLiteral("") : authorizedBy;
    movement.transactionDate = _context.read(clockProvider).now();
    _context.read(movementsRepositoryProvider).addMovement(movement);
    // Runs after addMovement, so the refreshed values can include the new row. The salary is
    // looked up by the whole employee, the history by id alone; where find() yields nothing there
    // is nothing to refresh.
    if (auto salary = _context.read(employeeCurrentSalaryProvider).find(employee)) salary->refresh();
    if (auto history = _context.read(employeeHistoryProvider).find(employee.id)) history->refresh();
    return true;
}
