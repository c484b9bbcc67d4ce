#pragma once
// What the start-up and the splash ask of the support and update services:
// the installed version, its report to the maker, the update search, the
// update dialog, the support chat and the remote-desktop configuration.

#include "infrastructure/services/support/app_version_info.h"

#include <qcoro/qcorotask.h>
#include <optional>

class QWidget;

class StartupSupportServices {
public:
    virtual ~StartupSupportServices() = default;
    virtual QCoro::Task<AppVersionInfo> currentVersion() = 0;
    // Logs its own failures.
    virtual QCoro::Task<void> reportVersion(QString clientId) = 0;
    // None when the manifest cannot be read or offers nothing newer.
    virtual QCoro::Task<std::optional<AvailableUpdate>> findUpdate() = 0;
    // Returns when the dialog has closed; at once without an update.
    virtual QCoro::Task<void> showUpdateDialog(QWidget* context, std::optional<AvailableUpdate> update) = 0;
    virtual void openSupportChat(QWidget* context) = 0;
    // Never fails outward.
    virtual QCoro::Task<void> restoreRemoteDesktopConfigIfIdle() = 0;
    virtual QCoro::Task<void> retryPendingChatCloses() = 0;
};

// Until the support and update subsystem exists: the version from the build,
// no update, no chat; every call answers at once.
class StartupSupportStandIn final : public StartupSupportServices {
public:
    QCoro::Task<AppVersionInfo> currentVersion() override;
    QCoro::Task<void> reportVersion(QString) override { co_return; }
    QCoro::Task<std::optional<AvailableUpdate>> findUpdate() override { co_return std::nullopt; }
    QCoro::Task<void> showUpdateDialog(QWidget*, std::optional<AvailableUpdate>) override { co_return; }
    void openSupportChat(QWidget* context) override;
    QCoro::Task<void> restoreRemoteDesktopConfigIfIdle() override { co_return; }
    QCoro::Task<void> retryPendingChatCloses() override { co_return; }
};
