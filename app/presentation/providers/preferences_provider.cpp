/*
 * Provides the shared preference store as a borrowed object, not a new one.
 */
#include "presentation/providers/preferences_provider.h"

const Provider<SafeSharedPreferences> safeSharedPreferencesProvider{
    "safeSharedPreferencesProvider", [](AppContext&) { return AppContext::borrowed(SafeSharedPreferences::shared()); }};
