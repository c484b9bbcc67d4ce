/*
 * Builds the AuthNotifier from the repository, permission reader, timers and clock that the
 * context's other providers supply.
 */
#include "presentation/providers/auth/auth_providers.h"

#include "core/providers/time_providers.h"

const Provider<AuthNotifier> authProvider{
    "authProvider", [](AppContext& c) {
        return std::make_shared<AuthNotifier>(c.read(authRepositoryProvider), c.read(effectivePermissionReaderProvider),
                                              c.read(timersProvider), c.read(clockProvider));
    }};
