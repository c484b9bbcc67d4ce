/*
 * Records the credit side of a sale: the flag and balance on the invoice, and the advance as a
 * credit payment. The two calls are independent: an advance does not change the invoice's balance,
 * so the caller passes the balance to store.
 */
#include "infrastructure/domain/repositories/sales/credit_sale_repository.h"

#include "infrastructure/database/app_database.h"

// Replaces any earlier balance instead of adding to it.
void CreditSaleRepository::markAsCredit(qint64 invoiceId, double balance) {
    _database.connection().execute(QStringLiteral("UPDATE invoices SET is_credit = 1, balance = ? WHERE id = ?"),
                                   {balance, invoiceId}, {QStringLiteral("invoices")});
}

qint64 CreditSaleRepository::addAdvance(qint64 customerId, qint64 invoiceId, qint64 methodId, qint64 closureId,
                                        double amount, const QDateTime& date) {
    CreditPaymentsCompanion values =
        CreditPaymentsCompanion::insert(customerId, invoiceId, methodId, closureId, amount);
    values.date = date;
    values.note = QString::fromUtf8(kAdvanceNote);
    return _database.creditPayments().insert(values);
}
