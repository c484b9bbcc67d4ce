/*
 * Turns the list of phones waiting on one business into one question at a time, and sends each
 * answer to the store. A settings change leads to watch, which replaces the subscription; its
 * lists reach onPending, which answers phones already approved here without asking, and showNext
 * then opens a dialog for the first one left. _answered holds back phones just answered, while
 * _openDialog and _openDeviceId mark the question on screen and keep a second one from opening. A
 * closed dialog goes through onDialogFinished to a refusal or to approve.
 */
#include "presentation/overlays/mobile_device_request_layer.h"

#include "core/log_sink.h"
#include "infrastructure/services/mobile/mobile_approved_devices.h"
#include "presentation/overlays/device_request_dialog.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/settings/general_settings_notifier.h"
#include "presentation/screens/widgets/security/key_unlock.h"

#include <qcoro/qcorotask.h>
#include <QTimer>

MobileDeviceRequestLayer::MobileDeviceRequestLayer(GeneralSettingsNotifier& settings, Setup setup, QWidget* parent)
    : QWidget(parent),
      _setup(std::move(setup)),
      _pollFailures(QStringLiteral("⚠️ No se pudieron leer las solicitudes de celulares"),
                    QStringLiteral("✅ Se volvieron a leer las solicitudes de celulares tras %1 intentos fallidos"),
                    [](const QString& message, const std::optional<QString>& error) { LogSink::log(message, error); }) {
    setObjectName(QStringLiteral("mobileDeviceRequestLayer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!_setup.clock) _setup.clock = &Clock::system();
    auto follow = [this, &settings] {
        const GeneralSettingsModel* model = settings.state().value();
        watch(businessIdOf(model ? model->cloudBusinessId : std::nullopt));
    };
    connect(&settings, &NotifierBase::changed, this, follow);
    // Run once by hand, because the signal reports only later changes and the business may be set
    // already.
    follow();
}

MobileDeviceRequestLayer::~MobileDeviceRequestLayer() {
    // The subscription goes first, so that no new list arrives while the dialog is being
    // dismissed.
    _subscription.reset();
    if (_openDialog && !_openDialog->isFinished()) _openDialog->dismiss();
}

std::optional<QString> MobileDeviceRequestLayer::businessIdOf(const std::optional<QString>& cloudBusinessId) {
    // " 7 " has one character once trimmed and gives nothing; " ab1 " passes and comes back with
    // its spaces.
    if (!cloudBusinessId || cloudBusinessId->trimmed().size() < 3) return std::nullopt;
    return cloudBusinessId;
}

void MobileDeviceRequestLayer::routeChanged() { showNextLater(); }

void MobileDeviceRequestLayer::watch(const std::optional<QString>& businessId) {
    // Other settings changes arrive here too; without this return each would restart the
    // subscription and close the open question.
    if (businessId == _businessId) return;
    _businessId = businessId;
    _subscription.reset();
    // The old business's phones must go before the next showNext, or they would be offered under
    // the new id.
    _pending.clear();
    closeOpen();
    if (!_businessId) return;
    QCoro::connect(MobileDeviceAccessService::enableApproval(*_businessId), this, [] {});
    _subscription = MobileDeviceAccessService::watchPending(*_businessId);
    connect(_subscription.get(), &MobileDeviceWatch::devices, this, &MobileDeviceRequestLayer::onPending);
    connect(_subscription.get(), &MobileDeviceWatch::failed, this,
            [this](const QString& message) { _pollFailures.failed(message); });
    connect(_subscription.get(), &MobileDeviceWatch::succeeded, this, [this] { _pollFailures.succeeded(); });
}

// Takes both the flag sent with the device and this machine's own list for the business; either
// one alone still leads to a question.
bool MobileDeviceRequestLayer::approvedHere(const MobileDevice& device) const {
    if (!device.previouslyApproved || !_businessId || !_setup.preferences) return false;
    return MobileApprovedDevices(*_setup.preferences).contains(*_businessId, device.id);
}

void MobileDeviceRequestLayer::onPending(const std::vector<MobileDevice>& devices) {
    _pending = devices;
    for (const MobileDevice& device : _pending) {
        if (_answered.contains(device.id) || !approvedHere(device)) continue;
        // Noted before the write starts, so the next list does not send the same approval again. A
        // failed write is not offered to the user: the approval is sent again by a later list,
        // once showNext has dropped this entry.
        _answered.insert(device.id, _setup.clock->now());
        answer(device.id, MobileDevice::kApproved, false);
    }
    if (!_openDeviceId.isEmpty()) {
        const bool stillPending = std::any_of(_pending.begin(), _pending.end(),
                                              [this](const MobileDevice& d) { return d.id == _openDeviceId; });
        // The phone has left the list, so an answer would no longer serve; closing also frees the
        // place for the next question.
        if (!stillPending) closeOpen();
    }
    showNext();
}

// A zero timer runs once control is back in the event loop, so the dialog or route change under
// way finishes first. With the layer as its context, it is dropped if the layer is destroyed.
void MobileDeviceRequestLayer::showNextLater() { QTimer::singleShot(0, this, &MobileDeviceRequestLayer::showNext); }

void MobileDeviceRequestLayer::showNext() {
    if (!_openDeviceId.isEmpty() || !_businessId || !_setup.dialogs) return;
    const QString path = _setup.currentPath ? _setup.currentPath() : QString();
    // The phone stays in _pending, so the next list or route change tries again.
    if (path.startsWith(QLatin1String("/ventas"))) return;
    const QDateTime now = _setup.clock->now();
    // An entry aged exactly 45,000 ms is kept and one of 45,001 ms is dropped, after which a phone
    // still pending may be offered again.
    for (auto it = _answered.begin(); it != _answered.end();)
        it = it.value().msecsTo(now) > kAnswerMemoryMs ? _answered.erase(it) : std::next(it);
    const auto next = std::find_if(_pending.begin(), _pending.end(), [this](const MobileDevice& d) {
        return !_answered.contains(d.id) && !approvedHere(d);
    });
    if (next == _pending.end()) return;
    DialogOptions options;
    options.barrierDismissible = false;
    options.escapeDismissible = false;
    DialogLayer* layer = _setup.dialogs->open(device_request_dialog::create(*next), options);
    _openDialog = layer;
    _openDeviceId = next->id;
    // Copied, because next points into _pending, which a new list replaces while the dialog is
    // still open.
    const QString deviceId = next->id;
    const QString deviceName = next->name;
    connect(layer, &DialogLayer::finished, this, [this, layer, deviceId, deviceName](const QVariant& result) {
        onDialogFinished(layer, deviceId, deviceName, result);
    });
}

void MobileDeviceRequestLayer::onDialogFinished(DialogLayer* layer, const QString& deviceId, const QString& deviceName,
                                                const QVariant& result) {
    // Only the current dialog may clear this state: one that closeOpen has already let go can
    // finish after another question has opened.
    if (_openDialog == layer) {
        _openDialog.clear();
        _openDeviceId.clear();
    }
    // Closing without a value is no answer: nothing is noted, and the phone can be offered again
    // while it is pending.
    if (!result.isValid()) {
        showNextLater();
        return;
    }
    // Held while the administrator is asked, so the request is not put again meanwhile.
    _answered.insert(deviceId, _setup.clock->now());
    if (result.toBool()) {
        QCoro::connect(approve(deviceId, deviceName), this, [] {});
        return;
    }
    answer(deviceId, MobileDevice::kRejected, true);
    showNextLater();
}

// The texts are taken by value because the coroutine goes on after its caller has returned, when
// references could dangle.
QCoro::Task<void> MobileDeviceRequestLayer::approve(QString deviceId, QString deviceName) {
    QPointer<MobileDeviceRequestLayer> self(this);
    std::optional<ActingUser> approver;
    // Without security the approver stays empty, so the request takes the same way out as a failed
    // unlock and no phone is let in.
    if (_setup.security) {
        auto asking = adminOrUnlock(this, *_setup.security,
                                    QStringLiteral("Solo el administrador puede permitir que un celular se conecte."));
        approver = co_await std::move(asking);
    }
    // The layer may have been destroyed during the wait, so no member may be touched before this
    // check.
    if (!self) co_return;
    if (!approver) {
        // Not answered: the question comes back for a refusal or the administrator.
        _answered.remove(deviceId);
        showNextLater();
        co_return;
    }
    // Logged before the write, so the line records the decision and not that the store took it.
    LogSink::log(QStringLiteral("📱 [Celulares] %1 permitió la conexión del celular «%2» (%3).")
                     .arg(approver->name, deviceName, deviceId));
    answer(deviceId, MobileDevice::kApproved, true);
    showNextLater();
}

// Written without waiting; a failed answer from the dialog is offered again.
void MobileDeviceRequestLayer::answer(const QString& deviceId, const QString& state, bool offerAgainOnFailure) {
    if (!_businessId) return;
    // With preferences the answer goes through MobileApprovedDevices, which is given them along
    // with the status; without them only the status is set.
    QCoro::Task<bool> call = _setup.preferences
                                 ? MobileApprovedDevices::answer(*_setup.preferences, *_businessId, deviceId, state)
                                 : MobileDeviceAccessService::setStatus(*_businessId, deviceId, state);
    QCoro::connect(std::move(call), this, [this, deviceId, offerAgainOnFailure](bool written) {
        if (written || !offerAgainOnFailure) return;
        // Forgetting the answer makes the phone eligible again at once instead of after the 45 s.
        _answered.remove(deviceId);
        showNextLater();
    });
}

void MobileDeviceRequestLayer::closeOpen() {
    // The members are cleared before dismiss, so that the finished handler, even if it runs inside
    // that call, no longer takes this layer for the open one.
    const QPointer<DialogLayer> layer = _openDialog;
    _openDialog.clear();
    _openDeviceId.clear();
    if (layer && !layer->isFinished()) layer->dismiss();
    showNextLater();
}

#include "moc_mobile_device_request_layer.cpp"
