/*
 * Builds the data access objects of permissions, roles, users and the links between them, each
 * over the database object read from appDatabaseProvider. No factory here reads another provider
 * of this group, so the objects need no order among themselves. The text given to each provider
 * repeats its variable's name; keep the two in step when renaming.
 */
#include "infrastructure/database/providers/users_dao_providers.h"

#include "infrastructure/database/providers/app_database_provider.h"

const Provider<PermissionDao> permissionDaoProvider{
    "permissionDaoProvider",
    [](AppContext& context) { return std::make_shared<PermissionDao>(context.read(appDatabaseProvider)); }};

const Provider<RolePermissionDao> rolePermissionDaoProvider{
    "rolePermissionDaoProvider",
    [](AppContext& context) { return std::make_shared<RolePermissionDao>(context.read(appDatabaseProvider)); }};

const Provider<UserPermissionDao> userPermissionDaoProvider{
    "userPermissionDaoProvider",
    [](AppContext& context) { return std::make_shared<UserPermissionDao>(context.read(appDatabaseProvider)); }};

const Provider<RoleDao> roleDaoProvider{"roleDaoProvider", [](AppContext& context) {
                                            return std::make_shared<RoleDao>(context.read(appDatabaseProvider));
                                        }};

const Provider<UserDao> userDaoProvider{"userDaoProvider", [](AppContext& context) {
                                            return std::make_shared<UserDao>(context.read(appDatabaseProvider));
                                        }};
