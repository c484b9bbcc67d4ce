#pragma once
// What the start-up asks of the cloud kit: start it with an anonymous
// identity. The catch-up of pending sales is the sync manager's.

#include "core/clock.h"
#include "core/timers.h"
#include "platform/cloud_kit.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <memory>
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
};

// cloud.json, the REST plugins and the anonymous user.
class CloudKitStartup final : public StartupCloudServices {
public:
    struct Setup {
        std::shared_ptr<platform::CloudStoreFactory> stores;  // null: the plugins are missing
        std::shared_ptr<platform::CloudAuthFactory> auths;
        Timers* timers = &Timers::system();
        const Clock* clock = &Clock::system();
        QString supportFolder;  // cloud.json and the kept session
        QString programFolder;  // data/cloud.json beside the program
    };
    inline static const QString kSessionFileName = QStringLiteral("cloud_session.json");

    explicit CloudKitStartup(Setup setup) : _setup(std::move(setup)) {}

    // Throws CloudNotConfiguredException, naming what is wrong, when the cloud stays off.
    QCoro::Task<void> initialize() override;
    std::optional<QString> currentUserId() override;
    QCoro::Task<QString> signInAnonymously() override;
    // The REST client keeps nothing on disk.
    void disableLocalPersistence() override {}

private:
    Setup _setup;
};
