#include "presentation/providers/users/permission_providers.h"

#include "infrastructure/database/providers/app_database_provider.h"

const Provider<PermissionDao> permissionDaoProvider{
    "permissionDaoProvider",
    [](AppContext& context) { return std::make_shared<PermissionDao>(context.read(appDatabaseProvider)); }};

const Provider<PermissionRepository> permissionRepositoryProvider{
    "permissionRepositoryProvider",
    [](AppContext& context) { return std::make_shared<PermissionRepository>(context.read(permissionDaoProvider)); }};

const Provider<GroupedPermissions> groupedPermissionsProvider{
    "groupedPermissionsProvider", [](AppContext& context) {
        return std::make_shared<GroupedPermissions>(
            groupPermissionsByModule(context.read(permissionRepositoryProvider).getAllPermissions()));
    }};

const Provider<RolePermissionDao> rolePermissionDaoProvider{
    "rolePermissionDaoProvider",
    [](AppContext& context) { return std::make_shared<RolePermissionDao>(context.read(appDatabaseProvider)); }};

const Provider<RolePermissionRepository> rolePermissionRepositoryProvider{
    "rolePermissionRepositoryProvider", [](AppContext& context) {
        return std::make_shared<RolePermissionRepository>(context.read(rolePermissionDaoProvider));
    }};

const Provider<UserPermissionDao> userPermissionDaoProvider{
    "userPermissionDaoProvider",
    [](AppContext& context) { return std::make_shared<UserPermissionDao>(context.read(appDatabaseProvider)); }};

const Provider<UserPermissionRepository> userPermissionRepositoryProvider{
    "userPermissionRepositoryProvider", [](AppContext& context) {
        return std::make_shared<UserPermissionRepository>(context.read(userPermissionDaoProvider));
    }};

const Provider<AssignPermissionsService> assignPermissionsProvider{
    "assignPermissionsProvider", [](AppContext& context) {
        return std::make_shared<AssignPermissionsService>(context.read(rolePermissionRepositoryProvider),
                                                          context.read(userPermissionRepositoryProvider));
    }};
