#pragma once
// An employee's salary movements within a period.

#include "domain/enums/movement_type.h"
#include "domain/models/employee_movement_model.h"

#include <QDateTime>
#include <QString>
#include <vector>

class EmployeeMovementsDao;

class EmployeeMovementsRepository {
public:
    explicit EmployeeMovementsRepository(EmployeeMovementsDao& dao) : _dao(dao) {}

    // Latest transaction first.
    std::vector<EmployeeMovementModel> getMovements(qint64 employeeId, qint64 periodId);
    // What the movements add to or take from the base salary.
    double getNetBalance(qint64 employeeId, qint64 periodId);
    // The id is the database's; the texts are stored as given.
    void addMovement(const EmployeeMovementModel& movement);

private:
    EmployeeMovementsDao& _dao;
};
