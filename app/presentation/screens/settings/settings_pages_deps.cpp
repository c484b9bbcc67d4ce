/*
 * Ties everything the settings pages need to one AppContext. Notifiers and services become handles
 * that pair the context with a provider, while the other entries are functions that do their
 * lookup at each call. The functions hold the context by reference, so it must outlive the
 * returned struct and all its copies.
 */
#include "presentation/screens/settings/settings_pages_deps.h"

#include "core/providers/time_providers.h"
#include "platform/ble_scanner.h"
#include "platform/printing.h"
#include "platform/system_appearance.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/preferences_provider.h"
#include "presentation/providers/printing/device_printer_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_design_store_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/providers/startup/startup_providers.h"
#include "presentation/providers/support/support_chat_providers.h"
#include "presentation/screens/reports/inventory/pdf/report_printer_helper.h"
#include "presentation/screens/settings/print_design_dialog.h"
#include "presentation/screens/settings/printers/printer_test_prints.h"

namespace {

// A coroutine keeps its own copies of the parameters, so the strings and rows taken by value stay
// alive while it is suspended. `context` and `at` are plain pointers, and what they point to has
// to last as long as the printing uses it.
QCoro::Task<void> printReport(AppContext* context, QStringList headers, const QWidget* at, QList<QStringList> rows,
                              QString subtitle, QString title) {
    QCoro::Task<ReportPrintOutcome> printed = ReportPrinterHelper::printReport(
        std::move(headers), at, reportOutputDeps(*context), std::move(rows), std::move(subtitle), std::move(title));
    // The outcome is dropped here: a caller that awaits the report learns when it has ended, not
    // how it went.
    co_await std::move(printed);
}

}  // namespace

// Copies of the result may be passed around freely, as they all refer to the same context. The
// design editor gets a set of its own, made by calling this function again when it opens.
SettingsPagesDeps settingsPagesDeps(AppContext& context) {
    // Designated initializers must follow the order in which the struct declares its fields, so a
    // new field goes in the same place in both.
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
        .clock = {context, clockProvider},
        .timers = {context, timersProvider},
        .sunmiPrinterService = {context, sunmiPrinterServiceProvider},
        .billingDesignStore = {context, billingDesignStoreProvider},
        .closingDesignStore = {context, closingDesignStoreProvider},
        .systemAppearance =
            [&context] { return context.read(pluginRegistryProvider).get<platform::SystemAppearance>(); },
        .printing = [&context] { return context.read(pluginRegistryProvider).get<platform::Printing>(); },
        .bleScanner = [&context] { return context.read(pluginRegistryProvider).get<platform::BleScanner>(); },
        .printOutputs = [&context] { return PrintOutputs::of(context); },
        .readyDevicePrinter =
            [&context] {
                // Passes handles and not the services themselves, made afresh for each check.
                return printer_tests::readyDevicePrinter({context, devicePrinterProvider},
                                                         {context, sunmiPrinterServiceProvider});
            },
        .printReport =
            [&context](QStringList headers, const QWidget* at, QList<QStringList> rows, QString subtitle,
                       QString title) {
                // Calls the coroutine above and returns its task. The lambda is not a coroutine
                // itself, so nothing that runs after a suspension depends on its captures, which
                // would go away with the std::function that holds them.
                return printReport(&context, std::move(headers), at, std::move(rows), std::move(subtitle),
                                   std::move(title));
            },
        .openPrintDesign = [&context](QWidget* from,
                                      QString kind) { openPrintDesignDialog(from, settingsPagesDeps(context), kind); },
    };
}
