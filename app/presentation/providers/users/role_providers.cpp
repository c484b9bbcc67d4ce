/*
 * Creates the role list's notifier over its repository and starts its first load before returning
 * it.
 */
#include "presentation/providers/users/role_providers.h"

const Provider<RolesNotifier> rolesProvider{
    "rolesProvider", [](AppContext& context) {
        auto notifier = std::make_shared<RolesNotifier>(context.read(roleRepositoryProvider));
        notifier->loadRoles();
        return notifier;
    }};
