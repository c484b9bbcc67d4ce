/*
 * Stores the payments of sales and reads them back by invoice, by closure or by work shift. A
 * payment row is tied to its invoice only, so the last two reads first collect the ids of the
 * invoices concerned and then fetch the payments of them all. Another read joins each payment with
 * its method, and a watched query follows the change last given.
 */
#include "infrastructure/database/daos/payment_dao.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/id_list_query.h"

namespace {

PaymentModel toModel(const Payment& p) {
    // Filled by position, so the order must match the member order of PaymentModel.
    return {p.id, p.invoiceId, p.methodId, p.amount, p.receivedAmount, p.changeGiven, p.date, p.note};
}

std::vector<PaymentModel> toModels(const std::vector<Payment>& rows) {
    std::vector<PaymentModel> models;
    models.reserve(rows.size());
    for (const Payment& row : rows) models.push_back(toModel(row));
    return models;
}

}  // namespace

qint64 PaymentDao::insertPayment(const PaymentModel& payment) const {
    PaymentsCompanion values;
    values.invoiceId = payment.invoiceId;
    values.methodId = payment.methodId;
    values.amount = payment.amount;
    // A payment of 12.50 with neither field given is stored as received 12.50 and change 0, so
    // later reads find numbers in both columns.
    values.receivedAmount = payment.receivedAmount.value_or(payment.amount);
    values.changeGiven = payment.changeGiven.value_or(0.0);
    values.date = payment.date;
    values.note = payment.note;
    return database().payments().insert(values);
}

std::vector<PaymentModel> PaymentDao::getPaymentsByInvoice(qint64 invoiceId) const {
    return toModels(database().payments().select(QStringLiteral("WHERE invoice_id = ?"), {invoiceId}));
}

void PaymentDao::deletePaymentsByInvoice(qint64 invoiceId) const {
    database().payments().deleteWhere(QStringLiteral("invoice_id = ?"), {invoiceId});
}

// A column name cannot be bound as a parameter, so it is put into the SQL text. The callers in
// this class pass fixed names; a value from outside does not belong here.
std::vector<PaymentModel> PaymentDao::_paymentsOfInvoicesWhere(const QString& column, qint64 id) const {
    std::vector<qint64> invoiceIds;
    database().connection().query(QStringLiteral("SELECT id FROM invoices WHERE %1 = ?").arg(column), {id},
                                  [&](const ResultRow& row) { invoiceIds.push_back(row.statement().intAt(0)); });
    // No invoices means no payments, and the second query is spared.
    if (invoiceIds.empty()) return {};
    return toModels(
        database().payments().select(QStringLiteral("WHERE invoice_id IN ") + idListSql(), {idListParam(invoiceIds)}));
}

std::vector<PaymentModel> PaymentDao::getPaymentsByClosure(qint64 closureId) const {
    return _paymentsOfInvoicesWhere(QStringLiteral("fiscal_close_id"), closureId);
}

std::vector<PaymentModel> PaymentDao::getPaymentsByWorkShift(qint64 workShiftId) const {
    return _paymentsOfInvoicesWhere(QStringLiteral("work_shift_id"), workShiftId);
}

std::vector<PaymentWithMethod> PaymentDao::getPaymentsWithMethodsByInvoice(qint64 invoiceId) const {
    const PaymentsTable p = database().payments().createAlias(QStringLiteral("p"));
    const PaymentMethodsTable m = database().paymentMethods().createAlias(QStringLiteral("m"));
    // Both tables' columns go into one row, so each is read back below under its own alias; this
    // keeps columns of the same name, such as id, apart.
    const QString sql = QStringLiteral("SELECT ") + p.selectColumns() + QStringLiteral(", ") + m.selectColumns() +
                        QStringLiteral(
                            " FROM payments p INNER JOIN payment_methods m ON m.id = p.method_id "
                            "WHERE p.invoice_id = ?");
    std::vector<PaymentWithMethod> result;
    database().connection().query(sql, {invoiceId}, [&](const ResultRow& row) {
        result.push_back(
            {PaymentsTable::read(row, QStringLiteral("p")), PaymentMethodsTable::read(row, QStringLiteral("m"))});
    });
    return result;
}

std::unique_ptr<WatchedQuery<std::optional<double>>> PaymentDao::watchLastChangeGiven(const QDateTime& since) const {
    // Runs again when payments change, through the captured `this`, so the DAO must outlive the
    // returned object.
    return std::make_unique<WatchedQuery<std::optional<double>>>(
        database().connection().bus(), TableSet{QStringLiteral("payments")}, [this, since]() -> std::optional<double> {
            // The newest is decided by id, not by date; the date only filters, and a payment dated
            // exactly `since` does not count.
            const SqlValue change = database().connection().queryValue(
                QStringLiteral("SELECT change_given FROM payments WHERE date > ? ORDER BY id DESC LIMIT 1"), {since});
            if (const double* real = std::get_if<double>(&change.storage())) return *real;
            // SQLite can hand back a whole number as an integer, so a stored 5 is accepted as well
            // and becomes 5.0.
            if (const qint64* whole = std::get_if<qint64>(&change.storage())) return double(*whole);
            // Reached when there is no such payment or its change is NULL; a change of 0 is
            // returned as 0, not as none.
            return std::nullopt;
        });
}
