#pragma once
// The report figures, read on the worker connection so that no range, however
// long, holds up the window. Each call hands its arguments to the report
// query of the same name and answers its rows or its error; nothing is
// cached. Virtual for the tests that count or delay queries.

#include "domain/models/inventory_stock_item_model.h"
#include "domain/models/product_sale_detail_model.h"
#include "domain/models/profit_report_item_model.h"
#include "domain/models/report_stats_model.h"
#include "domain/models/top_selling_product_model.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <optional>
#include <vector>

class DatabaseWorker;

class ReportsRepository {
public:
    explicit ReportsRepository(DatabaseWorker& worker) : _worker(worker) {}
    virtual ~ReportsRepository() = default;

    virtual QCoro::Task<std::vector<TopSellingProductModel>> getTopSellingProducts(QDateTime start, QDateTime end);
    // No ids: an empty list without a query.
    virtual QCoro::Task<std::vector<ProductSaleDetailModel>> getProductSalesDetail(std::vector<qint64> productIds,
                                                                                   QDateTime start, QDateTime end);
    virtual QCoro::Task<std::vector<ProfitReportItemModel>> getProfitReport(QDateTime start, QDateTime end);
    virtual QCoro::Task<std::vector<InventoryStockItemModel>> getCurrentStockReport(
        bool lowStockOnly, qint64 threshold, std::optional<qint64> categoryId = std::nullopt);
    virtual QCoro::Task<ReportStatsModel> getCustomReportData(QDateTime start, QDateTime end);

private:
    DatabaseWorker& _worker;
};
