#pragma once
// The sales state for the whole run: stored sales and their lines, payment
// methods and payments, with what they are built over.

#include "core/providers/app_context.h"
#include "infrastructure/database/daos/payment_dao.h"
#include "infrastructure/database/daos/payment_method_dao.h"
#include "infrastructure/domain/repositories/sales/invoice_item_repository.h"
#include "infrastructure/domain/repositories/sales/invoice_repository.h"
#include "infrastructure/domain/repositories/sales/payment_method_repository.h"
#include "presentation/providers/sales/invoice_item_notifiers.h"
#include "presentation/providers/sales/invoice_notifier.h"
#include "presentation/providers/sales/payment_notifiers.h"
#include "presentation/providers/sales/today_invoices_notifier.h"

extern const Provider<InvoiceRepository> invoiceRepositoryProvider;
extern const Provider<InvoiceNotifier> invoiceProvider;
extern const Provider<TodayInvoicesNotifier> todayInvoicesStreamProvider;
extern const Provider<NextInvoiceNumberNotifier> nextInvoiceNumberStreamProvider;
extern const Provider<InvoiceItemRepository> invoiceItemRepositoryProvider;
// Families: `.of(invoiceId)`, one member per invoice for the run.
extern const Provider<InvoiceItemFamily> invoiceItemProvider;
extern const Provider<InvoiceItemWithProductFamily> invoiceItemWithProductProvider;

extern const Provider<PaymentMethodDao> paymentMethodDaoProvider;
extern const Provider<PaymentMethodRepository> paymentMethodRepositoryProvider;
extern const Provider<PaymentMethodNotifier> paymentMethodProvider;
extern const Provider<PaymentDao> paymentDaoProvider;
extern const Provider<PaymentRepository> paymentRepositoryProvider;
extern const Provider<PaymentNotifier> paymentProvider;
extern const Provider<LastChangeNotifier> lastChangeProvider;
