#pragma once
// The mirror of the register in the cloud document store that the phone app
// reads: openings and cash movements. Callers start these calls without
// waiting; none of them fails for the caller, the service keeps what it could
// not send for a later retry.

#include "core/providers/app_context.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QString>
#include <optional>

class CloudSyncService {
public:
    virtual ~CloudSyncService() = default;

    // The business id when cloud sync is on and the id has at least 3
    // characters; otherwise none.
    static std::optional<QString> enabledBusinessId(const std::optional<QString>& businessId, bool cloudSyncEnabled);

    // Marks the closure's document open with the opening amount.
    virtual QCoro::Task<void> syncClosureOpened(std::optional<QString> businessId, qint64 closureId,
                                                double openingAmount) = 0;
    // Queues the movement, then writes it; `at` is now when not given.
    virtual QCoro::Task<void> syncCashMovement(std::optional<QString> businessId, qint64 closureId, qint64 movementId,
                                               QString type, double amount, QString method,
                                               std::optional<QString> description, std::optional<QString> user,
                                               bool personalExpense, std::optional<QDateTime> at = std::nullopt) = 0;
    // Updates the queued movement and sends the flag change.
    virtual QCoro::Task<void> syncPersonalExpenseFlag(QString businessId, qint64 closureId, qint64 movementId,
                                                      bool personalExpense) = 0;
};

extern const Provider<CloudSyncService> cloudSyncServiceProvider;
