#pragma once
// What the register pages and their dialogs reach of the container, each
// made when one of them first reads it. The login resumes a pending closing
// through the same.

#include "core/providers/provider_handle.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/screens/register/closing/closing_report_mailer.h"
#include "presentation/screens/settings/printing/helpers/closing_print/closure_reprint_deps.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"
#include "presentation/screens/widgets/security/security_deps.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <functional>
#include <optional>

class AccumulatedInvoicesRepository;
class AuthNotifier;
class AuthRepository;
class AutoBackupService;
class CashMovementRepository;
class Clock;
class ClosingSettingsRepository;
class ClosureReprinter;
class CloudSyncService;
class FiscalClosureClose;
class FiscalClosureRepository;
class GeneralSettingsNotifier;
class MovementVoucherPrinter;
class PaymentMethodRepository;
class PaymentRepository;
class ShiftReportOutput;
class Timers;
class TodayInvoicesNotifier;
class UserRepository;
class WorkShiftRepository;

struct RegisterScreenDeps {
    ProviderHandle<Clock> clock;
    ProviderHandle<Timers> timers;
    ProviderHandle<AuthNotifier> auth;
    ProviderHandle<AuthRepository> authRepository;
    ProviderHandle<GeneralSettingsNotifier> generalSettings;
    ProviderHandle<FiscalClosureNotifier> fiscalClosures;
    ProviderHandle<FiscalClosureDetailNotifier> fiscalClosureDetails;
    ProviderHandle<StateHolder<ClosureFilterState>> closureFilterState;
    ProviderHandle<CurrentClosureNotifier> currentClosure;
    ProviderHandle<CurrentWorkShiftNotifier> currentWorkShift;
    ProviderHandle<CurrentShiftTotalsNotifier> currentShiftTotals;
    ProviderHandle<CashMovementNotifier> cashMovements;
    ProviderHandle<PaymentMethodRepository> paymentMethodRepository;
    ProviderHandle<MovementVoucherPrinter> movementVoucherPrinter;
    ProviderHandle<ClosureReprinter> closureReprinter;
    ProviderHandle<UserRepository> userRepository;
    ProviderHandle<WorkShiftRepository> workShiftRepository;
    ProviderHandle<AccumulatedInvoicesFamily> accumulatedInvoices;
    ProviderHandle<TodayInvoicesNotifier> todayInvoices;
    ProviderHandle<StateHolder<bool>> globalClosingInProgress;
    // What the closing reads, stores and sends.
    ProviderHandle<FiscalClosureRepository> fiscalClosureRepository;
    ProviderHandle<FiscalClosureClose> fiscalClosureClose;
    ProviderHandle<PaymentRepository> paymentRepository;
    ProviderHandle<CashMovementRepository> cashMovementRepository;
    ProviderHandle<AccumulatedInvoicesRepository> accumulatedInvoicesRepository;
    ProviderHandle<ClosingSettingsRepository> closingSettingsRepository;
    ProviderHandle<ClosingReportMailer> closingReportMailer;
    ProviderHandle<AutoBackupService> autoBackup;
    ProviderHandle<ShiftReportOutput> shiftReportOutput;

    // Store, rewrite or remove an accumulated invoice of a closure; failures
    // reach the caller.
    std::function<AccumulatedInvoiceModel(qint64 closureId, const std::optional<QString>& description, double amount)>
        addAccumulatedInvoice;
    std::function<void(const std::optional<QString>& description, const AccumulatedInvoiceModel& invoice,
                       double amount)>
        updateAccumulatedInvoice;
    std::function<void(const AccumulatedInvoiceModel& invoice)> deleteAccumulatedInvoice;
    // Starts a report to the cloud; never waited for, a failure is logged.
    std::function<void(const QString& what, const std::function<QCoro::Task<void>(CloudSyncService&)>& call)>
        startCloudReport;
    // Where the cash documents print.
    std::function<PrintOutputs()> printOutputs;
    // The administrator's gate before a guarded action.
    SecurityDeps security;
    // What a past closure's reprint reads.
    ClosureReprintDeps closureReprint;
};

RegisterScreenDeps registerScreenDeps(AppContext& context);
