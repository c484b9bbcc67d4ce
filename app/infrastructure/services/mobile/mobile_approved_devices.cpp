/*
 * Keeps the list of allowed phones as one string list in the preference store and brings it in
 * step with the cloud answers. Each method opens the store and reads the list again, so no copy is
 * held that could go stale. When the store cannot be opened, a lookup says no and a change is
 * dropped.
 */
#include "infrastructure/services/mobile/mobile_approved_devices.h"

#include "core/log_sink.h"
#include "infrastructure/services/mobile/mobile_device.h"
#include "infrastructure/services/mobile/mobile_device_access_service.h"

bool MobileApprovedDevices::contains(const QString& businessId, const QString& deviceId) {
    const auto store = _preferences.open();
    if (!store) return false;
    return store.value()->getStringList(kKey).value_or(QStringList{}).contains(entry(businessId, deviceId));
}

void MobileApprovedDevices::remember(const QString& businessId, const QString& deviceId) {
    const auto store = _preferences.open();
    if (!store) return;
    QStringList entries = store.value()->getStringList(kKey).value_or(QStringList{});
    // A phone allowed twice is listed once, and the second call writes nothing.
    if (entries.contains(entry(businessId, deviceId))) return;
    entries << entry(businessId, deviceId);
    this->store(entries);
}

void MobileApprovedDevices::forget(const QString& businessId, const QString& deviceId) {
    const auto store = _preferences.open();
    if (!store) return;
    QStringList entries = store.value()->getStringList(kKey).value_or(QStringList{});
    if (entries.removeAll(entry(businessId, deviceId)) == 0) return;
    this->store(entries);
}

// A failed save is only logged; remember() and forget() return nothing, so their callers cannot
// tell.
void MobileApprovedDevices::store(const QStringList& entries) {
    const auto store = _preferences.open();
    if (!store) return;
    const Result<void> saved = store.value()->setStringList(kKey, entries);
    if (!saved.ok())
        LogSink::log(QStringLiteral("⚠️ No se pudo guardar la lista de celulares permitidos"), saved.error());
}

// The texts are taken by value because the coroutine still needs them after the wait, when the
// caller's own may be gone.
QCoro::Task<bool> MobileApprovedDevices::answer(SafeSharedPreferences& preferences, QString businessId,
                                                QString deviceId, QString state) {
    const bool written = co_await MobileDeviceAccessService::setStatus(businessId, deviceId, state);
    // The cloud comes first: after a failed write the list stays as it was. A revoked phone whose
    // document is gone also counts as written and is taken out.
    if (written) {
        MobileApprovedDevices approved(preferences);
        if (state == MobileDevice::kApproved)
            approved.remember(businessId, deviceId);
        else
            approved.forget(businessId, deviceId);
    }
    co_return written;
}
