#pragma once
// A production order with its lines, as they are read together.

#include "infrastructure/database/tables/production/production_order_items_row.h"
#include "infrastructure/database/tables/production/production_orders_row.h"

#include <vector>

struct ProductionOrderWithItems {
    ProductionOrderRow order;
    std::vector<ProductionOrderItemRow> items;  // empty when it has none
};
