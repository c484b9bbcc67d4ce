/*
 * Stores sales and reads them either as plain table rows or as models completed with the
 * customer's and the seller's names. The models with names come from one joined query, which the
 * lookup by id and the watched list share, each with its own condition. The remaining methods
 * change single columns, above all the mark that tells whether a sale has been uploaded, which is
 * set after an upload and cleared to send sales again.
 */
#include "infrastructure/database/daos/invoice_dao.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/daos/optional_text.h"
#include "infrastructure/database/id_list_query.h"

namespace {

// The tables the join in _selectFull reads. A table added to that join belongs here too, or
// changes to it would not refresh the watched list.
const TableSet kJoinedTables = {QStringLiteral("invoices"), QStringLiteral("users"), QStringLiteral("customers")};

}  // namespace

// The caller's `where` is appended to the SQL as it is, so it must use the aliases i, u and c and
// bring its values in `params`. The outer joins keep a sale whose user or customer row does not
// exist.
std::vector<InvoiceModel> InvoiceDao::_selectFull(const QString& where, const SqlParams& params) const {
    const InvoicesTable i = database().invoices().createAlias(QStringLiteral("i"));
    const QString sql = QStringLiteral("SELECT ") + i.selectColumns() +
                        QStringLiteral(
                            ", u.username, c.name FROM invoices i "
                            "LEFT OUTER JOIN users u ON u.id = i.user_id "
                            "LEFT OUTER JOIN customers c ON c.id = i.customer_id ") +
                        where;
    // The two names follow the invoice's own columns.
    const int userColumn = int(i.columns().size());
    // If the invoice had 14 columns, they would take positions 0 to 13, the user name 14 and the
    // customer name 15. The SELECT list must keep that order.
    const int customerColumn = userColumn + 1;
    std::vector<InvoiceModel> invoices;
    database().connection().query(sql, params, [&](const ResultRow& row) {
        const Invoice r = InvoicesTable::read(row, QStringLiteral("i"));
        InvoiceModel model = modelOf(r);
        // A missing name, whether from an absent row or a NULL column, gets a fixed label, so
        // these models always carry both names.
        model.customerName = optionalText(row.statement(), customerColumn).value_or(QStringLiteral("Consumidor final"));
        model.userName = optionalText(row.statement(), userColumn).value_or(QStringLiteral("Administrador"));
        invoices.push_back(std::move(model));
    });
    return invoices;
}

std::vector<Invoice> InvoiceDao::getAllInvoices() const { return database().invoices().select(); }

std::optional<Invoice> InvoiceDao::getInvoiceById(qint64 id) const {
    return database().invoices().selectSingle(QStringLiteral("WHERE id = ?"), {id});
}

std::optional<InvoiceModel> InvoiceDao::getInvoiceFullById(qint64 id) const {
    auto found = _selectFull(QStringLiteral("WHERE i.id = ?"), {id});
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

qint64 InvoiceDao::insertInvoiceModel(const InvoiceModel& invoice) const {
    // Status, credit mark and balance are not set here, so the table's own defaults decide them.
    InvoicesCompanion values;
    values.customerId = invoice.customerId;
    values.fiscalCloseId = invoice.fiscalCloseId;
    values.userId = invoice.userId;
    values.date = invoice.date;
    values.subtotal = invoice.subtotal;
    values.tax = invoice.tax;  // present even when absent: writes NULL
    values.total = invoice.total;
    values.isSynced = invoice.isSynced;
    values.workShiftId = invoice.workShiftId;
    return database().invoices().insert(values);
}

int InvoiceDao::voidInvoice(qint64 id) const {
    InvoicesCompanion values;
    // The sale stays in the table with its amounts, and its upload mark is not changed by this.
    values.status = QStringLiteral("voided");
    return database().invoices().update(values, QStringLiteral("id = ?"), {id});
}

int InvoiceDao::markAsSynced(qint64 id) const {
    InvoicesCompanion values;
    values.isSynced = true;
    return database().invoices().update(values, QStringLiteral("id = ?"), {id});
}

void InvoiceDao::markManyAsSynced(const std::vector<qint64>& ids) const {
    if (ids.empty()) return;
    InvoicesCompanion values;
    values.isSynced = true;
    // The whole list is bound as one JSON text, so the statement has a single parameter for the
    // ids.
    database().invoices().update(values, QStringLiteral("id IN ") + idListSql(), {idListParam(ids)});
}

int InvoiceDao::markAllPendingAsSynced() const {
    InvoicesCompanion values;
    values.isSynced = true;
    return database().invoices().update(values, QStringLiteral("is_synced = 0"));
}

std::vector<Invoice> InvoiceDao::getPendingInvoices() const {
    return database().invoices().select(QStringLiteral("WHERE is_synced = 0 ORDER BY id DESC"));
}

int InvoiceDao::markActiveUnsyncedSince(const QDateTime& since) const {
    InvoicesCompanion values;
    values.isSynced = false;
    // The last condition limits the update to rows that really change; voided sales keep their
    // mark.
    return database().invoices().update(values, QStringLiteral("date >= ? AND status = 'active' AND is_synced = 1"),
                                        {since});
}

std::unique_ptr<WatchedQuery<std::vector<InvoiceModel>>> InvoiceDao::watchInvoicesByClosure(qint64 closureId) const {
    // The query captures `this` and runs again later, so this DAO must outlive the returned
    // object. The closure id is copied into it.
    return std::make_unique<WatchedQuery<std::vector<InvoiceModel>>>(
        database().connection().bus(), kJoinedTables,
        [this, closureId] { return _selectFull(QStringLiteral("WHERE i.fiscal_close_id = ?"), {closureId}); });
}

// The two names keep the model's initial values here; _selectFull fills them in afterwards.
InvoiceModel InvoiceDao::modelOf(const Invoice& r) {
    InvoiceModel model;
    model.id = r.id;
    model.customerId = r.customerId;
    model.date = r.date;
    model.subtotal = r.subtotal;
    model.tax = r.tax;
    model.total = r.total;
    model.fiscalCloseId = r.fiscalCloseId;
    model.userId = r.userId;
    model.isSynced = r.isSynced;
    model.workShiftId = r.workShiftId;
    model.isCredit = r.isCredit;
    model.balance = r.balance;
    model.status = r.status;
    return model;
}
