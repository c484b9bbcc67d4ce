#include "presentation/providers/settings/general_settings_providers.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/invoice_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"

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
