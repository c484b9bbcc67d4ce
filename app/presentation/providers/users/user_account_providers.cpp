/*
 * Builds the user account service over the application database and the user repository. Both are
 * read from the context when the lambda runs, and the service is returned without any further
 * set-up call.
 */
#include "presentation/providers/users/user_account_providers.h"

#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/providers/users/user_providers.h"

const Provider<UserAccountService> userAccountServiceProvider{"userAccountServiceProvider", [](AppContext& context) {
                                                                  return std::make_shared<UserAccountService>(
                                                                      context.read(appDatabaseProvider),
                                                                      context.read(userRepositoryProvider));
                                                              }};
