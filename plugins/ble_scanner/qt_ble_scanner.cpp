/*
 * Turns Qt's Bluetooth discovery signals into calls to subscribed listeners. Scanning and
 * subscribing are independent: startScan creates the agent on first use and later scans reuse it,
 * while the listeners sit in a shared map under rising ids. Each low-energy device found or
 * updated goes through deliver to the listeners of that moment, so one device can be reported
 * repeatedly.
 */
#include "qt_ble_scanner.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <stdexcept>

QtBleScanner::QtBleScanner(QObject* parent) : QObject(parent) {}

QtBleScanner::~QtBleScanner() = default;

// Asked each time: an adapter may be plugged in while the program runs.
bool QtBleScanner::isSupported() { return !QBluetoothLocalDevice::allDevices().isEmpty(); }

platform::Subscription QtBleScanner::subscribe(std::function<void(const platform::BleDevice&)> onResult) {
    const int id = _nextId++;
    _listeners->emplace(id, std::move(onResult));
    // The subscription holds the map weakly, so dropping it after the scanner is gone does
    // nothing.
    std::weak_ptr<Listeners> listeners = _listeners;
    return platform::Subscription(nullptr, [listeners, id](void*) {
        if (auto alive = listeners.lock()) alive->erase(id);
    });
}

void QtBleScanner::startScan(int timeoutMs) {
    if (!isSupported()) throw std::runtime_error("No hay adaptador Bluetooth");
    if (!_agent) {
        _agent = new QBluetoothDeviceDiscoveryAgent(this);
        const auto found = [this](const QBluetoothDeviceInfo& info) {
            // Tests one bit of the flags, so a device offering both classic and low-energy
            // Bluetooth passes and a classic-only one is dropped.
            if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration)) return;
            deliver({info.name(), info.address().toString()});
        };
        connect(_agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, found);
        connect(_agent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
                [found](const QBluetoothDeviceInfo& info, QBluetoothDeviceInfo::Fields) { found(info); });
    }
    // An active agent ignores start, so a running scan is stopped first for the new timeout to
    // count. Qt takes a timeout of 0 as no limit.
    if (_agent->isActive()) _agent->stop();
    _agent->setLowEnergyDiscoveryTimeout(timeoutMs);
    _agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    if (_agent->error() != QBluetoothDeviceDiscoveryAgent::NoError)
        throw std::runtime_error(_agent->errorString().toStdString());
}

void QtBleScanner::stopScan() {
    if (_agent && _agent->isActive()) _agent->stop();
}

// A copy, so that a listener may drop its own subscription.
void QtBleScanner::deliver(const platform::BleDevice& device) {
    const Listeners current = *_listeners;
    // The map is checked again before each call. If listener 0 drops listener 1, the copy still
    // holds 1 but count(1) is 0, so it is skipped; one added meanwhile waits for the next device.
    for (const auto& [id, listener] : current)
        if (_listeners->count(id)) listener(device);
}

void provideBleScanner(platform::PluginRegistry& registry) {
    registry.provide<platform::BleScanner>(std::make_shared<QtBleScanner>());
}

#include "moc_qt_ble_scanner.cpp"
