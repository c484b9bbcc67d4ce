#pragma once
// Money put into or taken out of the register outside a sale. Kind, amount
// and flag are stored as given: the screens store withdrawals as negative.

#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/closing/cash_movements_row.h"

#include <QString>
#include <optional>
#include <vector>

class CashMovementDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // Stores the movement at the current time and returns the stored row.
    CashMovement insertMovement(qint64 closureId, const std::optional<QString>& description, bool isPersonalExpense,
                                qint64 methodId, const QString& type, double amount, qint64 userId,
                                std::optional<qint64> workShiftId = std::nullopt);
    // Newest first.
    std::vector<CashMovement> getByClosure(qint64 closureId);
    // Newest first; movements without a shift never match.
    std::vector<CashMovement> getByWorkShift(qint64 workShiftId);
    // Writes only the flag; the number of rows changed (0 for an unknown id).
    int setPersonalExpense(qint64 movementId, bool isPersonalExpense);
};
