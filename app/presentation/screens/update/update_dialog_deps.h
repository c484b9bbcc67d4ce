#pragma once
// What the start-up's update dialog reaches of the container, each made when
// the dialog is about to open.

#include "core/providers/provider_handle.h"

class AppTerminator;
class Timers;
class UpdateSteps;

struct UpdateDialogDeps {
    ProviderHandle<UpdateSteps> updateSteps;
    ProviderHandle<Timers> timers;
    ProviderHandle<AppTerminator> appTerminator;
};

UpdateDialogDeps updateDialogDeps(AppContext& context);
