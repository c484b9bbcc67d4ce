#pragma once
// Money put into or taken out of the register outside a sale, with the name
// of its payment method. Amounts are signed as stored: withdrawals negative.

#include <QDateTime>
#include <QString>
#include <optional>

struct CashMovementModel {
    qint64 id = 0;
    qint64 closureId = 0;
    std::optional<qint64> methodId;
    QString methodName;
    double amount = 0.0;
    QString type;  // "add" or "withdraw"
    std::optional<QString> description;
    std::optional<qint64> userId;  // none for rows stored without a user
    QDateTime date;
    std::optional<qint64> workShiftId;
    bool isPersonalExpense = false;

    bool operator==(const CashMovementModel&) const = default;
};
