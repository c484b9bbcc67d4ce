#pragma once
// The user accounts' data access, repository and list. The session reads its
// accounts through the same UserDao.

#include "core/providers/app_context.h"
#include "infrastructure/database/daos/user_dao.h"
#include "infrastructure/domain/repositories/users/user_repository.h"
#include "presentation/providers/users/user_notifier.h"

extern const Provider<UserDao> userDaoProvider;
extern const Provider<UserRepository> userRepositoryProvider;
// Loaded once at creation; later only when a caller asks.
extern const Provider<UserNotifier> userProvider;
