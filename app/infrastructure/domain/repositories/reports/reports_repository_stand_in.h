#pragma once
// Stands in for the reports repository until the reports subsystem brings
// it: the one call the low-stock count needs, forwarded to the reports data
// access object.

#include "domain/models/inventory_stock_item_model.h"
#include "infrastructure/database/daos/reports_dao.h"

#include <optional>
#include <vector>

class ReportsRepositoryStandIn {
public:
    explicit ReportsRepositoryStandIn(ReportsDao& dao) : _dao(dao) {}
    virtual ~ReportsRepositoryStandIn() = default;

    virtual std::vector<InventoryStockItemModel> getCurrentStockReport(
        bool lowStockOnly, qint64 threshold, std::optional<qint64> categoryId = std::nullopt) {
        return _dao.getCurrentStockReport(categoryId, lowStockOnly, threshold);
    }

private:
    ReportsDao& _dao;
};
