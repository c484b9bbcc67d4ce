/*
 * Runs each report query as a job on the database worker and hands its result back through a
 * coroutine. The jobs receive the worker's connection as an argument and call static query
 * functions on it, so they touch no repository state and no other connection.
 */
#include "infrastructure/domain/repositories/reports/reports_repository.h"

#include "infrastructure/database/daos/reports_dao.h"
#include "infrastructure/database/worker/database_worker.h"

QCoro::Task<std::vector<TopSellingProductModel>> ReportsRepository::getTopSellingProducts(QDateTime start,
                                                                                          QDateTime end) {
    // Dates are captured by value: the job must not depend on variables of the calling coroutine.
    auto read = _worker.run([start, end](SqliteConnection& connection) {
        return ReportsDao::topSellingProductsOn(connection, start, end);
    });
    co_return co_await std::move(read);
}

QCoro::Task<std::vector<ProductSaleDetailModel>> ReportsRepository::getProductSalesDetail(
    std::vector<qint64> productIds, QDateTime start, QDateTime end) {
    if (productIds.empty()) co_return {};
    // The id list is moved into the job, which then owns it; productIds is not to be used after
    // this line.
    auto read = _worker.run([productIds = std::move(productIds), start, end](SqliteConnection& connection) {
        return ReportsDao::productSalesDetailOn(connection, productIds, start, end);
    });
    co_return co_await std::move(read);
}

QCoro::Task<std::vector<ProfitReportItemModel>> ReportsRepository::getProfitReport(QDateTime start, QDateTime end) {
    auto read = _worker.run(
        [start, end](SqliteConnection& connection) { return ReportsDao::profitReportOn(connection, start, end); });
    co_return co_await std::move(read);
}

QCoro::Task<std::vector<InventoryStockItemModel>> ReportsRepository::getCurrentStockReport(
    bool lowStockOnly, qint64 threshold, std::optional<qint64> categoryId) {
    auto read = _worker.run([lowStockOnly, threshold, categoryId](SqliteConnection& connection) {
        // The query takes the category first, unlike this method, which has it last so that it can
        // default to none.
        return ReportsDao::currentStockReportOn(connection, categoryId, lowStockOnly, threshold);
    });
    co_return co_await std::move(read);
}

QCoro::Task<ReportStatsModel> ReportsRepository::getCustomReportData(QDateTime start, QDateTime end) {
    auto read = _worker.run(
        [start, end](SqliteConnection& connection) { return ReportsDao::customReportStatsOn(connection, start, end); });
    co_return co_await std::move(read);
}
