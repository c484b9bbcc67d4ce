#pragma once
// The guarded preference store as a provider, so that tests can hand a
// notifier a store in a folder of their own.

#include "core/providers/app_context.h"
#include "infrastructure/services/safe_shared_preferences.h"

extern const Provider<SafeSharedPreferences> safeSharedPreferencesProvider;
