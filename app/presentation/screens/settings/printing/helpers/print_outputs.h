#pragma once
// Where the cash documents go: the built-in receipt printer's service, the
// system printing service handed to printSmart, and the time they wait on.
// Screens pass the run's (`ofRun`); tests pass their own.

#include <memory>

class AppContext;
class Clock;
class SunmiPrinterService;
class Timers;
namespace platform {
class Printing;
}

struct PrintOutputs {
    SunmiPrinterService* device = nullptr;           // none: the device path is never taken
    std::shared_ptr<platform::Printing> printing{};  // none: printSmart's own
    Timers* timers = nullptr;                        // none: the event loop's
    const Clock* clock = nullptr;                    // none: the machine's

    Timers& timersOrSystem() const;
    const Clock& clockOrSystem() const;

    // The services of `providers`.
    static PrintOutputs of(AppContext& providers);
    // Those of the run's container, or none before the start-up set it.
    static PrintOutputs ofRun();
};
