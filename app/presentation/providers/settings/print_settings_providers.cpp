#include "presentation/providers/settings/print_settings_providers.h"

#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/services/printing/available_printers.h"
#include "platform/printing.h"
#include "presentation/providers/platform/plugin_registry_provider.h"

const Provider<BillingSettingsDao> billingSettingsDaoProvider{
    "billingSettingsDaoProvider",
    [](AppContext& context) { return std::make_shared<BillingSettingsDao>(context.read(appDatabaseProvider)); }};

const Provider<BillingSettingsRepository> billingSettingsRepositoryProvider{
    "billingSettingsRepositoryProvider", [](AppContext& context) {
        return std::make_shared<BillingSettingsRepository>(context.read(billingSettingsDaoProvider));
    }};

const Provider<BillingSettingsNotifier> billingSettingsProvider{
    "billingSettingsProvider", [](AppContext& context) {
        return std::make_shared<BillingSettingsNotifier>(context.read(billingSettingsRepositoryProvider));
    }};

const Provider<BillingPreviewDao> billingPreviewDaoProvider{
    "billingPreviewDaoProvider",
    [](AppContext& context) { return std::make_shared<BillingPreviewDao>(context.read(appDatabaseProvider)); }};

const Provider<BillingPreviewRepository> billingPreviewRepositoryProvider{
    "billingPreviewRepositoryProvider", [](AppContext& context) {
        return std::make_shared<BillingPreviewRepository>(context.read(appDatabaseProvider),
                                                          context.read(billingPreviewDaoProvider));
    }};

const Provider<BillingPreviewNotifier> billingPreviewProvider{"billingPreviewProvider", [](AppContext& context) {
                                                                  return std::make_shared<BillingPreviewNotifier>(
                                                                      context.read(billingPreviewRepositoryProvider),
                                                                      context.read(billingSettingsProvider));
                                                              }};

const Provider<ClosingSettingsDao> closingSettingsDaoProvider{
    "closingSettingsDaoProvider",
    [](AppContext& context) { return std::make_shared<ClosingSettingsDao>(context.read(appDatabaseProvider)); }};

const Provider<ClosingSettingsRepository> closingSettingsRepositoryProvider{
    "closingSettingsRepositoryProvider", [](AppContext& context) {
        return std::make_shared<ClosingSettingsRepository>(context.read(closingSettingsDaoProvider));
    }};

const Provider<ClosingSettingsNotifier> closingSettingsProvider{
    "closingSettingsProvider", [](AppContext& context) {
        return std::make_shared<ClosingSettingsNotifier>(context.read(closingSettingsRepositoryProvider));
    }};

const Provider<QStringList> systemPrintersProvider{
    "systemPrintersProvider", [](AppContext& context) {
        const auto printing = context.read(pluginRegistryProvider).get<platform::Printing>();
        return std::make_shared<QStringList>(getAvailablePrinters(printing.get()));
    }};
