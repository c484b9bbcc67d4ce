#pragma once
// The database object of the run and the general settings built over it.

#include "core/providers/app_context.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/general_settings_dao.h"
#include "presentation/providers/settings/general_settings_notifier.h"

// Read it, never watch it: it is the same object for the whole run.
extern const Provider<AppDatabase> appDatabaseProvider;
extern const Provider<GeneralSettingsDao> generalSettingsDaoProvider;
extern const Provider<GeneralSettingsRepository> generalSettingsRepositoryProvider;
extern const Provider<GeneralSettingsNotifier> generalSettingsProvider;
