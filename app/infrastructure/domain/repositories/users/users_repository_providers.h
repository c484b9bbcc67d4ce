#pragma once
// The users' repositories of the run: accounts, roles, permissions and the
// grants of roles and users. The login reads effective keys from
// userPermissionRepositoryProvider.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/users/permission_repository.h"
#include "infrastructure/domain/repositories/users/role_permission_repository.h"
#include "infrastructure/domain/repositories/users/role_repository.h"
#include "infrastructure/domain/repositories/users/user_permission_repository.h"
#include "infrastructure/domain/repositories/users/user_repository.h"

extern const Provider<PermissionRepository> permissionRepositoryProvider;
extern const Provider<RolePermissionRepository> rolePermissionRepositoryProvider;
extern const Provider<UserPermissionRepository> userPermissionRepositoryProvider;
extern const Provider<RoleRepository> roleRepositoryProvider;
extern const Provider<UserRepository> userRepositoryProvider;
