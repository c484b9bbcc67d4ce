/*
 * Creates the notices' repository over the context's database, which it keeps by reference and
 * does not own.
 */
#include "infrastructure/domain/repositories/notifications/notification_repository_providers.h"

#include "infrastructure/database/providers/app_database_provider.h"

const Provider<DatabaseFileRepository> databaseFileRepositoryProvider{
    "databaseFileRepositoryProvider",
    [](AppContext& context) { return std::make_shared<DatabaseFileRepository>(context.read(appDatabaseProvider)); }};
