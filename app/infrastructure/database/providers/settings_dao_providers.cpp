/*
 * Builds the data access objects of the general, billing, billing preview and closing settings.
 * Each factory needs an AppContext to run and reads appDatabaseProvider only then, so constructing
 * these globals does not depend on the global of another source file being constructed first.
 */
#include "infrastructure/database/providers/settings_dao_providers.h"

#include "infrastructure/database/providers/app_database_provider.h"

const Provider<GeneralSettingsDao> generalSettingsDaoProvider{
    "generalSettingsDaoProvider",
    [](AppContext& context) { return std::make_shared<GeneralSettingsDao>(context.read(appDatabaseProvider)); }};

const Provider<BillingSettingsDao> billingSettingsDaoProvider{
    "billingSettingsDaoProvider",
    [](AppContext& context) { return std::make_shared<BillingSettingsDao>(context.read(appDatabaseProvider)); }};

const Provider<BillingPreviewDao> billingPreviewDaoProvider{
    "billingPreviewDaoProvider",
    [](AppContext& context) { return std::make_shared<BillingPreviewDao>(context.read(appDatabaseProvider)); }};

const Provider<ClosingSettingsDao> closingSettingsDaoProvider{
    "closingSettingsDaoProvider",
    [](AppContext& context) { return std::make_shared<ClosingSettingsDao>(context.read(appDatabaseProvider)); }};
