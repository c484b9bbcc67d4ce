#pragma once
// Reads and answers the phones' access requests of a business:
// "negocios/<businessId>/dispositivos/<deviceId>".

#include "infrastructure/services/cloud/cloud_doc_watch.h"
#include "infrastructure/services/mobile/mobile_device.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

// The devices of a live query, mapped; emits at once and at every change.
class MobileDeviceWatch final : public QObject {
    Q_OBJECT
public:
    MobileDeviceWatch(std::unique_ptr<CloudQueryWatch> query, bool newestFirst);
    const std::vector<MobileDevice>& last() const { return _last; }

signals:
    void devices(const std::vector<MobileDevice>& devices);
    void failed(const QString& message);
    void succeeded();

private:
    std::unique_ptr<CloudQueryWatch> _query;
    bool _newestFirst;
    std::vector<MobileDevice> _last;
};

class MobileDeviceAccessService {
public:
    // Every device, most recent request first (none counts as the oldest).
    static std::unique_ptr<MobileDeviceWatch> watchAll(const QString& businessId);
    // The pending ones, in the store's order.
    static std::unique_ptr<MobileDeviceWatch> watchPending(const QString& businessId);
    // True when written or when the device is gone; false after three failed tries.
    static QCoro::Task<bool> setStatus(QString businessId, QString deviceId, QString state);
    // Claims the business for this desktop's cloud user; never fails.
    static QCoro::Task<void> enableApproval(QString businessId);

private:
    static QString _devices(const QString& businessId);
};
