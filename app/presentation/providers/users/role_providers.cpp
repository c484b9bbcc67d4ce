#include "presentation/providers/users/role_providers.h"

#include "infrastructure/database/providers/app_database_provider.h"

const Provider<RoleDao> roleDaoProvider{"roleDaoProvider", [](AppContext& context) {
                                            return std::make_shared<RoleDao>(context.read(appDatabaseProvider));
                                        }};

const Provider<RoleRepository> roleRepositoryProvider{
    "roleRepositoryProvider",
    [](AppContext& context) { return std::make_shared<RoleRepository>(context.read(roleDaoProvider)); }};

const Provider<RolesNotifier> rolesProvider{
    "rolesProvider", [](AppContext& context) {
        auto notifier = std::make_shared<RolesNotifier>(context.read(roleRepositoryProvider));
        notifier->loadRoles();
        return notifier;
    }};
