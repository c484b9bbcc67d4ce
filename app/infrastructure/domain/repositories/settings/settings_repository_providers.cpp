/*
 * Defines how each settings repository is built from an AppContext, with its data-access object
 * read from the context. The repositories hold references, so those objects must outlive them. The
 * general settings also receive a callback into the invoices, which spares that repository any
 * direct dependency on the sales data access.
 */
#include "infrastructure/domain/repositories/settings/settings_repository_providers.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/invoice_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/settings_dao_providers.h"

const Provider<GeneralSettingsRepository> generalSettingsRepositoryProvider{
    "generalSettingsRepositoryProvider", [](AppContext& context) {
        AppDatabase& database = context.read(appDatabaseProvider);
        // The callback runs long after this factory has returned. It therefore refers to the
        // database object itself, not to the context or a local value.
        return std::make_shared<GeneralSettingsRepository>(
            database, context.read(generalSettingsDaoProvider),
            [&database] { database.invoiceDao().markAllPendingAsSynced(); });
    }};

const Provider<BillingSettingsRepository> billingSettingsRepositoryProvider{
    "billingSettingsRepositoryProvider", [](AppContext& context) {
        return std::make_shared<BillingSettingsRepository>(context.read(billingSettingsDaoProvider));
    }};

const Provider<BillingPreviewRepository> billingPreviewRepositoryProvider{
    "billingPreviewRepositoryProvider", [](AppContext& context) {
        // The database is passed beside the data access because save opens its transaction on the
        // database's connection; both must share that connection for the transaction to cover the
        // merge.
        return std::make_shared<BillingPreviewRepository>(context.read(appDatabaseProvider),
                                                          context.read(billingPreviewDaoProvider));
    }};

const Provider<ClosingSettingsRepository> closingSettingsRepositoryProvider{
    "closingSettingsRepositoryProvider", [](AppContext& context) {
        return std::make_shared<ClosingSettingsRepository>(context.read(closingSettingsDaoProvider));
    }};
