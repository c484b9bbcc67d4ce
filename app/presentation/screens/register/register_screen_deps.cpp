/*
 * Gathers in one struct what the register pages and dialogs take from the container, so they need
 * the struct and not the provider headers included here. One function fills it from the context:
 * handles pair the context with a provider, lambdas wrap free functions that need the context, and
 * two nested sets come from their own builders. Callers read a handle with get() when they need
 * the object, and may copy the struct where a coroutine can outlive the widget that started it.
 */
#include "presentation/screens/register/register_screen_deps.h"

#include "core/providers/time_providers.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/backup/auto_backup_providers.h"
#include "presentation/providers/register/cloud_report.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/providers/users/user_providers.h"
#include "presentation/screens/register/closure_history/closure_reprinter.h"
#include "presentation/screens/register/shifts/shift_report_output.h"
#include "presentation/screens/settings/printing/helpers/movement_pdf/movement_voucher_printer.h"

// The context must outlive the returned struct and each copy of it: the lambdas below hold it by
// reference, and copying the struct copies that reference, not the context.
RegisterScreenDeps registerScreenDeps(AppContext& context) {
    // Designated initializers must follow the order in which the header declares the members, so a
    // new member goes in the same place in both.
    return {
        .clock = {context, clockProvider},
        .timers = {context, timersProvider},
        .auth = {context, authProvider},
        .authRepository = {context, authRepositoryProvider},
        .generalSettings = {context, generalSettingsProvider},
        .fiscalClosures = {context, fiscalClosureProvider},
        .fiscalClosureDetails = {context, fiscalClosureDetailProvider},
        .closureFilterState = {context, closureFilterStateProvider},
        .currentClosure = {context, currentClosureProvider},
        .currentWorkShift = {context, currentWorkShiftProvider},
        .currentShiftTotals = {context, currentShiftTotalsProvider},
        .cashMovements = {context, cashMovementProvider},
        .paymentMethodRepository = {context, paymentMethodRepositoryProvider},
        .movementVoucherPrinter = {context, movementVoucherPrinterProvider},
        .closureReprinter = {context, closureReprinterProvider},
        .userRepository = {context, userRepositoryProvider},
        .workShiftRepository = {context, workShiftRepositoryProvider},
        .accumulatedInvoices = {context, accumulatedInvoicesProvider},
        .todayInvoices = {context, todayInvoicesStreamProvider},
        .globalClosingInProgress = {context, isGlobalClosingInProgressProvider},
        .fiscalClosureRepository = {context, fiscalClosureRepositoryProvider},
        .fiscalClosureClose = {context, fiscalClosureCloseProvider},
        .paymentRepository = {context, paymentRepositoryProvider},
        .cashMovementRepository = {context, cashMovementRepositoryProvider},
        .accumulatedInvoicesRepository = {context, accumulatedInvoicesRepositoryProvider},
        .closingSettingsRepository = {context, closingSettingsRepositoryProvider},
        .closingReportMailer = {context, closingReportMailerProvider},
        .autoBackup = {context, autoBackupServiceProvider},
        .shiftReportOutput = {context, shiftReportOutputProvider},
        .addAccumulatedInvoice =
            [&context](qint64 closureId, const std::optional<QString>& description, double amount) {
                // The bare name finds the free function, not the member being filled, so this does
                // not call itself. An exception passes straight through, as nothing here catches
                // it.
                return addAccumulatedInvoice(context, closureId, description, amount);
            },
        .updateAccumulatedInvoice =
            [&context](const std::optional<QString>& description, const AccumulatedInvoiceModel& invoice,
                       double amount) { updateAccumulatedInvoice(context, description, invoice, amount); },
        .deleteAccumulatedInvoice =
            [&context](const AccumulatedInvoiceModel& invoice) { deleteAccumulatedInvoice(context, invoice); },
        .startCloudReport =
            [&context](const QString& what, const std::function<QCoro::Task<void>(CloudSyncService&)>& call) {
                // Hands back nothing to await, so a dialog can go on without the report. The
                // caller gives the request as `call`, which takes the cloud service as its
                // argument.
                startCloudReport(context, what, call);
            },
        .printOutputs = [&context] { return PrintOutputs::of(context); },
        .security = securityDeps(context),
        .closureReprint = closureReprintDeps(context),
    };
}
