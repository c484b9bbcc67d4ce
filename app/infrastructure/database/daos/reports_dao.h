#pragma once
// The figures of the reports, read only. Voided sales count nowhere; date
// ranges include both ends.

#include "domain/models/inventory_stock_item_model.h"
#include "domain/models/product_sale_detail_model.h"
#include "domain/models/profit_report_item_model.h"
#include "domain/models/report_stats_model.h"
#include "domain/models/top_selling_product_model.h"
#include "infrastructure/database/daos/dao_base.h"

#include <QDateTime>
#include <optional>
#include <vector>

class SqliteConnection;

// Each query also runs on a connection of the caller's choosing, so that the
// reports can be read on the worker connection.
class ReportsDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    static std::vector<TopSellingProductModel> topSellingProductsOn(SqliteConnection& connection, const QDateTime& from,
                                                                    const QDateTime& to);
    static std::vector<ProductSaleDetailModel> productSalesDetailOn(SqliteConnection& connection,
                                                                    const std::vector<qint64>& productIds,
                                                                    const QDateTime& from, const QDateTime& to);
    static std::vector<InventoryStockItemModel> currentStockReportOn(SqliteConnection& connection,
                                                                     std::optional<qint64> categoryId,
                                                                     bool lowStockOnly, qint64 threshold);
    static std::vector<ProfitReportItemModel> profitReportOn(SqliteConnection& connection, const QDateTime& from,
                                                             const QDateTime& to);
    static ReportStatsModel customReportStatsOn(SqliteConnection& connection, const QDateTime& from,
                                                const QDateTime& to);

    // The ten products with the most units sold.
    std::vector<TopSellingProductModel> getTopSellingProducts(const QDateTime& from, const QDateTime& to) const;
    // Newest sale first; any number of products.
    std::vector<ProductSaleDetailModel> getProductSalesDetail(const std::vector<qint64>& productIds,
                                                              const QDateTime& from, const QDateTime& to) const;
    // By name, inactive products included; every row is flagged against the threshold.
    std::vector<InventoryStockItemModel> getCurrentStockReport(std::optional<qint64> categoryId, bool lowStockOnly,
                                                               qint64 threshold) const;
    // Highest revenue first; cost at the product's current cost.
    std::vector<ProfitReportItemModel> getProfitReport(const QDateTime& from, const QDateTime& to) const;
    ReportStatsModel getCustomReportStats(const QDateTime& from, const QDateTime& to) const;
};
