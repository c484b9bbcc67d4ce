/*
 * Wires the reprint's dependencies to the application's providers, one handle for each repository
 * or service that ClosureReprintService reads.
 */
#include "presentation/screens/settings/printing/helpers/closing_print/closure_reprint_deps.h"

#include "core/providers/time_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/providers/users/user_providers.h"

ClosureReprintDeps closureReprintDeps(AppContext& context) {
    // The printOutputs lambda captures the context by reference, so the context must outlive the
    // result and its copies, including the one that reprint() holds while its task runs.
    return {
        .fiscalClosures = {context, fiscalClosureProvider},
        .clock = {context, clockProvider},
        .closureDetails = {context, fiscalClosureDetailRepositoryProvider},
        .cashMovements = {context, cashMovementRepositoryProvider},
        .closingSettings = {context, closingSettingsRepositoryProvider},
        .payments = {context, paymentRepositoryProvider},
        .users = {context, userRepositoryProvider},
        .workShifts = {context, workShiftRepositoryProvider},
        .printOutputs = [&context] { return PrintOutputs::of(context); },
    };
}
