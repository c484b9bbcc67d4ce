#pragma once
// The built-in receipt printer and the service around it, for the device
// templates and the printer settings' test print.

#include "core/providers/app_context.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "platform/device_printer.h"

// The host's device printer, or the one that answers bind and initialise and
// fails the first print operation when the host has none.
extern const Provider<platform::DevicePrinter> devicePrinterProvider;
extern const Provider<SunmiPrinterService> sunmiPrinterServiceProvider;
