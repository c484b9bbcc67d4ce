#include "presentation/providers/sales/sale_recorder.h"

#include "core/app_error.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/app_database/console_output.h"
#include "infrastructure/database/daos/customer_dao.h"
#include "infrastructure/database/daos/fiscal_closure_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/domain/repositories/customers/customer_repository.h"
#include "infrastructure/domain/repositories/sales/credit_sale_repository.h"
#include "infrastructure/domain/repositories/sales/invoice_repository.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/providers/sales/sales_providers.h"

#include <stdexcept>

namespace {

// The advance's method: the first entry paid now; 1 when there is none.
qint64 advanceMethodOf(const std::vector<PaymentEntry>& payments) {
    for (const PaymentEntry& entry : payments)
        if (entry.countsAsPaidNow()) return entry.methodId;
    return 1;
}

}  // namespace

RecordedSale SaleRecorder::record(const SaleDraft& sale) {
    AppDatabase& database = _context.read(appDatabaseProvider);
    InvoiceNotifier& invoices = _context.read(invoiceProvider);
    InvoiceItemRepository& items = _context.read(invoiceItemRepositoryProvider);
    StockMovementsRepository& stock = _context.read(stockMovementsRepositoryProvider);
    CreditSaleRepository& credit = _context.read(creditSaleRepositoryProvider);

    return database.connection().transaction([&] {
        // The closure read here is the one the invoice is stamped with: the
        // store reads it again inside this same transaction.
        const std::optional<FiscalClosureModel> closure = database.fiscalClosureDao().getOpenClosure();
        if (!closure) throw std::runtime_error(InvoiceRepository::kNoOpenClosure);

        InvoiceModel invoice;
        invoice.customerId = sale.customerId;
        invoice.date = sale.date;
        invoice.subtotal = sale.total;
        invoice.total = sale.total;
        invoice.tax = 0.0;
        invoice.fiscalCloseId = closure->id;
        invoice.customerName = sale.customerName;
        invoice.userName = sale.userName;
        QVariantList payments;
        for (const PaymentEntry& entry : sale.payments)
            if (!entry.isCreditEntry()) payments.append(entry.toMap());

        const qint64 id = invoices.addInvoice(invoice, payments, sale.userId);
        if (id < 1) throw std::runtime_error(kInvalidId);
        if (sale.credit) {
            credit.markAsCredit(id, sale.balance);
            if (sale.advance > 0.0)
                credit.addAdvance(sale.customerId, id, advanceMethodOf(sale.payments), closure->id, sale.advance,
                                  sale.date);
        }
        for (const CartItem& line : sale.lines) {
            items.addItem({0, id, line.product.id, line.cant, line.product.price, line.total()});
            if (sale.inventory)
                stock._applyMovement(line.product.id, line.cant, id, StockMovementType::sale, sale.userId);
        }
        return RecordedSale{id, closure->id};
    });
}

SaleCustomer SaleRecorder::customerFor(std::optional<qint64> creditCustomerId, const std::optional<qint64>& chosenId,
                                       const QString& chosenName) {
    const qint64 fallbackId = CustomerRepository::kDefaultCustomerId;
    if (!creditCustomerId && chosenId && *chosenId != fallbackId) return {*chosenId, chosenName};
    const qint64 id = creditCustomerId.value_or(fallbackId);
    const QString missing = creditCustomerId ? QString::fromUtf8(kUnknownCreditCustomer)
                                             : QString::fromUtf8(CustomerRepository::kDefaultCustomerName);
    try {
        const std::optional<Customer> row = _context.read(appDatabaseProvider).customerDao().getClientById(id);
        return {id, row ? row->name : missing};
    } catch (const std::exception& error) {
        consoleLine(QStringLiteral("Error recuperando cliente: ") + exceptionMessage(error));
        return {id, missing};
    }
}
