/*
 * Builds the printer service on whichever printer the registry lookup yields, with the context's
 * timers and clock.
 */
#include "presentation/providers/printing/device_printer_providers.h"

#include "core/providers/time_providers.h"
#include "infrastructure/services/printing/unavailable_device_printer.h"
#include "presentation/providers/platform/plugin_registry_provider.h"

const Provider<platform::DevicePrinter> devicePrinterProvider{
    "devicePrinterProvider", [](AppContext& context) -> std::shared_ptr<platform::DevicePrinter> {
        if (auto device = context.read(pluginRegistryProvider).get<platform::DevicePrinter>()) return device;
        return std::make_shared<UnavailableDevicePrinter>();
    }};

const Provider<SunmiPrinterService> sunmiPrinterServiceProvider{
    "sunmiPrinterServiceProvider", [](AppContext& context) {
        // Reading the printer through its provider means an override of that provider reaches the
        // service too.
        return std::make_shared<SunmiPrinterService>(context.read(devicePrinterProvider), context.read(timersProvider),
                                                     context.read(clockProvider));
    }};
