/*
 * Binds the users and roles pages to the container by pairing the context with one provider per
 * handle. The security entry is the exception: securityDeps builds that whole group from the same
 * context.
 */
#include "presentation/screens/settings/users/users_screen_deps.h"

#include "core/providers/time_providers.h"
#include "infrastructure/services/users/user_account_service_provider.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/users/permission_providers.h"
#include "presentation/providers/users/role_providers.h"
#include "presentation/providers/users/user_providers.h"

// Designated initializers must follow the order in which UsersScreenDeps declares its fields, so a
// new field goes in the same place in both.
UsersScreenDeps usersScreenDeps(AppContext& context) {
    return {
        .auth = {context, authProvider},
        .clock = {context, clockProvider},
        .users = {context, userProvider},
        .roles = {context, rolesProvider},
        .userRepository = {context, userRepositoryProvider},
        .permissionRepository = {context, permissionRepositoryProvider},
        .rolePermissionRepository = {context, rolePermissionRepositoryProvider},
        .userAccounts = {context, userAccountServiceProvider},
        .groupedPermissions = {context, groupedPermissionsProvider},
        .assignPermissions = {context, assignPermissionsProvider},
        .security = securityDeps(context),
    };
}
