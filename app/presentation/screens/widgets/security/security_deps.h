#pragma once
// What the administrator's gates reach of the container: the session and
// the password check. Features that open a gate carry this in their own deps.
//
//   co_await allowOrUnlock(this, securityDeps(context), key);

#include "core/providers/provider_handle.h"

class AuthNotifier;
class AuthRepository;

struct SecurityDeps {
    ProviderHandle<AuthNotifier> auth;
    ProviderHandle<AuthRepository> authRepository;
};

SecurityDeps securityDeps(AppContext& context);
