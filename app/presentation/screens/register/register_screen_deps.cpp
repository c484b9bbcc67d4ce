#include "presentation/screens/register/register_screen_deps.h"

#include "core/providers/time_providers.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/users/user_providers.h"
#include "presentation/screens/register/closure_history/closure_reprinter.h"

RegisterScreenDeps registerScreenDeps(AppContext& context) {
    return {
        .clock = {context, clockProvider},
        .auth = {context, authProvider},
        .generalSettings = {context, generalSettingsProvider},
        .fiscalClosures = {context, fiscalClosureProvider},
        .fiscalClosureDetails = {context, fiscalClosureDetailProvider},
        .closureFilterState = {context, closureFilterStateProvider},
        .cashMovements = {context, cashMovementProvider},
        .closureReprinter = {context, closureReprinterProvider},
        .userRepository = {context, userRepositoryProvider},
        .workShiftRepository = {context, workShiftRepositoryProvider},
    };
}
