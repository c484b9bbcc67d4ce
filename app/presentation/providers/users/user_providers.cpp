#include "presentation/providers/users/user_providers.h"

#include "infrastructure/database/providers/app_database_provider.h"

const Provider<UserDao> userDaoProvider{"userDaoProvider", [](AppContext& context) {
                                            return std::make_shared<UserDao>(context.read(appDatabaseProvider));
                                        }};

const Provider<UserRepository> userRepositoryProvider{
    "userRepositoryProvider",
    [](AppContext& context) { return std::make_shared<UserRepository>(context.read(userDaoProvider)); }};

const Provider<UserNotifier> userProvider{"userProvider", [](AppContext& context) {
                                              auto notifier =
                                                  std::make_shared<UserNotifier>(context.read(userRepositoryProvider));
                                              notifier->loadUsers();
                                              return notifier;
                                          }};
