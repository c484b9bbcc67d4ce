#pragma once
// Bluetooth LE scanning over QtBluetooth: the machine's default adapter, or
// "not supported" where it has none.

#include "platform/ble_scanner.h"
#include "platform/plugin_registry.h"

#include <QObject>
#include <map>
#include <memory>

class QBluetoothDeviceDiscoveryAgent;

class QtBleScanner final : public QObject, public platform::BleScanner {
    Q_OBJECT
public:
    explicit QtBleScanner(QObject* parent = nullptr);
    ~QtBleScanner() override;

    bool isSupported() override;
    platform::Subscription subscribe(std::function<void(const platform::BleDevice&)> onResult) override;
    void startScan(int timeoutMs) override;
    void stopScan() override;

private:
    void deliver(const platform::BleDevice& device);

    QBluetoothDeviceDiscoveryAgent* _agent = nullptr;
    using Listeners = std::map<int, std::function<void(const platform::BleDevice&)>>;
    std::shared_ptr<Listeners> _listeners = std::make_shared<Listeners>();
    int _nextId = 0;
};

// Registers a QtBleScanner with the registry.
void provideBleScanner(platform::PluginRegistry& registry);
