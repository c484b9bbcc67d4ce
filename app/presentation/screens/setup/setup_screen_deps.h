#pragma once
// What the first-run setup wizard reaches of the container: the settings its
// pages store, the users for the administrator's password, the printers and
// the Bluetooth scan of the invoice page. Each is still made when a page
// first reads it.
//
//   SetupWizardDialog::open(root, setupScreenDeps(context));

#include "core/providers/provider_handle.h"

#include <QStringList>

class BillingPreviewNotifier;
class BillingSettingsNotifier;
class ClosingSettingsNotifier;
class GeneralSettingsNotifier;
class Timers;
class UserNotifier;
struct PluginRegistryRef;

struct SetupScreenDeps {
    ProviderHandle<BillingPreviewNotifier> billingPreview;
    ProviderHandle<ClosingSettingsNotifier> closingSettings;
    ProviderHandle<GeneralSettingsNotifier> generalSettings;
    ProviderHandle<BillingSettingsNotifier> billingSettings;
    ProviderHandle<UserNotifier> users;
    ProviderHandle<QStringList> systemPrinters;
    ProviderHandle<PluginRegistryRef> plugins;
    ProviderHandle<Timers> timers;
};

SetupScreenDeps setupScreenDeps(AppContext& context);
