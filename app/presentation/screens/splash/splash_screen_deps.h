#pragma once
// What the splash reaches of the container: the version it shows, the
// start-up steps (settings, version report, update search, printer warm-up,
// the database check), the update dialog and the help chat. Each is still
// made when a step first reads it, so the steps' order stays the order of
// creation.
//
//   new SplashScreen(splashScreenDeps(context));

#include "core/providers/provider_handle.h"
#include "presentation/screens/update/update_dialog_deps.h"
#include "presentation/screens/widgets/security/security_deps.h"

class BillingSettingsNotifier;
class Clock;
class ClosingSettingsNotifier;
class DatabaseLifecycle;
class GeneralSettingsNotifier;
class InvoicePrinter;
class StartupSupportServices;
class SupportChatController;
class Timers;
class VersionInfoNotifier;

struct SplashScreenDeps {
    ProviderHandle<Clock> clock;
    ProviderHandle<Timers> timers;
    ProviderHandle<VersionInfoNotifier> versionInfo;
    ProviderHandle<StartupSupportServices> startupSupport;
    ProviderHandle<GeneralSettingsNotifier> generalSettings;
    ProviderHandle<ClosingSettingsNotifier> closingSettings;
    ProviderHandle<BillingSettingsNotifier> billingSettings;
    ProviderHandle<InvoicePrinter> invoicePrinter;
    ProviderHandle<DatabaseLifecycle> databaseLifecycle;
    ProviderHandle<SupportChatController> supportChat;
    // The dialog of an update found at the start.
    UpdateDialogDeps update;
    SecurityDeps security;  // the log viewer's "Limpiar Todo"
};

SplashScreenDeps splashScreenDeps(AppContext& context);
