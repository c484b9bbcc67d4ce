#pragma once
// What the register pages and their dialogs reach of the container, each
// made when one of them first reads it.

#include "core/providers/provider_handle.h"
#include "presentation/providers/register/register_providers.h"

#include <QString>
#include <functional>
#include <optional>

class AuthNotifier;
class AuthRepository;
class Clock;
class ClosureReprinter;
class GeneralSettingsNotifier;
class MovementVoucherPrinter;
class PaymentMethodRepository;
class Timers;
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

    // Store, rewrite or remove an accumulated invoice of a closure; failures
    // reach the caller.
    std::function<AccumulatedInvoiceModel(qint64 closureId, const std::optional<QString>& description, double amount)>
        addAccumulatedInvoice;
    std::function<void(const std::optional<QString>& description, const AccumulatedInvoiceModel& invoice,
                       double amount)>
        updateAccumulatedInvoice;
    std::function<void(const AccumulatedInvoiceModel& invoice)> deleteAccumulatedInvoice;
};

RegisterScreenDeps registerScreenDeps(AppContext& context);
