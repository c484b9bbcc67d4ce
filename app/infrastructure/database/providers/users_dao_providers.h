#pragma once
// The users' data access objects of the run, over the database object. Only
// the repositories and the account reader read them; the layers above go
// through the repositories.

#include "core/providers/app_context.h"
#include "infrastructure/database/daos/permission_dao.h"
#include "infrastructure/database/daos/role_dao.h"
#include "infrastructure/database/daos/role_permission_dao.h"
#include "infrastructure/database/daos/user_dao.h"
#include "infrastructure/database/daos/user_permission_dao.h"

extern const Provider<PermissionDao> permissionDaoProvider;
extern const Provider<RolePermissionDao> rolePermissionDaoProvider;
extern const Provider<UserPermissionDao> userPermissionDaoProvider;
extern const Provider<RoleDao> roleDaoProvider;
// The session reads its accounts through the same UserDao.
extern const Provider<UserDao> userDaoProvider;
