/*
 * Builds the settings notifiers over their repositories and asks the platform for its printer
 * names. The factories read what they need from the context, so reading one provider also reads
 * those it depends on.
 */
#include "presentation/providers/settings/print_settings_providers.h"

#include "infrastructure/services/printing/available_printers.h"
#include "platform/printing.h"
#include "presentation/providers/platform/plugin_registry_provider.h"

const Provider<BillingSettingsNotifier> billingSettingsProvider{
    "billingSettingsProvider", [](AppContext& context) {
        return std::make_shared<BillingSettingsNotifier>(context.read(billingSettingsRepositoryProvider));
    }};

const Provider<BillingPreviewNotifier> billingPreviewProvider{"billingPreviewProvider", [](AppContext& context) {
                                                                  // The design works with the notifier of
                                                                  // billingSettingsProvider instead of a second one,
                                                                  // so both share one set of invoice settings.
                                                                  return std::make_shared<BillingPreviewNotifier>(
                                                                      context.read(billingPreviewRepositoryProvider),
                                                                      context.read(billingSettingsProvider));
                                                              }};

const Provider<ClosingSettingsNotifier> closingSettingsProvider{
    "closingSettingsProvider", [](AppContext& context) {
        return std::make_shared<ClosingSettingsNotifier>(context.read(closingSettingsRepositoryProvider));
    }};

const Provider<QStringList> systemPrintersProvider{
    "systemPrintersProvider", [](AppContext& context) {
        const auto printing = context.read(pluginRegistryProvider).get<platform::Printing>();
        // The pointer may be null when no plugin offers printing; the list is then empty.
        return std::make_shared<QStringList>(getAvailablePrinters(printing.get()));
    }};
