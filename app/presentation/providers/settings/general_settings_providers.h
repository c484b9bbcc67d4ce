#pragma once
// The general settings of the run, built over the database object
// (app_database_provider.h).

#include "core/providers/app_context.h"
#include "infrastructure/database/daos/general_settings_dao.h"
#include "presentation/providers/settings/general_settings_notifier.h"

extern const Provider<GeneralSettingsDao> generalSettingsDaoProvider;
extern const Provider<GeneralSettingsRepository> generalSettingsRepositoryProvider;
extern const Provider<GeneralSettingsNotifier> generalSettingsProvider;
