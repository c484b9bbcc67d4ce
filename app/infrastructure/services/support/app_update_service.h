#pragma once
// Whether a newer version is published for this installation's channel, the
// postponements that make an update mandatory after three, the memory of an
// install attempt (so a failed installation never locks the user out), and
// the verified download and silent start of the installer.

#include "infrastructure/services/support/app_version_info.h"
#include "infrastructure/services/support/update_steps.h"
#include "infrastructure/services/support/verified_download.h"
#include "platform/processes.h"

#include <qcoro/qcorotask.h>
#include <QHash>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class AppVersionService;

class AppUpdateService final : public UpdateSteps {
public:
    struct Setup {
        AppVersionService* versions = nullptr;  // none: the shared one
        std::shared_ptr<platform::Processes> processes;
        QString downloadFolder;                    // empty: "updates" in the application support folder
        std::function<bool(const QUrl&)> openUrl;  // empty: nothing opens
    };
    static constexpr int kSkipLimit = 3;
    inline static const QString kSkipVersionKey = QStringLiteral("update_skip_version");
    inline static const QString kSkipCountKey = QStringLiteral("update_skip_count");
    inline static const QString kInstallAttemptKey = QStringLiteral("update_install_attempt_version");
    // The installer's silent switches.
    inline static const QStringList kSilentSwitches{QStringLiteral("/VERYSILENT"), QStringLiteral("/SUPPRESSMSGBOXES"),
                                                    QStringLiteral("/NORESTART"), QStringLiteral("/CLOSEAPPLICATIONS")};

    explicit AppUpdateService(Setup setup);

    // Never fails; none without anything newer.
    QCoro::Task<std::optional<AvailableUpdate>> find();
    QCoro::Task<bool> installFailedBefore(QString version) override;
    QCoro::Task<int> skipsUsed(QString version) override;
    QCoro::Task<bool> canSkip(AvailableUpdate update) override;
    QCoro::Task<void> registerSkip(QString version) override;
    QCoro::Task<void> registerInstallAttempt(QString version) override;
    QCoro::Task<QString> download(AvailableUpdate update, VerifiedDownload::Progress progress = {}) override;
    QCoro::Task<bool> launchWindowsInstaller(QString file) override;
    QCoro::Task<bool> openStore() override;

    QString downloadFolder() const;

private:
    AppVersionService& versions() const;

    Setup _setup;
    QHash<QString, QString> _verified;  // path → digest of what download() checked
};
