/*
 * Gathers the services that printing needs from the provider container, and falls back to the
 * system timers and clock where a field is null. The device, timers and clock are borrowed
 * pointers that must outlive the struct, while `printing` shares ownership.
 */
#include "presentation/screens/settings/printing/helpers/print_outputs.h"

#include "core/clock.h"
#include "core/providers/time_providers.h"
#include "core/timers.h"
#include "platform/printing.h"
#include "presentation/app_scope.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/printing/device_printer_providers.h"

Timers& PrintOutputs::timersOrSystem() const { return timers ? *timers : Timers::system(); }

const Clock& PrintOutputs::clockOrSystem() const { return clock ? *clock : Clock::system(); }

PrintOutputs PrintOutputs::of(AppContext& providers) {
    PrintOutputs outputs;
    outputs.device = &providers.read(sunmiPrinterServiceProvider);
    outputs.printing = providers.read(pluginRegistryProvider).get<platform::Printing>();
    outputs.timers = &providers.read(timersProvider);
    outputs.clock = &providers.read(clockProvider);
    return outputs;
}

// Without a scope each field stays null, which timersOrSystem and clockOrSystem allow for.
PrintOutputs PrintOutputs::ofRun() { return AppScope::isSet() ? of(AppScope::context()) : PrintOutputs{}; }
