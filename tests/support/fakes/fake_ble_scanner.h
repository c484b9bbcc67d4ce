#pragma once
// A Bluetooth LE scanner for tests: support is a flag, a scan is recorded,
// and the test delivers the devices "seen".

#include "platform/ble_scanner.h"

#include <stdexcept>
#include <vector>

class FakeBleScanner final : public platform::BleScanner {
public:
    bool supported = true;
    bool failStart = false;
    std::vector<int> scans;  // the time-out of each scan started
    int stops = 0;           // stopScan calls

    bool isSupported() override { return supported; }
    platform::Subscription subscribe(std::function<void(const platform::BleDevice&)> onResult) override {
        _callbacks.push_back(std::make_shared<std::function<void(const platform::BleDevice&)>>(std::move(onResult)));
        std::weak_ptr<std::function<void(const platform::BleDevice&)>> held = _callbacks.back();
        return platform::Subscription(nullptr, [this, held](void*) {
            auto alive = held.lock();
            std::erase(_callbacks, alive);
        });
    }
    void startScan(int timeoutMs) override {
        if (failStart) throw std::runtime_error("adaptador ocupado");
        scans.push_back(timeoutMs);
    }

    void stopScan() override { ++stops; }

    void see(const QString& name, const QString& address) {
        const auto current = _callbacks;
        for (const auto& callback : current) (*callback)({name, address});
    }
    int listeners() const { return int(_callbacks.size()); }

private:
    std::vector<std::shared_ptr<std::function<void(const platform::BleDevice&)>>> _callbacks;
};
