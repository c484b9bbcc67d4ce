#pragma once
// The stock ledger for the current filters, read on the worker connection so
// that the whole ledger of a long-lived shop never holds up the till. A change
// of the filters reads it again and drops the answer of the read it
// overtakes; commits touching the ledger, the products or the users are
// gathered: however many arrive while a read runs, one more read follows it.
// The ledger is read a page at a time, newest first: the first page costs
// the same whatever the years stored, and the panel asks for more as it
// scrolls. A later read takes again as many rows as were shown.

#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "core/state/table_change_bus.h"
#include "domain/models/kardex_filters.h"
#include "domain/models/stock_movement_model.h"

#include <qcoro/qcorotask.h>
#include <memory>
#include <vector>

class StockMovementsRepository;

class KardexReportNotifier final : public StateNotifier<AsyncValue<std::vector<StockMovementModel>>> {
public:
    // The filters are held for as long as the ledger is.
    KardexReportNotifier(StockMovementsRepository& repository, std::shared_ptr<StateNotifier<KardexFilters>> filters);

    static constexpr int kPage = 200;

    // True when rows past those published exist.
    bool hasMore() const { return _hasMore; }
    // Reads one page more, keeping the rows shown meanwhile; nothing when
    // every row is shown or a read runs.
    void loadMore();
    // Every row of the current filters, past the pages published; read now.
    std::vector<StockMovementModel> allRows() const;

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
    int _limit = kPage;
    bool _hasMore = false;
};
