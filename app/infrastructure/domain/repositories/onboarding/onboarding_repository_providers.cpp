/*
 * Creates the tour's repository over the context's database, which must outlive it and its watched
 * queries.
 */
#include "infrastructure/domain/repositories/onboarding/onboarding_repository_providers.h"

#include "infrastructure/database/providers/app_database_provider.h"

const Provider<TourProgressRepository> tourProgressRepositoryProvider{
    "tourProgressRepositoryProvider",
    [](AppContext& context) { return std::make_shared<TourProgressRepository>(context.read(appDatabaseProvider)); }};
