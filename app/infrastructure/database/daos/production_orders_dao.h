#pragma once
// Production orders with their lines, their review and the latest ones.

#include "domain/production/production_order_with_items.h"
#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/production/production_order_items_row.h"
#include "infrastructure/database/tables/production/production_orders_row.h"

#include <optional>
#include <vector>

class SqliteConnection;

class ProductionOrdersDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // The order and its lines (whose orderId is replaced by the new id) are
    // stored together or not at all.
    qint64 createOrder(const std::vector<ProductionOrderItemsCompanion>& items, const ProductionOrdersCompanion& order);
    // Rewrites the order's present columns and replaces all of its lines, in one transaction.
    void updateOrder(const std::vector<ProductionOrderItemsCompanion>& items, const ProductionOrdersCompanion& order,
                     qint64 orderId);
    // Writes all five review columns; an absent value as NULL.
    int closeOrder(qint64 orderId, double preparedKg, const QString& result, std::optional<double> leftoverKg,
                   std::optional<double> shortageKg, const std::optional<QString>& notes);
    // The newest `limit` orders, newest first, each with its lines.
    std::vector<ProductionOrderWithItems> getRecentOrders(qint64 limit);
    // The same on a connection of the caller's choosing (the worker's).
    static std::vector<ProductionOrderWithItems> recentOrdersOn(SqliteConnection& connection, qint64 limit);

private:
    void _insertItems(const std::vector<ProductionOrderItemsCompanion>& items, qint64 orderId);
};
