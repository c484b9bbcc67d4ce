#pragma once
// What the start-up and the splash ask of the support and update services:
// the installed version, its report to the maker, the update search. The
// splash opens the update dialog itself.

#include "infrastructure/services/support/app_version_info.h"

#include <qcoro/qcorotask.h>
#include <optional>

class StartupSupportServices {
public:
    virtual ~StartupSupportServices() = default;
    virtual QCoro::Task<AppVersionInfo> currentVersion() = 0;
    // Logs its own failures.
    virtual QCoro::Task<void> reportVersion(QString clientId) = 0;
    // None when the manifest cannot be read or offers nothing newer.
    virtual QCoro::Task<std::optional<AvailableUpdate>> findUpdate() = 0;
};

class AppVersionService;
class AppUpdateService;

// Over the version and update services.
class StartupSupport final : public StartupSupportServices {
public:
    StartupSupport(AppVersionService& versions, AppUpdateService& updates) : _versions(versions), _updates(updates) {}
    QCoro::Task<AppVersionInfo> currentVersion() override;
    QCoro::Task<void> reportVersion(QString clientId) override;
    QCoro::Task<std::optional<AvailableUpdate>> findUpdate() override;

private:
    AppVersionService& _versions;
    AppUpdateService& _updates;
};
