#pragma once
// The sales state for the whole run: stored sales and their lines, payment
// methods and payments; the repositories they are built over come along.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/sales/sales_repository_providers.h"
#include "presentation/providers/sales/invoice_item_notifiers.h"
#include "presentation/providers/sales/invoice_notifier.h"
#include "presentation/providers/sales/payment_notifiers.h"
#include "presentation/providers/sales/today_invoices_notifier.h"

extern const Provider<InvoiceNotifier> invoiceProvider;
extern const Provider<TodayInvoicesNotifier> todayInvoicesStreamProvider;
extern const Provider<NextInvoiceNumberNotifier> nextInvoiceNumberStreamProvider;
// Families: `.of(invoiceId)`, one member per invoice for the run.
extern const Provider<InvoiceItemFamily> invoiceItemProvider;
extern const Provider<InvoiceItemWithProductFamily> invoiceItemWithProductProvider;

extern const Provider<PaymentMethodNotifier> paymentMethodProvider;
extern const Provider<PaymentNotifier> paymentProvider;
extern const Provider<LastChangeNotifier> lastChangeProvider;
