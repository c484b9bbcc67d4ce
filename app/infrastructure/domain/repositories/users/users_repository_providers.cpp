/*
 * Defines how the users' repositories are built: each factory reads the matching DAO from the
 * context and wraps the repository in a shared pointer. The repositories keep their DAO by
 * reference, so it must outlive them.
 */
#include "infrastructure/domain/repositories/users/users_repository_providers.h"

#include "infrastructure/database/providers/users_dao_providers.h"

const Provider<PermissionRepository> permissionRepositoryProvider{
    "permissionRepositoryProvider",
    [](AppContext& context) { return std::make_shared<PermissionRepository>(context.read(permissionDaoProvider)); }};

const Provider<RolePermissionRepository> rolePermissionRepositoryProvider{
    "rolePermissionRepositoryProvider", [](AppContext& context) {
        return std::make_shared<RolePermissionRepository>(context.read(rolePermissionDaoProvider));
    }};

// Typed as the concrete repository, so one object serves both the editing of grants and, through
// its reader base, the lookup of effective keys.
const Provider<UserPermissionRepository> userPermissionRepositoryProvider{
    "userPermissionRepositoryProvider", [](AppContext& context) {
        return std::make_shared<UserPermissionRepository>(context.read(userPermissionDaoProvider));
    }};

const Provider<RoleRepository> roleRepositoryProvider{
    "roleRepositoryProvider",
    [](AppContext& context) { return std::make_shared<RoleRepository>(context.read(roleDaoProvider)); }};

const Provider<UserRepository> userRepositoryProvider{
    "userRepositoryProvider",
    [](AppContext& context) { return std::make_shared<UserRepository>(context.read(userDaoProvider)); }};
