#include "presentation/providers/settings/general_settings_providers.h"

#include "infrastructure/database/daos/invoice_dao.h"

const Provider<AppDatabase> appDatabaseProvider{
    "appDatabaseProvider", [](AppContext&) { return std::make_shared<AppDatabase>(openConnection()); }};

const Provider<GeneralSettingsDao> generalSettingsDaoProvider{
    "generalSettingsDaoProvider",
    [](AppContext& context) { return std::make_shared<GeneralSettingsDao>(context.read(appDatabaseProvider)); }};

const Provider<GeneralSettingsRepository> generalSettingsRepositoryProvider{
    "generalSettingsRepositoryProvider", [](AppContext& context) {
        AppDatabase& database = context.read(appDatabaseProvider);
        return std::make_shared<GeneralSettingsRepository>(
            database, context.read(generalSettingsDaoProvider),
            [&database] { database.invoiceDao().markAllPendingAsSynced(); });
    }};

const Provider<GeneralSettingsNotifier> generalSettingsProvider{
    "generalSettingsProvider", [](AppContext& context) {
        return std::make_shared<GeneralSettingsNotifier>(context.read(generalSettingsRepositoryProvider));
    }};
