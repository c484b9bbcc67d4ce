#pragma once
// What the start-up and the splash ask of the support and update services:
// the installed version, its report to the maker, the update search, the
// update dialog.

#include "infrastructure/services/support/app_version_info.h"

#include <qcoro/qcorotask.h>
#include <functional>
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
};

class AppVersionService;
class AppUpdateService;

// Over the version and update services; the dialog is the screens' own,
// handed in by whoever builds this.
class StartupSupport final : public StartupSupportServices {
public:
    using ShowUpdateDialog = std::function<QCoro::Task<void>(QWidget*, std::optional<AvailableUpdate>)>;

    StartupSupport(AppVersionService& versions, AppUpdateService& updates, ShowUpdateDialog showDialog)
        : _versions(versions), _updates(updates), _showDialog(std::move(showDialog)) {}
    QCoro::Task<AppVersionInfo> currentVersion() override;
    QCoro::Task<void> reportVersion(QString clientId) override;
    QCoro::Task<std::optional<AvailableUpdate>> findUpdate() override;
    QCoro::Task<void> showUpdateDialog(QWidget* context, std::optional<AvailableUpdate> update) override;

private:
    AppVersionService& _versions;
    AppUpdateService& _updates;
    ShowUpdateDialog _showDialog;
};
