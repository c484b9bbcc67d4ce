/*
 * Wires up the credential check: the account reader is built over the user DAO, the permission
 * reader is the user permission repository seen through its interface, and AuthRepository takes
 * the reader, the timers and the random source from their providers.
 */
#include "infrastructure/domain/repositories/auth/auth_repository_providers.h"

#include "core/providers/time_providers.h"
#include "infrastructure/database/providers/users_dao_providers.h"
#include "infrastructure/domain/repositories/auth/user_dao_account_reader.h"
#include "infrastructure/domain/repositories/users/users_repository_providers.h"

const Provider<UserAccountReader> userAccountReaderProvider{
    "userAccountReaderProvider",
    [](AppContext& c) { return std::make_shared<UserDaoAccountReader>(c.read(userDaoProvider)); }};

const Provider<EffectivePermissionReader> effectivePermissionReaderProvider{
    "effectivePermissionReaderProvider", [](AppContext& c) {
        // The repository comes from its own provider and is handed on under the interface, so both
        // providers lead to the same object.
        return AppContext::borrowed<EffectivePermissionReader>(c.read(userPermissionRepositoryProvider));
    }};

const Provider<AuthRepository> authRepositoryProvider{"authRepositoryProvider", [](AppContext& c) {
                                                          // AuthRepository keeps references to these three
                                                          // objects, so they must outlive it. Building it also
                                                          // starts the decoy hash on a pool thread.
                                                          return std::make_shared<AuthRepository>(
                                                              c.read(userAccountReaderProvider), c.read(timersProvider),
                                                              c.read(randomProvider));
                                                      }};
