#include "infrastructure/database/daos/stock_movements_dao.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/optional_text.h"
#include "infrastructure/database/id_list_query.h"

qint64 StockMovementsDao::insertMovement(const StockMovementsCompanion& values) const {
    return database().stockMovements().insert(values);
}

std::unique_ptr<WatchedQuery<std::vector<StockMovementModel>>> StockMovementsDao::watchMovements(
    std::optional<QDateTime> from, std::optional<QDateTime> to, std::vector<qint64> productIds,
    std::optional<StockMovementType> type) const {
    const StockMovementsTable m = database().stockMovements().createAlias(QStringLiteral("m"));
    QString sql = QStringLiteral("SELECT ") + m.selectColumns() +
                  QStringLiteral(
                      ", p.name AS product_name, u.username AS user_name FROM stock_movements m "
                      "INNER JOIN products p ON p.id = m.product_id "
                      "LEFT OUTER JOIN users u ON u.id = m.user_id");
    QStringList conditions;
    SqlParams params;
    if (from && to) {
        conditions << QStringLiteral("m.created_at BETWEEN ? AND ?");
        params.push_back(*from);
        params.push_back(*to);
    }
    if (!productIds.empty()) {
        conditions << QStringLiteral("m.product_id IN ") + idListSql();
        params.push_back(idListParam(productIds));
    }
    if (type) {
        conditions << QStringLiteral("m.type = ?");
        params.push_back(type->dbValue());
    }
    if (!conditions.isEmpty()) sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Movements of one second: the later row first.
    sql += QStringLiteral(" ORDER BY m.created_at DESC, m.id DESC");

    SqliteConnection& connection = database().connection();
    auto run = [&connection, sql, params] {
        std::vector<StockMovementModel> lines;
        connection.query(sql, params, [&](const ResultRow& row) {
            const StockMovement r = StockMovementsTable::read(row, QStringLiteral("m"));
            lines.push_back({r.id, r.productId, StockMovementTypeX::fromDbValue(r.type), r.quantity, r.previousStock,
                             r.newStock, r.userId, r.note, r.createdAt,
                             optionalText(row, QStringLiteral("product_name")),
                             optionalText(row, QStringLiteral("user_name"))});
        });
        return lines;
    };
    return std::make_unique<WatchedQuery<std::vector<StockMovementModel>>>(
        connection.bus(),
        TableSet{QStringLiteral("stock_movements"), QStringLiteral("products"), QStringLiteral("users")},
        std::move(run));
}
