/*
 * Binds each dependency of the main layout to its provider in one context, so the layout and its
 * sidebar never name a provider themselves.
 */
#include "presentation/layouts/main_layout_deps.h"

#include "core/providers/time_providers.h"
#include "infrastructure/services/cloud/cloud_sync_service.h"
#include "presentation/layouts/sidebar/exit_collaborators.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/screens/home/home_screen.h"

MainLayoutDeps mainLayoutDeps(AppContext& context) {
    // Each handle pairs the context with a provider. The login lambda holds the context by
    // reference, so the context must outlive every copy of the result.
    return {
        .auth = {context, authProvider},
        .timers = {context, timersProvider},
        .clock = {context, clockProvider},
        .unsavedChanges = {context, unsavedChangesGuardProvider},
        .exitCollaborators = {context, exitCollaboratorsProvider},
        .cloudSync = {context, cloudSyncServiceProvider},
        .processExit = {context, processExitProvider},
        .security = securityDeps(context),
        .showLoginDialog = [&context](QWidget* at) { return HomeScreen::showLoginDialog(at, context); },
    };
}
