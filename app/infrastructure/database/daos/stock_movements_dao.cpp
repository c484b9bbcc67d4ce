/*
 * Adds movements to the stock ledger and reads them back with product and user names. The filters
 * become one SQL text with its parameters in ledgerQuery, and movementsOn runs that text and turns
 * its rows into models. The watched query calls movementsOn again whenever it needs fresh data, so
 * a live view and a direct read give the same rows. Reading is tuned for long ledgers: types are
 * compared as bytes and names are shared between rows.
 */
#include "infrastructure/database/daos/stock_movements_dao.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/optional_text.h"
#include "infrastructure/database/id_list_query.h"

#include <QHash>
#include <array>
#include <cstring>

qint64 StockMovementsDao::insertMovement(const StockMovementsCompanion& values) const {
    return database().stockMovements().insert(values);
}

std::unique_ptr<WatchedQuery<std::vector<StockMovementModel>>> StockMovementsDao::watchMovements(
    std::optional<QDateTime> from, std::optional<QDateTime> to, std::vector<qint64> productIds,
    std::optional<StockMovementType> type) const {
    KardexFilters filters;
    filters.from = std::move(from);
    filters.to = std::move(to);
    filters.productIds = std::move(productIds);
    filters.type = type;
    SqliteConnection& connection = database().connection();
    // The filters are captured by copy because the query runs again after this call has returned;
    // the connection is captured by reference and must outlive the watched query.
    auto run = [&connection, filters] { return movementsOn(connection, filters); };
    return std::make_unique<WatchedQuery<std::vector<StockMovementModel>>>(
        connection.bus(),
        TableSet{QStringLiteral("stock_movements"), QStringLiteral("products"), QStringLiteral("users")},
        std::move(run));
}

StockMovementsDao::LedgerQuery StockMovementsDao::ledgerQuery(const KardexFilters& filters, std::optional<int> limit) {
    LedgerQuery query;
    // A movement without a matching user still appears, with a null username, while one without a
    // product row drops out through the inner join.
    query.sql = QStringLiteral(
        "SELECT m.id, m.product_id, m.type, m.quantity, m.previous_stock, m.new_stock, m.user_id, m.note, "
        "m.created_at, p.name, u.username FROM stock_movements m "
        "INNER JOIN products p ON p.id = m.product_id "
        "LEFT OUTER JOIN users u ON u.id = m.user_id");
    // Each condition pushes its parameters as it is added, so they stay in the order of the
    // question marks. A type filter with limit 50 gives "WHERE m.type = ?", then "LIMIT ?", with
    // the type first and 50 second.
    QStringList conditions;
    if (filters.from && filters.to) {
        conditions << QStringLiteral("m.created_at BETWEEN ? AND ?");
        query.params.push_back(*filters.from);
        query.params.push_back(*filters.to);
    }
    if (!filters.productIds.empty()) {
        // The whole list travels as one parameter, so the SQL text is the same for any number of
        // ids.
        conditions << QStringLiteral("m.product_id IN ") + idListSql();
        query.params.push_back(idListParam(filters.productIds));
    }
    if (filters.type) {
        conditions << QStringLiteral("m.type = ?");
        query.params.push_back(filters.type->dbValue());
    }
    if (!conditions.isEmpty()) query.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    query.sql += QStringLiteral(" ORDER BY m.created_at DESC, m.id DESC");
    if (limit) {
        query.sql += QStringLiteral(" LIMIT ?");
        query.params.push_back(qint64(*limit));
    }
    return query;
}

namespace {

// The stored type without making a text of it for every row.
StockMovementType typeOf(const Statement& s, int column) {
    // The text is fetched before its size, so that the byte count is that of the UTF-8 form. The
    // pointer belongs to SQLite and holds only for the current row.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(s.handle(), column));
    const int size = sqlite3_column_bytes(s.handle(), column);
    // Built once, on the first call. Position i here must stand for the same type as
    // StockMovementType::values[i], since the loop below returns by index.
    static const std::array<QByteArray, 5> stored = [] {
        std::array<QByteArray, 5> texts;
        for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = StockMovementType::values[i].dbValue().toUtf8();
        return texts;
    }();
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (stored[i].size() == size && std::memcmp(stored[i].constData(), bytes, std::size_t(size)) == 0)
            return StockMovementType::values[i];
    // A text that matches none of the five goes through the ordinary conversion, which decides the
    // result.
    return StockMovementTypeX::fromDbValue(QString::fromUtf8(bytes, size));
}

// One shared text per id.
const QString& named(QHash<qint64, QString>& names, qint64 id, const Statement& s, int column) {
    // The reference points into the hash and a later insert may move it, so callers copy the text
    // at once.
    auto found = names.find(id);
    if (found == names.end()) found = names.insert(id, s.textAt(column));
    return *found;
}

}  // namespace

std::vector<StockMovementModel> StockMovementsDao::movementsOn(SqliteConnection& connection,
                                                               const KardexFilters& filters, std::optional<int> limit) {
    const LedgerQuery query = ledgerQuery(filters, limit);
    QHash<qint64, QString> products;
    QHash<qint64, QString> users;
    std::vector<StockMovementModel> lines;
    connection.query(query.sql, query.params, [&](const ResultRow& row) {
        const Statement& s = row.statement();
        StockMovementModel line;
        line.id = s.intAt(0);
        line.productId = s.intAt(1);
        line.type = typeOf(s, 2);
        line.quantity = s.intAt(3);
        line.previousStock = s.intAt(4);
        line.newStock = s.intAt(5);
        if (!s.isNull(6)) line.userId = s.intAt(6);
        if (!s.isNull(7)) line.note = s.textAt(7);
        line.createdAt = QDateTime::fromSecsSinceEpoch(s.intAt(8));
        line.productName = named(products, line.productId, s, 9);
        // A username is present only when the join matched, which needs a non-null user_id, so
        // userId is already set here.
        if (!s.isNull(10)) line.userName = named(users, *line.userId, s, 10);
        lines.push_back(std::move(line));
    });
    return lines;
}
