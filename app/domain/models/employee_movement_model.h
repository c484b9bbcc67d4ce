#pragma once
// Money given to or taken from one employee within one payroll period.

#include "domain/enums/movement_type.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct EmployeeMovementModel {
    qint64 id = 0;
    qint64 employeeId = 0;
    qint64 periodId = 0;
    double amount = 0.0;
    MovementType type = MovementType::vale;
    std::optional<QString> note;
    std::optional<QString> authorizedBy;
    QDateTime transactionDate;

    bool operator==(const EmployeeMovementModel&) const = default;
};
