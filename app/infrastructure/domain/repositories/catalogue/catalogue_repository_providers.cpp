/*
 * Builds the catalogue's three repositories from what the context hands out: the application
 * database, and for the stock ledger the database worker too.
 */
#include "infrastructure/domain/repositories/catalogue/catalogue_repository_providers.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/database_worker_provider.h"

const Provider<ProductRepository> productRepositoryProvider{
    "productRepositoryProvider", [](AppContext& context) {
        // The repository holds only a reference to this DAO, so the database must outlive it.
        return std::make_shared<ProductRepository>(context.read(appDatabaseProvider).productsDao());
    }};

const Provider<CategoryRepository> categoryRepositoryProvider{
    "categoryRepositoryProvider",
    [](AppContext& context) { return std::make_shared<CategoryRepository>(context.read(appDatabaseProvider)); }};

const Provider<StockMovementsRepository> stockMovementsRepositoryProvider{
    "stockMovementsRepositoryProvider", [](AppContext& context) {
        // With the worker's address given, readMovements leaves the main connection free; without
        // it, it would fall back to that connection.
        return std::make_shared<StockMovementsRepository>(context.read(appDatabaseProvider),
                                                          &context.read(databaseWorkerProvider));
    }};
