/*
 * Binds the update steps, the timers and the app terminator to their providers, for
 * UpdateDialog::showIfAvailable to read when there is an update.
 */
#include "presentation/screens/update/update_dialog_deps.h"

#include "core/app_terminator.h"
#include "core/providers/time_providers.h"
#include "presentation/providers/support/update_providers.h"

UpdateDialogDeps updateDialogDeps(AppContext& context) {
    return {
        .updateSteps = {context, updateStepsProvider},
        .timers = {context, timersProvider},
        .appTerminator = {context, appTerminatorProvider},
    };
}
