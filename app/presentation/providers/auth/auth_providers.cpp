#include "presentation/providers/auth/auth_providers.h"

#include "core/providers/time_providers.h"
#include "infrastructure/domain/repositories/auth/user_dao_account_reader.h"
#include "presentation/providers/users/permission_providers.h"
#include "presentation/providers/users/user_providers.h"

const Provider<UserAccountReader> userAccountReaderProvider{
    "userAccountReaderProvider",
    [](AppContext& c) { return std::make_shared<UserDaoAccountReader>(c.read(userDaoProvider)); }};

const Provider<EffectivePermissionReader> effectivePermissionReaderProvider{
    "effectivePermissionReaderProvider", [](AppContext& c) {
        return AppContext::borrowed<EffectivePermissionReader>(c.read(userPermissionRepositoryProvider));
    }};

const Provider<AuthRepository> authRepositoryProvider{"authRepositoryProvider", [](AppContext& c) {
                                                          return std::make_shared<AuthRepository>(
                                                              c.read(userAccountReaderProvider), c.read(timersProvider),
                                                              c.read(randomProvider));
                                                      }};

const Provider<AuthNotifier> authProvider{
    "authProvider", [](AppContext& c) {
        return std::make_shared<AuthNotifier>(c.read(authRepositoryProvider), c.read(effectivePermissionReaderProvider),
                                              c.read(timersProvider), c.read(clockProvider));
    }};
