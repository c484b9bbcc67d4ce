#pragma once
// Watches, for the whole run, the phones asking for access to the business
// of the general settings and puts each one to the user, one at a time,
// never over the sales screen. Answers are remembered for 45 s so that a
// request is not offered twice while the store has not reported it yet.
// Anyone may refuse a phone; letting one in takes the administrator, and
// who let it in is logged.

#include "core/clock.h"
#include "core/failure_streak.h"
#include "infrastructure/services/mobile/mobile_device_access_service.h"
#include "presentation/screens/widgets/security/security_deps.h"

#include <qcoro/qcorotask.h>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class DialogHost;
class DialogLayer;
class GeneralSettingsNotifier;
class SafeSharedPreferences;

class MobileDeviceRequestLayer final : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kAnswerMemoryMs = 45'000;

    struct Setup {
        DialogHost* dialogs = nullptr;
        std::function<QString()> currentPath;  // the router's path; empty when it cannot be read
        const Clock* clock = nullptr;
        SafeSharedPreferences* preferences = nullptr;
        // "Permitir" lets a phone read the business: it needs the
        // administrator. Without it no phone is let in from here.
        std::optional<SecurityDeps> security;
    };

    // Follows the business id of `settings`.
    MobileDeviceRequestLayer(GeneralSettingsNotifier& settings, Setup setup, QWidget* parent);
    ~MobileDeviceRequestLayer() override;

    // The id taken from the general settings: at least 3 characters once
    // trimmed, given untrimmed.
    static std::optional<QString> businessIdOf(const std::optional<QString>& cloudBusinessId);

    const std::optional<QString>& businessId() const { return _businessId; }
    QString openDeviceId() const { return _openDeviceId; }

public slots:
    // The router moved: look again after the current frame.
    void routeChanged();

private:
    void watch(const std::optional<QString>& businessId);
    void onPending(const std::vector<MobileDevice>& devices);
    void showNext();
    void showNextLater();
    void closeOpen();
    void onDialogFinished(DialogLayer* layer, const QString& deviceId, const QString& deviceName,
                          const QVariant& result);
    void answer(const QString& deviceId, const QString& state, bool offerAgainOnFailure);
    QCoro::Task<void> approve(QString deviceId, QString deviceName);
    bool approvedHere(const MobileDevice& device) const;

    Setup _setup;
    std::optional<QString> _businessId;
    std::unique_ptr<MobileDeviceWatch> _subscription;
    std::vector<MobileDevice> _pending;
    QHash<QString, QDateTime> _answered;
    QPointer<DialogLayer> _openDialog;
    QString _openDeviceId;
    // The poll fails every few seconds while the till is offline.
    FailureStreak _pollFailures;
};
