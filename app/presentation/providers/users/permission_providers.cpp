/*
 * Builds the permissions grouped by module and the service that assigns them, from the
 * repositories and guard that the context supplies.
 */
#include "presentation/providers/users/permission_providers.h"

#include "infrastructure/services/users/user_account_service_provider.h"

const Provider<GroupedPermissions> groupedPermissionsProvider{
    "groupedPermissionsProvider", [](AppContext& context) {
        // The repository is queried and grouped inside this lambda, so the value is a snapshot of
        // that moment.
        return std::make_shared<GroupedPermissions>(
            groupPermissionsByModule(context.read(permissionRepositoryProvider).getAllPermissions()));
    }};

const Provider<AssignPermissionsService> assignPermissionsProvider{
    "assignPermissionsProvider", [](AppContext& context) {
        return std::make_shared<AssignPermissionsService>(context.read(rolePermissionRepositoryProvider),
                                                          context.read(userPermissionRepositoryProvider),
                                                          context.read(accessGuardProvider));
    }};
