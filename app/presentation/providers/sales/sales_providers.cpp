#include "presentation/providers/sales/sales_providers.h"

#include "core/providers/time_providers.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/providers/database_worker_provider.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/register/register_providers.h"

const Provider<InvoiceRepository> invoiceRepositoryProvider{
    "invoiceRepositoryProvider", [](AppContext& c) {
        return std::make_shared<InvoiceRepository>(c.read(appDatabaseProvider), c.read(databaseWorkerProvider));
    }};

const Provider<InvoiceNotifier> invoiceProvider{
    "invoiceProvider",
    [](AppContext& c) { return std::make_shared<InvoiceNotifier>(c.read(invoiceRepositoryProvider), c); }};

const Provider<TodayInvoicesNotifier> todayInvoicesStreamProvider{"todayInvoicesStreamProvider", [](AppContext& c) {
                                                                      return std::make_shared<TodayInvoicesNotifier>(
                                                                          c.read(invoiceRepositoryProvider),
                                                                          c.read(currentClosureProvider));
                                                                  }};

const Provider<NextInvoiceNumberNotifier> nextInvoiceNumberStreamProvider{
    "nextInvoiceNumberStreamProvider",
    [](AppContext& c) { return std::make_shared<NextInvoiceNumberNotifier>(c.read(invoiceRepositoryProvider)); }};

const Provider<InvoiceItemRepository> invoiceItemRepositoryProvider{
    "invoiceItemRepositoryProvider", [](AppContext& c) {
        return std::make_shared<InvoiceItemRepository>(c.read(appDatabaseProvider).invoiceItemDao());
    }};

const Provider<InvoiceItemFamily> invoiceItemProvider{
    "invoiceItemProvider",
    [](AppContext& c) { return std::make_shared<InvoiceItemFamily>(c.read(invoiceItemRepositoryProvider)); }};

const Provider<InvoiceItemWithProductFamily> invoiceItemWithProductProvider{
    "invoiceItemWithProductProvider", [](AppContext& c) {
        return std::make_shared<InvoiceItemWithProductFamily>(c.read(invoiceItemProvider),
                                                              c.read(productRepositoryProvider));
    }};

const Provider<PaymentMethodDao> paymentMethodDaoProvider{
    "paymentMethodDaoProvider",
    [](AppContext& c) { return std::make_shared<PaymentMethodDao>(c.read(appDatabaseProvider)); }};

const Provider<PaymentMethodRepository> paymentMethodRepositoryProvider{
    "paymentMethodRepositoryProvider",
    [](AppContext& c) { return std::make_shared<PaymentMethodRepository>(c.read(paymentMethodDaoProvider)); }};

const Provider<PaymentMethodNotifier> paymentMethodProvider{
    "paymentMethodProvider",
    [](AppContext& c) { return std::make_shared<PaymentMethodNotifier>(c.read(paymentMethodRepositoryProvider)); }};

const Provider<PaymentDao> paymentDaoProvider{
    "paymentDaoProvider", [](AppContext& c) { return std::make_shared<PaymentDao>(c.read(appDatabaseProvider)); }};

const Provider<PaymentRepository> paymentRepositoryProvider{
    "paymentRepositoryProvider",
    [](AppContext& c) { return std::make_shared<PaymentRepository>(c.read(paymentDaoProvider)); }};

const Provider<PaymentNotifier> paymentProvider{
    "paymentProvider",
    [](AppContext& c) { return std::make_shared<PaymentNotifier>(c.read(paymentRepositoryProvider)); }};

const Provider<LastChangeNotifier> lastChangeProvider{"lastChangeProvider", [](AppContext& c) {
                                                          return std::make_shared<LastChangeNotifier>(
                                                              c.read(paymentDaoProvider), c.read(clockProvider));
                                                      }};
