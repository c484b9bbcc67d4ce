#pragma once
// The user editor's save of an account with its role link, and the rule every
// change of access answers to.

#include "core/providers/app_context.h"
#include "infrastructure/services/users/access_guard.h"
#include "infrastructure/services/users/user_account_service.h"

extern const Provider<AccessGuard> accessGuardProvider;
extern const Provider<UserAccountService> userAccountServiceProvider;
