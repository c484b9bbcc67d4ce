#pragma once
// Until the cloud subsystem exists: no cloud identity is ever signed in, so
// there is no document to write and every call completes at once.

#include "infrastructure/services/cloud/cloud_sync_service.h"

class CloudSyncServiceStandIn final : public CloudSyncService {
public:
    QCoro::Task<void> syncClosureOpened(QString businessId, qint64 closureId, double openingAmount) override;
    QCoro::Task<void> syncCashMovement(QString businessId, qint64 closureId, std::optional<QString> description,
                                       QString methodName, qint64 movementId, bool isPersonalExpense, double amount,
                                       QString type, QString userName) override;
    QCoro::Task<void> syncPersonalExpenseFlag(QString businessId, qint64 closureId, qint64 movementId,
                                              bool isPersonalExpense) override;
};
