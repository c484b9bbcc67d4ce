#pragma once
// The credit sales and their debtors for the receivables screens, read on
// the worker connection when first asked for and again after every commit
// that touches invoices, credit payments or customers. Reloads asked while
// one runs are served by one more read after it; a failed read keeps the
// last list beside the error.

#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "core/state/table_change_bus.h"
#include "domain/receivables/debt_payment.h"

#include <qcoro/qcorotask.h>
#include <vector>

class ReceivablesRepository;

class ReceivablesNotifier final : public StateNotifier<AsyncValue<CreditLedger>> {
public:
    explicit ReceivablesNotifier(ReceivablesRepository& repository);

    QCoro::Task<void> reload();
    // The customer's payments of every invoice, newest first, read on the worker.
    QCoro::Task<std::vector<CreditPaymentEntry>> paymentsOf(qint64 customerId);
    // Stores the payment (see ReceivablesRepository::recordPayment); the
    // ledger follows the commit.
    StoredDebtPayment recordPayment(const DebtPayment& payment);
    // Whether a read is running or asked for.
    bool isBusy() const { return _loading; }

private:
    void _onTablesChanged(const TableSet& tables);

    ReceivablesRepository& _repository;
    bool _loading = false;
    bool _again = false;
};
