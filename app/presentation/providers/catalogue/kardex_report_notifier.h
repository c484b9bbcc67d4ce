#pragma once
// The stock ledger for the current filters, read on the worker connection so
// that the whole ledger of a long-lived shop never holds up the till. A change
// of the filters reads it again and drops the answer of the read it
// overtakes; commits touching the ledger, the products or the users are
// gathered: however many arrive while a read runs, one more read follows it.

#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "domain/models/kardex_filters.h"
#include "domain/models/stock_movement_model.h"
#include "infrastructure/database/sqlite/table_change_bus.h"

#include <qcoro/qcorotask.h>
#include <memory>
#include <vector>

class StockMovementsRepository;

class KardexReportNotifier final : public StateNotifier<AsyncValue<std::vector<StockMovementModel>>> {
public:
    // The filters are held for as long as the ledger is.
    KardexReportNotifier(StockMovementsRepository& repository, std::shared_ptr<StateNotifier<KardexFilters>> filters);

    // How many reads were started; for tests and benchmarks.
    quint64 readsStarted() const { return _started; }
    // Whether a read is under way or due.
    bool reading() const { return _running || _due; }

private:
    void _filtersChanged();
    void _tablesChanged(const TableSet& tables);
    void _start();
    QCoro::Task<void> _read(quint64 ticket, KardexFilters filters);

    StockMovementsRepository& _repository;
    std::shared_ptr<StateNotifier<KardexFilters>> _filters;
    quint64 _ticket = 0;
    quint64 _started = 0;
    bool _running = false;
    // A commit arrived while a read ran: read once more when it ends.
    bool _due = false;
};
