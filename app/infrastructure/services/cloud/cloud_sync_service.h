#pragma once
// The mirror of the register in the cloud document store that the phone app
// reads: openings and cash movements. Callers start these calls without
// waiting; none of them fails for the caller, the service keeps what it could
// not send for a later retry.

#include "core/providers/app_context.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>

class CloudSyncService {
public:
    virtual ~CloudSyncService() = default;

    // The business id when cloud sync is on and the id has at least 3
    // characters; otherwise none.
    static std::optional<QString> enabledBusinessId(const std::optional<QString>& businessId, bool cloudSyncEnabled);

    // Marks the closure's document open with the opening amount.
    virtual QCoro::Task<void> syncClosureOpened(QString businessId, qint64 closureId, double openingAmount) = 0;
    // Queues the movement, then writes it.
    virtual QCoro::Task<void> syncCashMovement(QString businessId, qint64 closureId, std::optional<QString> description,
                                               QString methodName, qint64 movementId, bool isPersonalExpense,
                                               double amount, QString type, QString userName) = 0;
    // Updates the queued movement and sends the flag change.
    virtual QCoro::Task<void> syncPersonalExpenseFlag(QString businessId, qint64 closureId, qint64 movementId,
                                                      bool isPersonalExpense) = 0;
};

extern const Provider<CloudSyncService> cloudSyncServiceProvider;
