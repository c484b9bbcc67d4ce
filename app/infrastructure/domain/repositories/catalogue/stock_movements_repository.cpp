/*
 * Changes a product's stock together with its ledger row, and reads that ledger back. Both kinds
 * of adjustment turn a target stock into a signed difference and end in applyMovement, the one
 * place here that writes. Writes use the main connection; readMovements goes to the worker when
 * there is one.
 */
#include "infrastructure/domain/repositories/catalogue/stock_movements_repository.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/products_dao.h"
#include "infrastructure/database/daos/stock_movements_dao.h"
#include "infrastructure/database/sqlite/sqlite_connection.h"
#include "infrastructure/database/worker/database_worker.h"

// Both DAOs are borrowed from the database, which must therefore outlive this object, as must the
// worker.
StockMovementsRepository::StockMovementsRepository(AppDatabase& database, DatabaseWorker* worker)
    : _database(database),
      _worker(worker),
      _movements(database.stockMovementsDao()),
      _products(database.productsDao()) {}

void StockMovementsRepository::applyMovement(qint64 productId, qint64 quantity,
                                             std::optional<qint64> referenceInvoiceId, StockMovementType type,
                                             std::optional<qint64> userId, const std::optional<QString>& note) {
    const auto apply = [&] {
        const std::optional<qint64> stockBefore = _products.getStock(productId);
        // Leaves before either write, so no ledger row is made for a product without a stock to
        // read.
        if (!stockBefore) return;
        const qint64 previousStock = *stockBefore;
        // The quantity is expected to be positive, since the type alone gives the sign: 5 out of a
        // stock of 3 stores -2.
        const qint64 newStock = type.increasesStock() ? previousStock + quantity : previousStock - quantity;

        // Only the id and the stock are set, so the update carries no other column of the product.
        ProductsCompanion stock;
        stock.id = productId;
        stock.stock = newStock;
        _products.updateProduct(stock);

        StockMovementsCompanion row =
            StockMovementsCompanion::insert(productId, type.dbValue(), quantity, previousStock, newStock);
        row.referenceInvoiceId = referenceInvoiceId;
        row.userId = userId;
        row.note = note;
        _movements.insertMovement(row);
    };
    // Inside the caller's transaction (a sale, a void) the two writes stand
    // or fall with it: a savepoint of their own per line was a third of a
    // 100-line sale's extra cost over its plain statements.
    SqliteConnection& connection = _database.connection();
    if (connection.inTransaction())
        apply();
    else
        connection.transaction(apply);
}

void StockMovementsRepository::adjustStockTo(qint64 productId, qint64 stock, std::optional<qint64> userId) {
    adjustStock(productId, stock, userId, QString::fromUtf8(kManualAdjustmentNote));
}

void StockMovementsRepository::openStockAt(qint64 productId, qint64 stock, std::optional<qint64> userId) {
    // The note's text is shared with ProductsDao, so both sides must keep using this one constant.
    adjustStock(productId, stock, userId, QString::fromUtf8(ProductsDao::kOpeningStockNote));
}

void StockMovementsRepository::adjustStock(qint64 productId, qint64 stock, std::optional<qint64> userId,
                                           const QString& note) {
    // Reading the stock and writing the difference share one transaction, which applyMovement
    // finds open and joins instead of starting its own.
    _database.connection().transaction([&] {
        const std::optional<qint64> current = _products.getStock(productId);
        if (!current || *current == stock) return;
        const qint64 difference = stock - *current;
        // The movement takes a size without sign. Going from 12 to 9 gives a difference of -3,
        // recorded as 3 with adjustmentOut, and applyMovement arrives at 12 - 3 = 9.
        applyMovement(productId, difference > 0 ? difference : -difference, std::nullopt,
                      difference > 0 ? StockMovementType::adjustmentIn : StockMovementType::adjustmentOut, userId,
                      note);
    });
}

std::unique_ptr<WatchedQuery<std::vector<StockMovementModel>>> StockMovementsRepository::watchMovements(
    std::optional<QDateTime> from, std::optional<QDateTime> to, std::vector<qint64> productIds,
    std::optional<StockMovementType> type) const {
    return _movements.watchMovements(std::move(from), std::move(to), std::move(productIds), type);
}

// The filters are taken by value because a coroutine may outlive the caller's arguments.
QCoro::Task<std::vector<StockMovementModel>> StockMovementsRepository::readMovements(KardexFilters filters,
                                                                                     std::optional<int> limit) const {
    if (!_worker) co_return StockMovementsDao::movementsOn(_database.connection(), filters, limit);
    // The job captures its own filters and limit and must query only the connection it is given,
    // not the main one.
    auto read = _worker->run([filters = std::move(filters), limit](SqliteConnection& connection) {
        return StockMovementsDao::movementsOn(connection, filters, limit);
    });
    co_return co_await std::move(read);
}

std::vector<StockMovementModel> StockMovementsRepository::readAllMovements(const KardexFilters& filters) const {
    // Blocks the calling thread until the rows are read, with no limit on their number.
    return StockMovementsDao::movementsOn(_database.connection(), filters);
}

TableChangeBus& StockMovementsRepository::changes() const { return _database.connection().bus(); }
