#pragma once
// The roles' data access, repository and list.

#include "core/providers/app_context.h"
#include "infrastructure/database/daos/role_dao.h"
#include "infrastructure/domain/repositories/users/role_repository.h"
#include "presentation/providers/users/roles_notifier.h"

extern const Provider<RoleDao> roleDaoProvider;
extern const Provider<RoleRepository> roleRepositoryProvider;
// Loaded once at creation; later only when a caller asks.
extern const Provider<RolesNotifier> rolesProvider;
