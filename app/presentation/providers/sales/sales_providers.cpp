/*
 * Wires the sales notifiers to what they work on. Each provider pairs a name with a factory that
 * reads repositories from the context and passes them to the notifier's constructor. Some
 * factories also read another provider: today's sales need the current closure, lines with
 * products need the plain line family, and the last change needs the clock.
 */
#include "presentation/providers/sales/sales_providers.h"

#include "core/providers/time_providers.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/register/register_providers.h"

// This notifier also gets the context itself, so what else it reads from there does not show in
// this factory.
const Provider<InvoiceNotifier> invoiceProvider{
    "invoiceProvider",
    [](AppContext& c) { return std::make_shared<InvoiceNotifier>(c.read(invoiceRepositoryProvider), c); }};

// The notifier keeps references to both arguments, so the repository and the closure notifier must
// live at least as long as it does.
const Provider<TodayInvoicesNotifier> todayInvoicesStreamProvider{"todayInvoicesStreamProvider", [](AppContext& c) {
                                                                      return std::make_shared<TodayInvoicesNotifier>(
                                                                          c.read(invoiceRepositoryProvider),
                                                                          c.read(currentClosureProvider));
                                                                  }};

// Takes no closure: the number comes from a watch over the invoices, so a change of closure does
// not restart it.
const Provider<NextInvoiceNumberNotifier> nextInvoiceNumberStreamProvider{
    "nextInvoiceNumberStreamProvider",
    [](AppContext& c) { return std::make_shared<NextInvoiceNumberNotifier>(c.read(invoiceRepositoryProvider)); }};

const Provider<InvoiceItemFamily> invoiceItemProvider{
    "invoiceItemProvider",
    [](AppContext& c) { return std::make_shared<InvoiceItemFamily>(c.read(invoiceItemRepositoryProvider)); }};

const Provider<InvoiceItemWithProductFamily> invoiceItemWithProductProvider{
    "invoiceItemWithProductProvider", [](AppContext& c) {
        // Passes the family from invoiceItemProvider, not the line repository; only the products
        // come straight from a repository.
        return std::make_shared<InvoiceItemWithProductFamily>(c.read(invoiceItemProvider),
                                                              c.read(productRepositoryProvider));
    }};

const Provider<PaymentMethodNotifier> paymentMethodProvider{
    "paymentMethodProvider",
    [](AppContext& c) { return std::make_shared<PaymentMethodNotifier>(c.read(paymentMethodRepositoryProvider)); }};

const Provider<PaymentNotifier> paymentProvider{
    "paymentProvider",
    [](AppContext& c) { return std::make_shared<PaymentNotifier>(c.read(paymentRepositoryProvider)); }};

const Provider<LastChangeNotifier> lastChangeProvider{"lastChangeProvider", [](AppContext& c) {
                                                          // Reads the same payment repository provider as
                                                          // paymentProvider above, plus the clock.
                                                          return std::make_shared<LastChangeNotifier>(
                                                              c.read(paymentRepositoryProvider), c.read(clockProvider));
                                                      }};
