/*
 * Runs the report statements and turns their rows into models. The functions ending in On do the
 * work on whatever connection they are given, and the getters call them with the DAO's own.
 * Columns are read by position, so a change to a SELECT list in ReportSql must be matched by the
 * indexes used here. Rows keep the order that the SQL gives them.
 */
#include "infrastructure/database/daos/reports_dao.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/optional_text.h"
#include "infrastructure/database/daos/report_sql.h"
#include "infrastructure/database/id_list_query.h"

#include <QDateTime>

std::vector<TopSellingProductModel> ReportsDao::topSellingProductsOn(SqliteConnection& connection,
                                                                     const QDateTime& from, const QDateTime& to) {
    std::vector<TopSellingProductModel> rows;
    connection.query(ReportSql::topSellingProducts(), {from, to}, [&](const ResultRow& row) {
        const Statement& s = row.statement();
        // Column 0, the product id, is there for the grouping and is not passed on.
        rows.push_back({s.textAt(1), s.intAt(2), s.realAt(3)});
    });
    return rows;
}

std::vector<ProductSaleDetailModel> ReportsDao::productSalesDetailOn(SqliteConnection& connection,
                                                                     const std::vector<qint64>& productIds,
                                                                     const QDateTime& from, const QDateTime& to) {
    // No ids means no products, not all of them, so the result is empty and no query is run.
    if (productIds.empty()) return {};
    std::vector<ProductSaleDetailModel> rows;
    // The whole id list is bound as one value and must come first, ahead of the two dates.
    connection.query(ReportSql::productSalesDetail(), {idListParam(productIds), from, to}, [&](const ResultRow& row) {
        const Statement& s = row.statement();
        // The invoice date is stored as seconds since the epoch and becomes a QDateTime in local
        // time.
        rows.push_back(
            {QDateTime::fromSecsSinceEpoch(s.intAt(0)), s.intAt(1), s.textAt(2), s.intAt(3), s.realAt(4), s.realAt(5)});
    });
    return rows;
}

std::vector<InventoryStockItemModel> ReportsDao::currentStockReportOn(SqliteConnection& connection,
                                                                      std::optional<qint64> categoryId,
                                                                      bool lowStockOnly, qint64 threshold) {
    // Values are added under the same conditions, and in the same order, as currentStock adds its
    // placeholders. Category 4 with a threshold of 10 binds 4 and then 10, while low stock alone
    // binds just 10.
    SqlParams params;
    if (categoryId) params.push_back(*categoryId);
    if (lowStockOnly) params.push_back(threshold);
    std::vector<InventoryStockItemModel> rows;
    connection.query(ReportSql::currentStock(categoryId.has_value(), lowStockOnly), params, [&](const ResultRow& row) {
        const Statement& s = row.statement();
        const qint64 stock = s.intAt(2);
        // A NULL cost stays absent, so a product whose cost is unknown can be told from one that
        // costs 0.
        std::optional<double> cost;
        if (!s.isNull(3)) cost = s.realAt(3);
        // The last field marks low stock even when the list is not filtered by it. With a
        // threshold of 10, a stock of 10 is low and 11 is not.
        rows.push_back({s.textAt(0), optionalText(s, 1), stock, cost, stock <= threshold});
    });
    return rows;
}

std::vector<ProfitReportItemModel> ReportsDao::profitReportOn(SqliteConnection& connection, const QDateTime& from,
                                                              const QDateTime& to) {
    std::vector<ProfitReportItemModel> rows;
    connection.query(ReportSql::profit(), {from, to}, [&](const ResultRow& row) {
        const Statement& s = row.statement();
        const qint64 quantity = s.intAt(3);
        // The last value is the total cost, which is the unit cost times the units sold. A unit
        // cost of 2.5 and 4 units give 10. A product with no cost counts as 0 here, so its whole
        // revenue looks like profit.
        rows.push_back({s.textAt(1), quantity, s.realAt(4), s.realAt(2) * double(quantity)});
    });
    return rows;
}

// Four separate queries fill one model. Three of them return a single row and so set their fields
// even when nothing matches, whereas the payment query returns one row for each method name and
// may leave its list empty.
ReportStatsModel ReportsDao::customReportStatsOn(SqliteConnection& db, const QDateTime& from, const QDateTime& to) {
    ReportStatsModel stats;
    db.query(ReportSql::salesTotals(), {from, to}, [&](const ResultRow& row) {
        stats.totalSales = row.statement().realAt(0);
        stats.invoiceCount = row.statement().intAt(1);
    });
    db.query(ReportSql::paymentMethodTotals(), {from, to}, [&](const ResultRow& row) {
        // These sums come from payments and totalSales from invoice totals, so the two are
        // computed independently.
        stats.paymentMethodTotals.emplace_back(row.statement().textAt(0), row.statement().realAt(1));
    });
    db.query(ReportSql::closingDifferences(), {from, to}, [&](const ResultRow& row) {
        stats.totalOverage = row.statement().realAt(0);
        stats.totalShortage = row.statement().realAt(1);
    });
    db.query(ReportSql::withdrawals(), {from, to}, [&](const ResultRow& row) {
        stats.withdrawalsCount = row.statement().intAt(0);
        stats.totalWithdrawals = row.statement().realAt(1);
    });
    return stats;
}

std::vector<TopSellingProductModel> ReportsDao::getTopSellingProducts(const QDateTime& from,
                                                                      const QDateTime& to) const {
    return topSellingProductsOn(database().connection(), from, to);
}

std::vector<ProductSaleDetailModel> ReportsDao::getProductSalesDetail(const std::vector<qint64>& productIds,
                                                                      const QDateTime& from,
                                                                      const QDateTime& to) const {
    return productSalesDetailOn(database().connection(), productIds, from, to);
}

// The threshold matters even when lowStockOnly is false, because it still sets the low stock mark
// on each row.
std::vector<InventoryStockItemModel> ReportsDao::getCurrentStockReport(std::optional<qint64> categoryId,
                                                                       bool lowStockOnly, qint64 threshold) const {
    return currentStockReportOn(database().connection(), categoryId, lowStockOnly, threshold);
}

std::vector<ProfitReportItemModel> ReportsDao::getProfitReport(const QDateTime& from, const QDateTime& to) const {
    return profitReportOn(database().connection(), from, to);
}

// Sales and payments are picked by invoice date, but closing differences and withdrawals by their
// own creation time.
ReportStatsModel ReportsDao::getCustomReportStats(const QDateTime& from, const QDateTime& to) const {
    return customReportStatsOn(database().connection(), from, to);
}
