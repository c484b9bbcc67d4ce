/*
 * Builds the access guard and the account service on demand from an AppContext; the service's
 * factory gets its guard through the guard's own provider.
 */
#include "infrastructure/services/users/user_account_service_provider.h"

#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/domain/repositories/users/users_repository_providers.h"

const Provider<AccessGuard> accessGuardProvider{
    "accessGuardProvider",
    [](AppContext& context) { return std::make_shared<AccessGuard>(context.read(appDatabaseProvider)); }};

const Provider<UserAccountService> userAccountServiceProvider{
    "userAccountServiceProvider", [](AppContext& context) {
        // The service stores these three as plain references and owns none, so each must outlive
        // it.
        return std::make_shared<UserAccountService>(
            context.read(appDatabaseProvider), context.read(userRepositoryProvider), context.read(accessGuardProvider));
    }};
