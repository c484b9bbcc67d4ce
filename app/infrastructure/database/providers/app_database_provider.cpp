/*
 * Builds the run's database object over the connection that openConnection() returns.
 */
#include "infrastructure/database/providers/app_database_provider.h"

#include "infrastructure/database/app_database.h"

const Provider<AppDatabase> appDatabaseProvider{
    "appDatabaseProvider", [](AppContext&) { return std::make_shared<AppDatabase>(openConnection()); }};
