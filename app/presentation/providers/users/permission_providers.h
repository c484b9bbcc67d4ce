#pragma once
// Permissions grouped for the editors, and the service that replaces the
// grants of roles and users, over the users' repositories.

#include "core/providers/app_context.h"
#include "domain/models/permission_model.h"
#include "infrastructure/domain/repositories/users/users_repository_providers.h"
#include "infrastructure/services/users/assign_permissions_service.h"

// Computed at the first read and kept: permissions change only by the seed at
// start-up. Read it, never change it.
extern const Provider<GroupedPermissions> groupedPermissionsProvider;
extern const Provider<AssignPermissionsService> assignPermissionsProvider;
