/*
 * Fills the login dialog's dependency struct from a single container: each handle pairs the
 * context with the provider it looks up, while the support and setup parts come from their own
 * factories, given that same context.
 */
#include "presentation/screens/auth/login_screen_deps.h"

#include "core/providers/time_providers.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/startup/startup_providers.h"
#include "presentation/screens/auth/login_collaborators.h"

LoginScreenDeps loginScreenDeps(AppContext& context) {
    // The initializers have to keep the order in which the struct declares its fields; C++ rejects
    // any other.
    return {
        .auth = {context, authProvider},
        .generalSettings = {context, generalSettingsProvider},
        .collaborators = {context, loginCollaboratorsProvider},
        .timers = {context, timersProvider},
        .userAccounts = {context, userAccountReaderProvider},
        .versionInfo = {context, appVersionInfoProvider},
        .support = supportScreenDeps(context),
        .setup = setupScreenDeps(context),
    };
}
