#pragma once
// The run's worker connection (DatabaseWorker) to the database file of
// appDatabaseProvider, on the same table-change bus. Read it, never watch it.

#include "core/providers/app_context.h"
#include "infrastructure/database/worker/database_worker.h"

extern const Provider<DatabaseWorker> databaseWorkerProvider;
