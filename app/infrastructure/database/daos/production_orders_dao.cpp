/*
 * Stores production orders together with their lines and reads them back as combined models.
 * Creating and updating run in a transaction and share _insertItems, which ties each line to its
 * order. Reading takes two steps, first the orders and then the lines of those orders, which are
 * joined in memory. Closing an order touches the order row alone.
 */
#include "infrastructure/database/daos/production_orders_dao.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/id_list_query.h"

#include <QHash>

namespace {

// The fields are filled by position, so this list must follow the order in which ProductionOrder
// declares them.
ProductionOrder orderOf(const ProductionOrderRow& row) {
    return {row.id,         row.createdAt, row.massTypeId, row.calibrationVersion, row.calculatedKg, row.recommendedKg,
            row.preparedKg, row.result,    row.leftoverKg, row.shortageKg,         row.notes,        row.createdBy};
}

ProductionOrderItem orderItemOf(const ProductionOrderItemRow& row) {
    return {
        row.id, row.orderId, row.productId, row.quantity, row.unit, row.coefficientUsedKg, row.subProductBreakdownJson};
}

}  // namespace

qint64 ProductionOrdersDao::createOrder(const std::vector<ProductionOrderItemsCompanion>& items,
                                        const ProductionOrdersCompanion& order) {
    return database().connection().transaction([&] {
        // The order goes in first because its lines need the id that this insert returns.
        const qint64 orderId = database().productionOrders().insert(order);
        _insertItems(items, orderId);
        return orderId;
    });
}

void ProductionOrdersDao::updateOrder(const std::vector<ProductionOrderItemsCompanion>& items,
                                      const ProductionOrdersCompanion& order, qint64 orderId) {
    database().connection().transaction([&] {
        database().productionOrders().update(order, QStringLiteral("\"id\" = ?"), {orderId});
        // The old lines must go before the new ones are inserted, since the condition matches by
        // order id and would delete both.
        database().productionOrderItems().deleteWhere(QStringLiteral("\"order_id\" = ?"), {orderId});
        _insertItems(items, orderId);
    });
}

// Lines are left as they are. The result is 0 when no order has the id.
int ProductionOrdersDao::closeOrder(qint64 orderId, double preparedKg, const QString& result,
                                    std::optional<double> leftoverKg, std::optional<double> shortageKg,
                                    const std::optional<QString>& notes) {
    ProductionOrdersCompanion review;
    review.preparedKg = preparedKg;
    review.result = result;
    review.leftoverKg = leftoverKg;
    review.shortageKg = shortageKg;
    review.notes = notes;
    return database().productionOrders().update(review, QStringLiteral("\"id\" = ?"), {orderId});
}

std::vector<ProductionOrderWithItems> ProductionOrdersDao::getRecentOrders(qint64 limit) {
    return recentOrdersOn(database().connection(), limit);
}

// The limit has to count orders, not lines. With a limit of 2 and three lines in each order, a
// single joined query would stop after two lines of the newest order. SQLite treats a negative
// limit as no limit.
std::vector<ProductionOrderWithItems> ProductionOrdersDao::recentOrdersOn(SqliteConnection& connection, qint64 limit) {
    const std::vector<ProductionOrderRow> orders =
        ProductionOrdersTable(&connection).select(QStringLiteral("ORDER BY \"created_at\" DESC LIMIT ?"), {limit});
    if (orders.empty()) return {};

    std::vector<qint64> ids;
    ids.reserve(orders.size());
    for (const auto& order : orders) ids.push_back(order.id);

    // The history export asks for every order: the ids go in chunks below
    // SQLite's limit on bound parameters.
    QHash<qint64, std::vector<ProductionOrderItemRow>> linesByOrder;
    static const QString sql = QStringLiteral("SELECT * FROM \"production_order_items\" WHERE \"order_id\" IN ({ids})");
    queryByIdList(connection, sql, ids, [&](const ResultRow& row) {
        ProductionOrderItemRow line = ProductionOrderItemsTable::read(row);
        // Lines can arrive from several chunks and in mixed order, so they are grouped under their
        // order's id.
        linesByOrder[line.orderId].push_back(std::move(line));
    });

    std::vector<ProductionOrderWithItems> result;
    result.reserve(orders.size());
    // Walking the orders, not the hash, keeps the newest first. An order without lines takes an
    // empty vector from the hash and still appears in the result.
    for (const auto& order : orders) {
        std::vector<ProductionOrderItem> items;
        for (const ProductionOrderItemRow& line : linesByOrder.take(order.id)) items.push_back(orderItemOf(line));
        result.push_back({orderOf(order), std::move(items)});
    }
    return result;
}

void ProductionOrdersDao::_insertItems(const std::vector<ProductionOrderItemsCompanion>& items, qint64 orderId) {
    std::vector<ProductionOrderItemsCompanion> lines;
    lines.reserve(items.size());
    // Each line is copied by value, so the caller's items keep their own orderId.
    for (ProductionOrderItemsCompanion line : items) {
        line.orderId = orderId;
        lines.push_back(std::move(line));
    }
    database().productionOrderItems().insertAll(lines);
}
