/*
 * Gathers what the splash screen needs from the application context into one struct, mostly by
 * pairing the context with a provider.
 */
#include "presentation/screens/splash/splash_screen_deps.h"

#include "core/providers/time_providers.h"
#include "infrastructure/services/database/database_lifecycle_provider.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/providers/startup/startup_providers.h"
#include "presentation/providers/support/support_chat_providers.h"
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_printer_helper.h"

// The designated initialisers must follow the order in which the struct declares its fields. Keep
// the settings as context and provider pairs: the splash screen relies on creating some of them
// late, since creation starts their loading.
SplashScreenDeps splashScreenDeps(AppContext& context) {
    return {
        .clock = {context, clockProvider},
        .timers = {context, timersProvider},
        .versionInfo = {context, appVersionInfoProvider},
        .startupSupport = {context, startupSupportServicesProvider},
        .generalSettings = {context, generalSettingsProvider},
        .closingSettings = {context, closingSettingsProvider},
        .billingSettings = {context, billingSettingsProvider},
        .invoicePrinter = {context, invoicePrinterProvider},
        .databaseLifecycle = {context, databaseLifecycleProvider},
        .supportChat = {context, supportChatProvider},
        .update = updateDialogDeps(context),
        .security = securityDeps(context),
    };
}
