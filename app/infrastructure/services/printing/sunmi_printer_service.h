#pragma once
// Prepares the built-in receipt printer before a ticket, ends a ticket and
// prints the test ticket of the printer settings. Every line goes to the local
// error log. The device templates print their own lines through `device()`
// and end with `finishAndCut()`; their print operations are not guarded, so a
// failure in the middle of a ticket reaches the template's caller.

#include "platform/device_printer.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <functional>

class Clock;
class Timers;

class SunmiPrinterService {
public:
    using LogLine = std::function<void(const QString&)>;

    static constexpr int kAttempts = 3;

    // `log` none: LogSink::log. All three must outlive the service.
    SunmiPrinterService(platform::DevicePrinter& device, Timers& timers, const Clock& clock, LogLine log = {});

    platform::DevicePrinter& device() const { return _device; }

    // True once bind and initialise have answered; false after three failed
    // attempts (1 s before each initialise, 2 s between attempts). Never throws.
    QCoro::Task<bool> initPrinter();
    // Feeds 3 lines, cuts and initialises again; a failure is logged and the
    // remaining steps are skipped. Never throws.
    QCoro::Task<void> finishAndCut();
    // The settings' test ticket. Never throws; lines printed before a failure
    // stay printed and the paper is not cut.
    QCoro::Task<void> printTestTicket();

private:
    platform::DevicePrinter& _device;
    Timers& _timers;
    const Clock& _clock;
    LogLine _log;
};
