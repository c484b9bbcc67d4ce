#pragma once
// The credential check of the run and what it reads.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/auth/auth_repository.h"
#include "infrastructure/domain/repositories/auth/effective_permission_reader.h"
#include "infrastructure/domain/repositories/auth/user_account_reader.h"

// What the session reads; by default the users' data access and the user
// permission repository, replaced by fakes in tests.
extern const Provider<UserAccountReader> userAccountReaderProvider;
extern const Provider<EffectivePermissionReader> effectivePermissionReaderProvider;
extern const Provider<AuthRepository> authRepositoryProvider;
