#pragma once
// Permissions, the grants of roles and users, and the service that replaces
// them. The login reads effective keys from userPermissionRepositoryProvider.

#include "core/providers/app_context.h"
#include "domain/models/permission_model.h"
#include "infrastructure/database/daos/permission_dao.h"
#include "infrastructure/database/daos/role_permission_dao.h"
#include "infrastructure/database/daos/user_permission_dao.h"
#include "infrastructure/domain/repositories/users/permission_repository.h"
#include "infrastructure/domain/repositories/users/role_permission_repository.h"
#include "infrastructure/domain/repositories/users/user_permission_repository.h"
#include "infrastructure/services/users/assign_permissions_service.h"

extern const Provider<PermissionDao> permissionDaoProvider;
extern const Provider<PermissionRepository> permissionRepositoryProvider;
// Computed at the first read and kept: permissions change only by the seed at
// start-up. Read it, never change it.
extern const Provider<GroupedPermissions> groupedPermissionsProvider;
extern const Provider<RolePermissionDao> rolePermissionDaoProvider;
extern const Provider<RolePermissionRepository> rolePermissionRepositoryProvider;
extern const Provider<UserPermissionDao> userPermissionDaoProvider;
extern const Provider<UserPermissionRepository> userPermissionRepositoryProvider;
extern const Provider<AssignPermissionsService> assignPermissionsProvider;
