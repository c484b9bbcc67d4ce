#pragma once
// What the remote support screens ask of the remote support service: the
// remote-desktop tool's preparation and plan B, the request to the support
// staff and its follow-up, and the access codes. Screens hold this, so that
// they can be driven by a scripted stand-in of the service.

#include "infrastructure/services/support/rustdesk_config.h"
#include "infrastructure/services/support/verified_download.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class RemoteSupportSteps {
public:
    using Stage = std::function<void(const QString& stage)>;

    struct Receipt {
        QString id;
        std::optional<qint64> number{};
    };
    struct Status {
        bool hasContact = false;
        QString status;
    };

    virtual ~RemoteSupportSteps() = default;

    virtual QCoro::Task<RustDeskConfig> loadConfig() = 0;
    virtual QCoro::Task<QString> prepareWindows(RustDeskConfig config, VerifiedDownload::Progress progress = {},
                                                Stage stage = {}) = 0;
    virtual QCoro::Task<bool> ensureWindowsServerConfig(RustDeskConfig config,
                                                        std::optional<QString> supportExeName) = 0;
    virtual std::optional<QString> windowsInstalledPath() const = 0;
    virtual bool openWindowsRustDesk(const QString& path) = 0;
    virtual void openWindowsDownload(const RustDeskConfig& config) = 0;
    virtual QCoro::Task<void> minimizeWindowsRustDesk() = 0;

    virtual QCoro::Task<Receipt> sendRequest(QString requestId, QString contact, QString message, QString toolId) = 0;
    // None when the call failed.
    virtual QCoro::Task<std::optional<Status>> getStatus(QString serverId) = 0;
    virtual QCoro::Task<void> updateContact(QString serverId, QString contact) = 0;
    virtual QCoro::Task<std::chrono::minutes> redeemAccessCode(QString code) = 0;
};
