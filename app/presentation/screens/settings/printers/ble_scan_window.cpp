/*
 * Runs one timed search for Bluetooth devices. `start` checks support, empties the list,
 * subscribes, starts the scanner and arms the timer, in that order; `_scanning` stays true until
 * the timer fires and turns further calls away meanwhile.
 */
#include "presentation/screens/settings/printers/ble_scan_window.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "presentation/overlays/toast.h"

BleScanWindow::BleScanWindow(Setup setup) : _setup(std::move(setup)) {}

BleScanWindow::~BleScanWindow() {
    // The timer and the subscription both call into this object, so they go before anything else.
    _window.cancel();
    _subscription.reset();
    if (!_setup.stopWhenGone || !_scanning || !_setup.scanner) return;
    // Our window's scan ends with us; an idle scanner is left alone.
    try {
        _setup.scanner->stopScan();
    } catch (const std::exception& error) {
        // An exception leaving a destructor would end the program, so it stops here.
        LogSink::log(QStringLiteral("⚠️ [Bluetooth] No se pudo detener la búsqueda"), error);
    }
}

void BleScanWindow::start(QWidget* context) {
    if (_scanning) return;
    bool supported = false;
    try {
        supported = _setup.scanner && _setup.scanner->isSupported();
    } catch (const std::exception& error) {
        // The check itself failed: logged as any unexpected error; no window.
        LogSink::log(QStringLiteral("❌ [Bluetooth] No se pudo consultar el soporte"), error);
        return;
    }
    if (!supported) {
        Toast::showMessage(context, QStringLiteral("Este dispositivo no soporta Bluetooth"), ToastKind::error);
        return;
    }
    _devices.clear();
    _scanning = true;
    _subscription.reset();
    // Subscribed before the scan starts, so a device reported at once is not missed. `merge` is
    // called unchecked and must be set; the other callbacks are optional.
    _subscription = _setup.scanner->subscribe([this](const platform::BleDevice& device) {
        if (_setup.merge(_devices, device) && _setup.found) _setup.found();
    });
    try {
        _setup.scanner->startScan(int(kLength.count()));
    } catch (const std::exception& error) {
        // No return here: `_scanning` stays true and the timer is still armed, so `started` is
        // still followed by `ended`.
        if (_setup.startFailed) _setup.startFailed(exceptionMessage(error));
    }
    if (_setup.started) _setup.started();
    Timers& timers = _setup.timers ? *_setup.timers : Timers::system();
    _window = timers.singleShot(kLength, [this] {
        _scanning = false;
        if (_setup.ended) _setup.ended();
    });
}
