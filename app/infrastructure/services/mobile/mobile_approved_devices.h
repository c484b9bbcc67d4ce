#pragma once
// The phones this desktop itself has allowed, per business, in the preference
// store. A pending phone saying it was allowed before ("previo") is taken at
// its word only when it is listed here: a phone cannot approve itself.

#include "infrastructure/services/safe_shared_preferences.h"

#include <qcoro/qcorotask.h>
#include <QString>

class MobileApprovedDevices {
public:
    inline static const QString kKey = QStringLiteral("mobile_approved_devices");

    explicit MobileApprovedDevices(SafeSharedPreferences& preferences) : _preferences(preferences) {}

    bool contains(const QString& businessId, const QString& deviceId);
    void remember(const QString& businessId, const QString& deviceId);
    void forget(const QString& businessId, const QString& deviceId);

    // Writes the answer through MobileDeviceAccessService::setStatus and, when
    // it was written, keeps the list in step: "aprobado" adds, any other
    // answer takes the phone out.
    // The store of the application's run outlives every call.
    static QCoro::Task<bool> answer(SafeSharedPreferences& preferences, QString businessId, QString deviceId,
                                    QString state);

private:
    static QString entry(const QString& businessId, const QString& deviceId) {
        return businessId + QLatin1Char('/') + deviceId;
    }
    void store(const QStringList& entries);

    SafeSharedPreferences& _preferences;
};
