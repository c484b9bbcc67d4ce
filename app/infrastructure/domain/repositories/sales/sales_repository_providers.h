#pragma once
// The sales repositories of the run: stored sales and their lines, payment
// methods, payments and the debt side of credit sales.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/sales/credit_sale_repository.h"
#include "infrastructure/domain/repositories/sales/invoice_item_repository.h"
#include "infrastructure/domain/repositories/sales/invoice_repository.h"
#include "infrastructure/domain/repositories/sales/payment_method_repository.h"

extern const Provider<InvoiceRepository> invoiceRepositoryProvider;
extern const Provider<InvoiceItemRepository> invoiceItemRepositoryProvider;
extern const Provider<PaymentMethodRepository> paymentMethodRepositoryProvider;
extern const Provider<PaymentRepository> paymentRepositoryProvider;
extern const Provider<CreditSaleRepository> creditSaleRepositoryProvider;
