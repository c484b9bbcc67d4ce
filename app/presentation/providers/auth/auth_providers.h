#pragma once
// The session's providers.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/auth/auth_repository.h"
#include "infrastructure/domain/repositories/auth/user_account_reader.h"
#include "presentation/providers/auth/auth_notifier.h"
#include "presentation/providers/auth/effective_permission_reader.h"

extern const Provider<UserAccountReader> userAccountReaderProvider;
extern const Provider<EffectivePermissionReader> effectivePermissionReaderProvider;
extern const Provider<AuthRepository> authRepositoryProvider;
extern const Provider<AuthNotifier> authProvider;
