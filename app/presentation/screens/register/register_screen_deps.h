#pragma once
// What the register pages and their dialogs reach of the container, each
// made when one of them first reads it.

#include "core/providers/provider_handle.h"
#include "presentation/providers/register/register_providers.h"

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
};

RegisterScreenDeps registerScreenDeps(AppContext& context);
