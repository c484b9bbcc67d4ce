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
        .accumulatedInvoices = {context, accumulatedInvoicesProvider},
        .addAccumulatedInvoice =
            [&context](qint64 closureId, const std::optional<QString>& description, double amount) {
                return addAccumulatedInvoice(context, closureId, description, amount);
            },
        .updateAccumulatedInvoice =
            [&context](const std::optional<QString>& description, const AccumulatedInvoiceModel& invoice,
                       double amount) { updateAccumulatedInvoice(context, description, invoice, amount); },
        .deleteAccumulatedInvoice =
            [&context](const AccumulatedInvoiceModel& invoice) { deleteAccumulatedInvoice(context, invoice); },
    };
}
