#pragma once
// Until the cloud subsystem exists: no cloud identity is ever signed in, so
// there is no document to write and every call completes at once.

#include "infrastructure/services/cloud/cloud_sync_service.h"

class CloudSyncServiceStandIn final : public CloudSyncService {
public:
    QCoro::Task<void> syncClosureOpened(std::optional<QString> businessId, qint64 closureId,
                                        double openingAmount) override;
    QCoro::Task<void> syncCashMovement(std::optional<QString> businessId, qint64 closureId, qint64 movementId,
                                       QString type, double amount, QString method, std::optional<QString> description,
                                       std::optional<QString> user, bool personalExpense,
                                       std::optional<QDateTime> at = std::nullopt) override;
    QCoro::Task<void> syncPersonalExpenseFlag(QString businessId, qint64 closureId, qint64 movementId,
                                              bool personalExpense) override;
};
