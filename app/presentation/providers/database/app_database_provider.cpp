/*
 * Opens the connection when the provider creates the database object around it.
 */
#include "presentation/providers/database/app_database_provider.h"

#include "infrastructure/database/app_database.h"

const Provider<AppDatabase> appDatabaseProvider{
    "appDatabaseProvider", [](AppContext&) { return std::make_shared<AppDatabase>(openConnection()); }};
