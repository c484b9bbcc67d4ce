#pragma once
// The stock ledger for the current filters, as a watched query: a change of
// the filters ends the old query and starts a new one; each change of the
// ledger, the products or the users publishes the list again.

#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "domain/models/kardex_filters.h"
#include "domain/models/stock_movement_model.h"
#include "infrastructure/database/sqlite/watched_query.h"

#include <memory>
#include <vector>

class StockMovementsRepository;

class KardexReportNotifier final : public StateNotifier<AsyncValue<std::vector<StockMovementModel>>> {
public:
    KardexReportNotifier(StockMovementsRepository& repository, const StateNotifier<KardexFilters>& filters);

private:
    void _watch();
    void _publishResult();

    StockMovementsRepository& _repository;
    const StateNotifier<KardexFilters>& _filters;
    std::unique_ptr<WatchedQuery<std::vector<StockMovementModel>>> _query;
};
