/*
 * Declares the provider through which code with an AppContext reads the AuthNotifier.
 */
#pragma once
// The session's providers.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/auth/auth_repository_providers.h"
#include "presentation/providers/auth/auth_notifier.h"

extern const Provider<AuthNotifier> authProvider;
