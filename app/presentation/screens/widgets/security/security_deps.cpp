/*
 * Binds one context to the session and the password check for the gates.
 */
#include "presentation/screens/widgets/security/security_deps.h"

#include "presentation/providers/auth/auth_providers.h"

SecurityDeps securityDeps(AppContext& context) {
    return {.auth = {context, authProvider}, .authRepository = {context, authRepositoryProvider}};
}
