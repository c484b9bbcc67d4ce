#include "infrastructure/domain/repositories/register/closure_summary_reader.h"

#include "core/format/money.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/cash_movement_dao.h"
#include "infrastructure/database/daos/payment_dao.h"
#include "infrastructure/database/daos/payment_method_dao.h"
#include "infrastructure/database/id_list_query.h"

#include <unordered_map>

namespace {

// Adds every payment of the closure's sales, any status, to its method's sum:
// the rows of the payments' full read (`PaymentDao::getPaymentsByClosure`) in
// its order, so the sums add alike, but only the two values, without a model
// (and its local date-time) per payment. The summary follows every sale.
void addPaymentsByMethod(SqliteConnection& connection, qint64 closureId, std::unordered_map<qint64, double>& sums) {
    std::vector<qint64> invoiceIds;
    connection.query(QStringLiteral("SELECT id FROM invoices WHERE fiscal_close_id = ?"), {closureId},
                     [&](const ResultRow& row) { invoiceIds.push_back(row.statement().intAt(0)); });
    if (invoiceIds.empty()) return;
    connection.query(QStringLiteral("SELECT method_id, amount FROM payments WHERE invoice_id IN ") + idListSql(),
                     {idListParam(invoiceIds)},
                     [&](const ResultRow& row) { sums[row.statement().intAt(0)] += row.statement().realAt(1); });
}

}  // namespace

ClosureSummary ClosureSummaryReader::read(const std::optional<FiscalClosureModel>& openClosure) {
    ClosureSummary summary;
    if (!openClosure) return summary;
    const qint64 closureId = openClosure->id;

    const std::vector<PaymentMethodModel> methods = _database.paymentMethodDao().getAllMethods();
    std::unordered_map<qint64, double> salesById;
    addPaymentsByMethod(_database.connection(), closureId, salesById);
    std::unordered_map<qint64, double> totalsById = salesById;
    // The stored sign decides: withdrawals are negative.
    for (const CashMovement& movement : _database.cashMovementDao().getByClosure(closureId))
        if (movement.methodId) totalsById[*movement.methodId] += movement.amount;

    const auto amountOf = [](const std::unordered_map<qint64, double>& sums, qint64 id) {
        const auto found = sums.find(id);
        return Money::roundToCents(found == sums.end() ? 0.0 : found->second);
    };
    const QString cash = QStringLiteral("Efectivo");
    for (const PaymentMethodModel& method : methods) {
        const double sales = amountOf(salesById, method.id);
        if (Money::toCents(sales) > 0) summary.salesTotals.set(method.name, sales);
        const double total = amountOf(totalsById, method.id);
        if (!Money::isZero(total) || method.name == cash) summary.totals.set(method.name, total);
    }
    summary.totalGeneral = Money::roundToCents(summary.totals.sum());
    summary.closure =
        openClosure->copyWith(summary.salesTotals.value(cash), summary.salesTotals.value(QStringLiteral("Tarjeta")));
    return summary;
}
