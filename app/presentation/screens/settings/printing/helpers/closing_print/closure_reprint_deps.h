#pragma once
// What a past closure's reprint reads and prints through: the closure, its
// result lines, movements, payments and shifts, the closing settings, the
// users' names and the printing services, each made when it is first read.
//
//   ClosureReprintService::reprint(closureId, screen, closureReprintDeps(context));

#include "core/providers/provider_handle.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"

#include <functional>

class CashMovementRepository;
class ClosingSettingsRepository;
class Clock;
class FiscalClosureDetailRepository;
class FiscalClosureNotifier;
class PaymentRepository;
class UserRepository;
class WorkShiftRepository;

struct ClosureReprintDeps {
    ProviderHandle<FiscalClosureNotifier> fiscalClosures;
    ProviderHandle<Clock> clock;
    ProviderHandle<FiscalClosureDetailRepository> closureDetails;
    ProviderHandle<CashMovementRepository> cashMovements;
    ProviderHandle<ClosingSettingsRepository> closingSettings;
    ProviderHandle<PaymentRepository> payments;
    ProviderHandle<UserRepository> users;
    ProviderHandle<WorkShiftRepository> workShifts;
    // The printing services of the run.
    std::function<PrintOutputs()> printOutputs;
};

ClosureReprintDeps closureReprintDeps(AppContext& context);
