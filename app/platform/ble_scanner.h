#pragma once
// Bluetooth LE scanning for receipt printers: whether the machine can scan,
// the devices a scan sees, and the start of a scan without filters.

#include "platform/change_listeners.h"

#include <QString>
#include <functional>

namespace platform {

struct BleDevice {
    QString name;  // as advertised; may be empty
    QString address;

    bool operator==(const BleDevice&) const = default;
};

class BleScanner {
public:
    static constexpr const char* kInterfaceName = "ble_scanner";
    virtual ~BleScanner() = default;
    // False where the machine has no Bluetooth adapter.
    virtual bool isSupported() = 0;
    // `onResult` runs on the UI thread for every device a scan sees, also
    // again for one seen before, for as long as the subscription is kept.
    virtual Subscription subscribe(std::function<void(const BleDevice&)> onResult) = 0;
    // Starts a scan without filters that ends by itself after `timeoutMs`.
    // Throws std::runtime_error when it cannot start.
    virtual void startScan(int timeoutMs) = 0;
    // Ends a running scan before its time-out; nothing when none runs.
    virtual void stopScan() = 0;
};

}  // namespace platform
