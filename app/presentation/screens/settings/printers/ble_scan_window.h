#pragma once
// One scan window for Bluetooth printers: it asks whether the host can scan
// (a failed check is logged and opens no window; a host without Bluetooth is
// told so in a toast), gathers the devices found, merged by address, and
// ends after kLength. Its owner is told when the window starts, when a device
// changes the list and when the window ends.

#include "core/timers.h"
#include "platform/ble_scanner.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

class BleScanWindow {
public:
    static constexpr std::chrono::milliseconds kLength{5000};

    struct Setup {
        std::shared_ptr<platform::BleScanner> scanner{};  // none: not supported
        Timers* timers = nullptr;                         // none: the system's
        // Adds or updates `device` in `found`; true when the list changed.
        std::function<bool(std::vector<platform::BleDevice>& found, const platform::BleDevice& device)> merge{};
        std::function<void()> started{};
        std::function<void()> found{};
        std::function<void()> ended{};
        // The scan could not start; the window still runs its length.
        std::function<void(const QString& error)> startFailed{};
        // Stops a scan still running when the window goes.
        bool stopWhenGone = false;
    };

    explicit BleScanWindow(Setup setup);
    ~BleScanWindow();
    BleScanWindow(const BleScanWindow&) = delete;
    BleScanWindow& operator=(const BleScanWindow&) = delete;

    // Opens a window, nothing while one is open; `context` shows the toast.
    void start(QWidget* context);

    bool isScanning() const { return _scanning; }
    const std::vector<platform::BleDevice>& devices() const { return _devices; }

private:
    Setup _setup;
    std::vector<platform::BleDevice> _devices;
    bool _scanning = false;
    platform::Subscription _subscription;
    TimerHandle _window;
};
