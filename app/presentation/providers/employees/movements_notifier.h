#pragma once
// Registers salary movements in the active period; holds no state.

#include "domain/enums/movement_type.h"
#include "domain/models/employee_model.h"

#include <QString>

class AppContext;

class MovementsNotifier {
public:
    explicit MovementsNotifier(AppContext& context) : _context(context) {}

    // False, storing nothing, without an active period. The texts are stored
    // as given (an empty one stays empty); the amount is not checked here.
    // Refreshes only this employee's salary and movement list.
    bool registerMovement(const QString& authorizedBy, const EmployeeModel& employee, const QString& note,
                          MovementType type, double amount);

private:
    AppContext& _context;
};
