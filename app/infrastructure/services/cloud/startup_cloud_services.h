#pragma once
// What the start-up asks of the cloud kit and the synchronisation: start the
// kit with an anonymous identity, and the catch-up jobs of the sync manager.

#include "core/providers/app_context.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>

class StartupCloudServices {
public:
    virtual ~StartupCloudServices() = default;
    // Throws when the kit cannot start.
    virtual QCoro::Task<void> initialize() = 0;
    virtual std::optional<QString> currentUserId() = 0;
    // Throws when the sign-in fails; returns the new user's id.
    virtual QCoro::Task<QString> signInAnonymously() = 0;
    virtual void disableLocalPersistence() = 0;

    virtual QCoro::Task<void> repairFalselySyncedSales() = 0;
    virtual QCoro::Task<void> repairCloudSaleDates() = 0;
    virtual QCoro::Task<void> processPendingSales() = 0;
};

// Until the cloud subsystem exists: the kit is not configured, so start-up
// goes on without the cloud, and there is nothing to synchronise.
class StartupCloudStandIn final : public StartupCloudServices {
public:
    QCoro::Task<void> initialize() override;
    std::optional<QString> currentUserId() override { return std::nullopt; }
    QCoro::Task<QString> signInAnonymously() override;
    void disableLocalPersistence() override {}
    QCoro::Task<void> repairFalselySyncedSales() override { co_return; }
    QCoro::Task<void> repairCloudSaleDates() override { co_return; }
    QCoro::Task<void> processPendingSales() override { co_return; }
};

extern const Provider<StartupCloudServices> startupCloudServicesProvider;
