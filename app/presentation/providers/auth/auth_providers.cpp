#include "presentation/providers/auth/auth_providers.h"

#include "core/providers/time_providers.h"
#include "infrastructure/domain/repositories/auth/database_user_accounts.h"
#include "presentation/providers/settings/general_settings_providers.h"

namespace {
const Provider<DatabaseUserAccounts> databaseUserAccountsProvider{"databaseUserAccountsProvider", [](AppContext& c) {
    return std::make_shared<DatabaseUserAccounts>(c.read(appDatabaseProvider));
}};
}  // namespace

const Provider<UserAccountReader> userAccountReaderProvider{"userAccountReaderProvider", [](AppContext& c) {
    return AppContext::borrowed<UserAccountReader>(c.read(databaseUserAccountsProvider));
}};

const Provider<EffectivePermissionReader> effectivePermissionReaderProvider{
    "effectivePermissionReaderProvider",
    [](AppContext& c) { return AppContext::borrowed<EffectivePermissionReader>(c.read(databaseUserAccountsProvider)); }};

const Provider<AuthRepository> authRepositoryProvider{"authRepositoryProvider", [](AppContext& c) {
    return std::make_shared<AuthRepository>(c.read(userAccountReaderProvider), c.read(timersProvider),
                                            c.read(randomProvider));
}};

const Provider<AuthNotifier> authProvider{"authProvider", [](AppContext& c) {
    return std::make_shared<AuthNotifier>(c.read(authRepositoryProvider), c.read(effectivePermissionReaderProvider),
                                          c.read(timersProvider), c.read(clockProvider));
}};
