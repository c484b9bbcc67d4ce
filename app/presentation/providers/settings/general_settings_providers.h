#pragma once
// The general settings of the run, over their repository.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/settings/settings_repository_providers.h"
#include "presentation/providers/settings/general_settings_notifier.h"

extern const Provider<GeneralSettingsNotifier> generalSettingsProvider;
