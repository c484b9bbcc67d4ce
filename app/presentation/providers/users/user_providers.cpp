/*
 * Creates the user list's notifier over its repository and starts the first load before returning
 * it, since construction alone reads nothing.
 */
#include "presentation/providers/users/user_providers.h"

const Provider<UserNotifier> userProvider{"userProvider", [](AppContext& context) {
                                              auto notifier =
                                                  std::make_shared<UserNotifier>(context.read(userRepositoryProvider));
                                              notifier->loadUsers();
                                              return notifier;
                                          }};
