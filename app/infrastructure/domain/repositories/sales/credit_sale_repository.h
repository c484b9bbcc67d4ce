#pragma once
// The debt side of a credit sale, written inside the checkout's transaction:
// the invoice marked as credit with what is still owed, and what the customer
// paid at once as the first payment against that debt.

#include <QDateTime>
#include <QtGlobal>

class AppDatabase;

class CreditSaleRepository {
public:
    static constexpr const char* kAdvanceNote = "Prima / Adelanto inicial";

    explicit CreditSaleRepository(AppDatabase& database) : _database(database) {}

    void markAsCredit(qint64 invoiceId, double balance);
    // The `credit_payments` row of the advance, without a work shift; its id.
    qint64 addAdvance(qint64 customerId, qint64 invoiceId, qint64 methodId, qint64 closureId, double amount,
                      const QDateTime& date);

private:
    AppDatabase& _database;
};
