#include "presentation/screens/settings/settings_pages_deps.h"

#include "platform/system_appearance.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/preferences_provider.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/providers/startup/startup_providers.h"
#include "presentation/providers/support/support_chat_providers.h"
#include "presentation/screens/settings/print_design_dialog.h"
#include "presentation/screens/settings/printers/billing_printer_section.h"
#include "presentation/screens/settings/printers/cash_printer_section.h"
#include "presentation/screens/settings/printers/inventory_printer_section.h"

SettingsPagesDeps settingsPagesDeps(AppContext& context) {
    return {
        .generalSettings = {context, generalSettingsProvider},
        .safeSharedPreferences = {context, safeSharedPreferencesProvider},
        .auth = {context, authProvider},
        .supportChat = {context, supportChatProvider},
        .appVersionInfo = {context, appVersionInfoProvider},
        .billingSettings = {context, billingSettingsProvider},
        .closingSettings = {context, closingSettingsProvider},
        .paymentMethods = {context, paymentMethodProvider},
        .fiscalClosure = {context, fiscalClosureProvider},
        .anyActiveShift = {context, anyActiveShiftProvider},
        .systemAppearance =
            [&context] { return context.read(pluginRegistryProvider).get<platform::SystemAppearance>(); },
        .billingPrinterSection =
            [&context](const BillingSettingsModel& settings, SettingsPagesDeps::BillingStore onChanged) {
                return new BillingPrinterSection(context, settings, std::move(onChanged));
            },
        .cashPrinterSection =
            [&context](const ClosingPreviewModel& settings, SettingsPagesDeps::ClosingStore onChanged) {
                return new CashPrinterSection(context, settings, std::move(onChanged));
            },
        .inventoryPrinterSection = [&context] { return new InventoryPrinterSection(context); },
        .openPrintDesign = [&context](QWidget* from, QString kind) { openPrintDesignDialog(from, context, kind); },
    };
}
