/*
 * Writes a checkout's sale as one unit and picks the customer it is booked to. Inside one
 * transaction it reads the open closure, stores the invoice with its payments, and then uses the
 * new id for the debt, the advance, the lines and the stock movements. An exception from any step
 * leaves the transaction and reaches the caller.
 */
#include "presentation/providers/sales/sale_recorder.h"

#include "core/app_error.h"
#include "core/console_output.h"
#include "infrastructure/domain/repositories/customers/customer_repository.h"
#include "infrastructure/domain/repositories/register/register_repository_providers.h"
#include "infrastructure/domain/repositories/sales/sales_repository_providers.h"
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
    InvoiceRepository& store = _context.read(invoiceRepositoryProvider);
    FiscalClosureRepository& closures = _context.read(fiscalClosureRepositoryProvider);
    InvoiceNotifier& invoices = _context.read(invoiceProvider);
    InvoiceItemRepository& items = _context.read(invoiceItemRepositoryProvider);
    StockMovementsRepository& stock = _context.read(stockMovementsRepositoryProvider);
    CreditSaleRepository& credit = _context.read(creditSaleRepositoryProvider);

    RecordedSale recorded;
    // The invoice notifier registers its refresh during this transaction, so the list and the
    // closure's summary are renewed only once the lines and the debt are stored too.
    store.inTransaction([&] {
        // The closure read here is the one the invoice is stamped with: the
        // store reads it again inside this same transaction.
        const std::optional<FiscalClosureModel> closure = closures.getOpenClosure();
        if (!closure) throw std::runtime_error(InvoiceRepository::kNoOpenClosure);

        InvoiceModel invoice;
        invoice.customerId = sale.customerId;
        invoice.date = sale.date;
        // The whole total is also the subtotal, with no tax split off: a sale of 50.0 is stored as
        // subtotal 50.0, tax 0.0 and total 50.0.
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
            // A credit sale with nothing paid now records its debt but no advance.
            if (sale.advance > 0.0)
                credit.addAdvance(sale.customerId, id, advanceMethodOf(sale.payments), closure->id, sale.advance,
                                  sale.date);
        }
        for (const CartItem& line : sale.lines) {
            items.addItem({0, id, line.product.id, line.cant, line.product.price, line.total()});
            // The quantity is passed as it stands, just as when a sale is voided; the movement
            // type is what tells the two apart.
            if (sale.inventory)
                stock.applyMovement(line.product.id, line.cant, id, StockMovementType::sale, sale.userId);
        }
        recorded = {id, closure->id};
    });
    return recorded;
}

SaleCustomer SaleRecorder::customerFor(std::optional<qint64> creditCustomerId, const std::optional<qint64>& chosenId,
                                       const QString& chosenName) {
    const qint64 fallbackId = CustomerRepository::kDefaultCustomerId;
    // Without a credit customer, choosing id 7 when it is not the default returns 7 with the
    // chosen name and reads nothing. Choosing the default customer falls through, and its name is
    // looked up.
    if (!creditCustomerId && chosenId && *chosenId != fallbackId) return {*chosenId, chosenName};
    const qint64 id = creditCustomerId.value_or(fallbackId);
    // Used when the lookup finds no name and also when it throws, so a sale can go on without one.
    const QString missing = creditCustomerId ? QString::fromUtf8(kUnknownCreditCustomer)
                                             : QString::fromUtf8(CustomerRepository::kDefaultCustomerName);
    try {
        return {id, _context.read(invoiceRepositoryProvider).customerName(id).value_or(missing)};
    } catch (const std::exception& error) {
        consoleLine(QStringLiteral("Error recuperando cliente: ") + exceptionMessage(error));
        return {id, missing};
    }
}
