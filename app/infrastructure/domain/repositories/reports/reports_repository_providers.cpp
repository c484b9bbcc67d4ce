/*
 * Builds the reports repository on the database worker, which it keeps by reference and which must
 * outlive it.
 */
#include "infrastructure/domain/repositories/reports/reports_repository_providers.h"

#include "infrastructure/database/providers/database_worker_provider.h"

const Provider<ReportsRepository> reportsRepositoryProvider{
    "reportsRepositoryProvider",
    [](AppContext& c) { return std::make_shared<ReportsRepository>(c.read(databaseWorkerProvider)); }};
