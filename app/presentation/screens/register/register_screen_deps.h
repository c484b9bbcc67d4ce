#pragma once
// What the register pages and their dialogs reach of the container, each
// made when one of them first reads it.

#include "core/providers/provider_handle.h"
#include "presentation/providers/register/register_providers.h"

#include <QString>
#include <functional>
#include <optional>

class AuthNotifier;
class Clock;
class ClosureReprinter;
class GeneralSettingsNotifier;
class UserRepository;
class WorkShiftRepository;

struct RegisterScreenDeps {
    ProviderHandle<Clock> clock;
    ProviderHandle<AuthNotifier> auth;
    ProviderHandle<GeneralSettingsNotifier> generalSettings;
    ProviderHandle<FiscalClosureNotifier> fiscalClosures;
    ProviderHandle<FiscalClosureDetailNotifier> fiscalClosureDetails;
    ProviderHandle<StateHolder<ClosureFilterState>> closureFilterState;
    ProviderHandle<CashMovementNotifier> cashMovements;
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
