#pragma once
// What is installed and what is published: the running version, the rule
// that orders versions, the latest published release for this channel, the
// release notes that ship with the program, and the once-per-change report
// of the installed version to the maker's cloud.

#include "core/result.h"
#include "infrastructure/services/support/app_version_info.h"
#include "infrastructure/services/support/update_config.h"
#include "infrastructure/services/support/verified_download.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

class PreferenceStore;

struct LatestRelease {
    QString version;
    std::optional<QDateTime> releasedAt;
    std::optional<QString> downloadUrl;
};

struct ReleaseNote {
    QString version;
    std::optional<QDateTime> date;
    QStringList highlights;
    static ReleaseNote fromJson(const nlohmann::ordered_json& object);
};

namespace InstallSourceService {
// "microsoft_store" for a program under a WindowsApps folder, else "web";
// "unknown" when the path cannot be learnt.
QString detect(const QString& executablePath);
QCoro::Task<QString> detect();
}  // namespace InstallSourceService

class AppVersionService {
public:
    struct Setup {
        QString version;  // empty: the build's own
        QString build;
        std::function<QString()> executablePath;                // empty: the running program's
        std::function<Result<PreferenceStore*>()> preferences;  // empty: the shared store
        std::function<UpdateConfig()> config;                   // empty: the installation's
        std::function<qint64()> nowMilliseconds;                // empty: the system clock
        std::shared_ptr<VerifiedDownload> download;
        QString releaseNotesPath = QStringLiteral(":/assets/release_notes.json");
    };
    inline static const QString kReportKey = QStringLiteral("last_reported_app_info");

    AppVersionService();
    explicit AppVersionService(Setup setup);
    static AppVersionService& shared();

    QCoro::Task<AppVersionInfo> current();
    // Negative, 0 or positive as a is older than, equal to or newer than b.
    static int compare(const QString& a, const QString& b);
    QCoro::Task<std::optional<LatestRelease>> latestPublished();
    QCoro::Task<std::vector<ReleaseNote>> bundledReleaseNotes();
    // Never fails; logs its own failures.
    QCoro::Task<void> reportToServer(QString clientId);

    Result<PreferenceStore*> preferences() const;
    UpdateConfig config() const;
    qint64 nowMilliseconds() const;
    VerifiedDownload& downloads() const { return *_setup.download; }

private:
    Setup _setup;
    std::optional<AppVersionInfo> _info;
};
