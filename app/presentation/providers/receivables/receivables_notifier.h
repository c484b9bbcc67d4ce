#pragma once
// The credit sales and their debtors for the receivables screens, read on
// the worker connection when first asked for and again after every commit
// that touches invoices, credit payments or customers. Reloads asked while
// one runs are served by one more read after it; a failed read keeps the
// last list beside the error.

#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "core/state/table_change_bus.h"
#include "infrastructure/domain/repositories/receivables/receivables_repository.h"

#include <qcoro/qcorotask.h>

class ReceivablesNotifier final : public StateNotifier<AsyncValue<CreditLedger>> {
public:
    ReceivablesNotifier(ReceivablesRepository& repository, TableChangeBus& bus);

    QCoro::Task<void> reload();
    // Whether a read is running or asked for.
    bool isBusy() const { return _loading; }

private:
    void _onTablesChanged(const TableSet& tables);

    ReceivablesRepository& _repository;
    bool _loading = false;
    bool _again = false;
};
