#pragma once

#include <QString>
#include <optional>

struct InventoryStockItemModel {
    QString productName;
    std::optional<QString> categoryName;
    qint64 stock = 0;
    std::optional<double> cost;
    bool isLowStock = false;  // stock at or below the threshold of the query
};
