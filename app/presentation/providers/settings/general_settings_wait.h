#pragma once
// Reading the general settings from the shell: the record when one is
// loaded, and a wait for the first state that is no longer loading.

#include "presentation/providers/settings/general_settings_providers.h"

#include <qcoro/qcorotask.h>

const GeneralSettingsModel* loadedGeneralSettings(const GeneralSettingsNotifier& notifier);
QCoro::Task<AsyncValue<GeneralSettingsModel>> generalSettingsLoaded(GeneralSettingsNotifier& notifier);
