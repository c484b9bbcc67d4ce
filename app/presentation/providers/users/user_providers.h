#pragma once
// The user accounts' list, over the accounts' repository.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/users/users_repository_providers.h"
#include "presentation/providers/users/user_notifier.h"

// Loaded once at creation; later only when a caller asks.
extern const Provider<UserNotifier> userProvider;
