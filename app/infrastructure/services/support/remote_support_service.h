#pragma once
// Remote support: the requests to the maker's support staff (sent, followed,
// completed with a contact, access codes redeemed) and the remote-desktop
// tool they connect through: its release and server from the manifest, a
// verified portable copy in an owner-only folder, the server options in the
// tool's own file with a one-time backup of the user's file, its start and
// its ID, and the restore of the user's file once the tool is idle.
// Every failure towards a screen is a SupportException.

#include "infrastructure/services/support/remote_support_steps.h"
#include "infrastructure/services/support/rustdesk_config.h"
#include "infrastructure/services/support/verified_download.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>

class AppVersionService;
class Clock;
class Timers;
namespace platform {
class Processes;
class RemoteDesktopPlatform;
}  // namespace platform

namespace detail {
// Tells a waiting restore that the last preparation has ended.
class PreparationsIdle : public QObject {
    Q_OBJECT
signals:
    void idle();
};
}  // namespace detail

class RemoteSupportService final : public RemoteSupportSteps {
public:
    using Json = nlohmann::ordered_json;

    struct Setup {
        // The app version, the web host and built-in server, the preference
        // store and the downloads; none: the shared one.
        AppVersionService* versions = nullptr;
        std::shared_ptr<platform::Processes> processes;
        std::shared_ptr<platform::RemoteDesktopPlatform> platform;
        std::function<bool(const QUrl&)> openUrl;  // empty: nothing opens
        const Clock* clock = nullptr;              // none: the system's
        Timers* timers = nullptr;                  // the pause between two ID reads; none: the system's
        QString supportFolder;                     // empty: the application support folder
    };

    inline static const QString kBackupKey = QStringLiteral("rustdesk_config_backup");
    inline static const QString kOptionsFile = QStringLiteral("RustDesk2.toml");
    inline static const QString kIdentityFile = QStringLiteral("RustDesk.toml");
    static constexpr int kIdTries = 30;
    static constexpr qint64 kBackupLifetimeMs = 3 * 3600 * 1000;

    inline static const QString kUnavailable =
        QStringLiteral("La preparación automática de RustDesk no está disponible en este sistema.");
    inline static const QString kNoId = QStringLiteral(
        "RustDesk se abrió pero no se pudo leer su ID. Escríbelo a mano (aparece en la ventana de RustDesk).");
    inline static const QString kBlocked = QStringLiteral(
        "El antivirus de este equipo bloqueó RustDesk. Permítalo en Windows Defender (Protección contra virus → "
        "Historial de protección) e intente de nuevo.");
    inline static const QString kNoBrowser = QStringLiteral("No se pudo abrir el navegador para descargar RustDesk.");

    explicit RemoteSupportService(Setup setup);

    // Requests.
    QCoro::Task<Receipt> sendRequest(QString requestId, QString contact, QString message, QString toolId) override;
    // None when the call failed; never throws.
    QCoro::Task<std::optional<Status>> getStatus(QString serverId) override;
    QCoro::Task<void> updateContact(QString serverId, QString contact) override;
    // A session of no minutes is not one; a very long one is cut to the
    // longest the clock and the timers hold safely.
    QCoro::Task<std::chrono::minutes> redeemAccessCode(QString code) override;

    // The answers as outside bytes. std::invalid_argument for a member of
    // the wrong type; a receipt without "requestId" is a SupportException.
    static Receipt decodeReceipt(const Json& answer);
    static Status decodeStatus(const Json& answer);
    static std::chrono::minutes decodeMinutes(const Json& answer);
    // About a hundred years.
    static constexpr std::chrono::minutes kLongestSession{100LL * 366 * 24 * 60};

    // The tool. Never fails: the built-in configuration when the manifest
    // cannot give one.
    QCoro::Task<RustDeskConfig> loadConfig() override;
    // The tool's ID once the verified copy runs.
    QCoro::Task<QString> prepareWindows(RustDeskConfig config, VerifiedDownload::Progress progress = {},
                                        Stage stage = {}) override;
    // True when the server options were written; never fails.
    QCoro::Task<bool> ensureWindowsServerConfig(RustDeskConfig config, std::optional<QString> supportExeName) override;
    static QStringList mergeServerOptions(const QStringList& lines, const QString& host, const QString& key);
    std::optional<QString> windowsInstalledPath() const override;
    // True when it started; never fails.
    bool openWindowsRustDesk(const QString& path) override;
    void openWindowsDownload(const RustDeskConfig& config) override;
    QCoro::Task<void> minimizeWindowsRustDesk() override;
    // Puts the user's own options file back once the tool is idle, or after
    // three hours; waits while a preparation runs. Never fails.
    QCoro::Task<void> restoreWindowsConfigIfIdle();

    QString executableName(const RustDeskConfig& config) const;
    QString toolFolder(const RustDeskConfig& config) const;
    // The copy the last preparation started.
    const std::optional<QString>& startedTool() const { return _started; }
    bool preparing() const { return _preparations > 0; }

private:
    class PreparationScope;
    AppVersionService& versions() const;
    const Clock& clock() const;
    std::optional<QString> optionsFile() const;
    bool usesOwnServer(const RustDeskConfig& config) const;
    void backupConfigOnce(const QString& file, const std::optional<QString>& exe);
    QCoro::Task<std::optional<QString>> readWindowsId(QString executable);
    QCoro::Task<void> restore();

    Setup _setup;
    std::optional<QString> _started;
    int _preparations = 0;
    std::unique_ptr<detail::PreparationsIdle> _idle = std::make_unique<detail::PreparationsIdle>();
};
