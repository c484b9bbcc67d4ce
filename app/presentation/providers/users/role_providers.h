#pragma once
// The roles' list, over the roles' repository.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/users/users_repository_providers.h"
#include "presentation/providers/users/roles_notifier.h"

// Loaded once at creation; later only when a caller asks.
extern const Provider<RolesNotifier> rolesProvider;
