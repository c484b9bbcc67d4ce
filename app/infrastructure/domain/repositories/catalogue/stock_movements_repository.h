#pragma once
// The one way stock changes: the product's new stock and its ledger row,
// written together, and the ledger: watched on the main connection, or read
// on the worker connection for the report that lists all of it.

#include "core/state/watched_query.h"
#include "domain/enums/stock_movement_type.h"
#include "domain/models/kardex_filters.h"
#include "domain/models/stock_movement_model.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class AppDatabase;
class DatabaseWorker;
class TableChangeBus;
class ProductsDao;
class StockMovementsDao;

class StockMovementsRepository {
public:
    // Without a worker the ledger is read on the main connection.
    explicit StockMovementsRepository(AppDatabase& database, DatabaseWorker* worker = nullptr);

    // Moves the product's stock by `quantity` in the type's direction (no
    // lower bound) and records the row with the stock before and after. A
    // missing product writes nothing. Meant to run inside the caller's
    // transaction (sale, void), whose rollback then undoes both writes; called
    // alone it opens its own, so that the stock and its row never part.
    void applyMovement(qint64 productId, qint64 quantity, std::optional<qint64> referenceInvoiceId,
                       StockMovementType type, std::optional<qint64> userId,
                       const std::optional<QString>& note = std::nullopt);
    // Brings the product's stock to `stock` by one adjustment row (in or out)
    // for the difference, with the note "Ajuste manual de stock"; none when
    // the stock is already that.
    void adjustStockTo(qint64 productId, qint64 stock, std::optional<qint64> userId);
    // The same for a product just created, noted "Stock inicial": that row
    // alone does not keep the product from being deleted.
    void openStockAt(qint64 productId, qint64 stock, std::optional<qint64> userId);
    static constexpr const char* kManualAdjustmentNote = "Ajuste manual de stock";

    std::unique_ptr<WatchedQuery<std::vector<StockMovementModel>>> watchMovements(
        std::optional<QDateTime> from, std::optional<QDateTime> to, std::vector<qint64> productIds,
        std::optional<StockMovementType> type) const;

    // The ledger for the filters, newest first (only the `limit` newest rows
    // when given), read on the worker connection.
    QCoro::Task<std::vector<StockMovementModel>> readMovements(KardexFilters filters,
                                                               std::optional<int> limit = std::nullopt) const;
    // Every row for the filters at once, on the main connection (an export).
    std::vector<StockMovementModel> readAllMovements(const KardexFilters& filters) const;
    // Where the commits that change the ledger are announced.
    TableChangeBus& changes() const;

private:
    void adjustStock(qint64 productId, qint64 stock, std::optional<qint64> userId, const QString& note);

    AppDatabase& _database;
    DatabaseWorker* _worker;
    StockMovementsDao& _movements;
    ProductsDao& _products;
};
