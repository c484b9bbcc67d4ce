#pragma once
// The stock report's table: product, category, stock, cost, value and a
// state pill. At least as wide as the panel, it scrolls sideways when wider
// and follows a drag of the mouse or a finger; it is as tall as its rows.

#include "domain/models/inventory_stock_item_model.h"

#include <QTableWidget>
#include <vector>

class StockTable : public QTableWidget {
    Q_OBJECT
public:
    explicit StockTable(const std::vector<InventoryStockItemModel>& items, QWidget* parent = nullptr);
};
