/*
 * Registers the CUPS printer service as the program's printing interface.
 */
#include "cups_printing.h"
#include "platform/plugin_registry.h"

PELMARO_PLUGIN_EXPORT void PrintingPluginRegisterWithRegistrar(platform::PluginRegistrar* registrar) {
    registrar->registry->provide<platform::Printing>(std::make_shared<CupsPrinting>());
}
