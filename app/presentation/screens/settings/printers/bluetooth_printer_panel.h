#pragma once
// The Bluetooth panel of a printer section: the paired printer with its
// unpair button, a 5 s scan window and the devices found, each tapped to
// pair it. The panel keeps the scan state; storing is the section's.

#include "presentation/screens/settings/printers/ble_scan_window.h"

#include <QFrame>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AppButton;
class BusyIndicator;
class QLabel;
class QToolButton;
class QVBoxLayout;

class BluetoothPrinterPanel final : public QFrame {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kScanWindow = BleScanWindow::kLength;

    struct Setup {
        QString heading;
        std::shared_ptr<platform::BleScanner> scanner{};  // none: not supported
        Timers* timers = nullptr;
        // Records a scan that could not start, in the section's own words.
        std::function<void(const QString& error)> scanFailed{};
        std::function<void(const platform::BleDevice&)> onPair{};
        std::function<void()> onUnpair{};
    };

    explicit BluetoothPrinterPanel(Setup setup, QWidget* parent = nullptr);
    ~BluetoothPrinterPanel() override;

    // The stored printer: paired when `address` is set and not empty.
    void setPaired(const QString& name, const std::optional<QString>& address);

    // One scan window; the scan button runs it. Nothing while one runs.
    void startScan();

    const std::vector<platform::BleDevice>& foundDevices() const { return _scanWindow.devices(); }
    bool isScanning() const { return _scanWindow.isScanning(); }

private:
    void _refreshButton();
    void _refreshDevices();

    Setup _setup;

    QLabel* _pairedText;
    QToolButton* _unpair;
    AppButton* _scan;
    BusyIndicator* _scanIndicator;
    QWidget* _devices;
    QVBoxLayout* _deviceRows;
    // Last: it goes first, while the rows it refreshes still stand.
    BleScanWindow _scanWindow;
};
