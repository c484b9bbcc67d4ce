/*
 * Defines how each sales repository is built from an AppContext. Each factory reads what it needs
 * from the context and passes it on by reference. The repositories keep those references, so the
 * database, the worker and the data-access objects must outlive them.
 */
#include "infrastructure/domain/repositories/sales/sales_repository_providers.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/database_worker_provider.h"
#include "infrastructure/database/providers/sales_dao_providers.h"

const Provider<InvoiceRepository> invoiceRepositoryProvider{
    "invoiceRepositoryProvider", [](AppContext& c) {
        // The database serves the writes and direct reads, the worker the list of the open
        // closure's sales.
        return std::make_shared<InvoiceRepository>(c.read(appDatabaseProvider), c.read(databaseWorkerProvider));
    }};

const Provider<InvoiceItemRepository> invoiceItemRepositoryProvider{
    "invoiceItemRepositoryProvider", [](AppContext& c) {
        // Taken from the database object itself, so it belongs to whichever database
        // appDatabaseProvider gives.
        return std::make_shared<InvoiceItemRepository>(c.read(appDatabaseProvider).invoiceItemDao());
    }};

const Provider<PaymentMethodRepository> paymentMethodRepositoryProvider{
    "paymentMethodRepositoryProvider",
    [](AppContext& c) { return std::make_shared<PaymentMethodRepository>(c.read(paymentMethodDaoProvider)); }};

const Provider<PaymentRepository> paymentRepositoryProvider{
    "paymentRepositoryProvider",
    [](AppContext& c) { return std::make_shared<PaymentRepository>(c.read(paymentDaoProvider)); }};

const Provider<CreditSaleRepository> creditSaleRepositoryProvider{
    "creditSaleRepositoryProvider",
    [](AppContext& c) { return std::make_shared<CreditSaleRepository>(c.read(appDatabaseProvider)); }};
