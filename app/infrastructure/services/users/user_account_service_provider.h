#pragma once
// The user editor's save of an account with its role link.

#include "core/providers/app_context.h"
#include "infrastructure/services/users/user_account_service.h"

extern const Provider<UserAccountService> userAccountServiceProvider;
