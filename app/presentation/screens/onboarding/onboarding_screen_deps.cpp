/*
 * Pairs the container with the five providers the tour uses; no provider is read here, and since
 * the handles refer to the container, it has to outlive the tour that holds them.
 */
#include "presentation/screens/onboarding/onboarding_screen_deps.h"

#include "core/providers/time_providers.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/onboarding/onboarding_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"

OnboardingScreenDeps onboardingScreenDeps(AppContext& context) {
    return {
        .generalSettings = {context, generalSettingsProvider},
        .auth = {context, authProvider},
        .tourProgress = {context, tourProgressRepositoryProvider},
        .timers = {context, timersProvider},
        .clock = {context, clockProvider},
    };
}
