#pragma once
// The stock ledger (kardex): movements are only ever added.

#include "core/state/watched_query.h"
#include "domain/models/kardex_filters.h"
#include "domain/models/stock_movement_model.h"
#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/sqlite/sql_value.h"
#include "infrastructure/database/tables/inventory/stock_movements_row.h"

#include <memory>
#include <optional>
#include <vector>

class SqliteConnection;

class StockMovementsDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    qint64 insertMovement(const StockMovementsCompanion& values) const;
    // Newest first (the higher id first within a second). The dates filter only when both are given; an empty id
    // list does not filter by product. Delivered again after each commit
    // touching stock_movements, products or users.
    std::unique_ptr<WatchedQuery<std::vector<StockMovementModel>>> watchMovements(
        std::optional<QDateTime> from, std::optional<QDateTime> to, std::vector<qint64> productIds,
        std::optional<StockMovementType> type) const;

    // The ledger's statement for the filters, in the order above; apart so
    // that the benchmarks can run the very same text raw.
    struct LedgerQuery {
        QString sql;
        SqlParams params;
    };
    // With `limit`, only that many of the newest rows.
    static LedgerQuery ledgerQuery(const KardexFilters& filters, std::optional<int> limit = std::nullopt);
    // The ledger on a connection of the caller's choosing (the worker's). Each
    // product's and user's name is read once and shared by its rows, so the
    // whole ledger of a long-lived shop stays small in memory.
    static std::vector<StockMovementModel> movementsOn(SqliteConnection& connection, const KardexFilters& filters,
                                                       std::optional<int> limit = std::nullopt);
};
