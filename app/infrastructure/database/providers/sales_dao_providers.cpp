/*
 * Builds the data access objects of payments and payment methods, both over the database object
 * read from appDatabaseProvider when their factory runs.
 */
#include "infrastructure/database/providers/sales_dao_providers.h"

#include "infrastructure/database/providers/app_database_provider.h"

const Provider<PaymentMethodDao> paymentMethodDaoProvider{
    "paymentMethodDaoProvider",
    [](AppContext& c) { return std::make_shared<PaymentMethodDao>(c.read(appDatabaseProvider)); }};

const Provider<PaymentDao> paymentDaoProvider{
    "paymentDaoProvider", [](AppContext& c) { return std::make_shared<PaymentDao>(c.read(appDatabaseProvider)); }};
