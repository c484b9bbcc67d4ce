/*
 * Stores, changes, deletes and lists the accumulated invoices of a closure through the table
 * object of the database. Rows are addressed by id for changes and by closure for reading. The
 * caller supplies the creation time, which also decides the listing order.
 */
#include "infrastructure/database/daos/accumulated_invoices_dao.h"

#include "infrastructure/database/app_database.h"

AccumulatedInvoice AccumulatedInvoicesDao::insert(qint64 closureId, double amount,
                                                  const std::optional<QString>& description,
                                                  std::optional<qint64> userId, const QDateTime& createdAt) {
    AccumulatedInvoicesCompanion values = AccumulatedInvoicesCompanion::insert(closureId, amount);
    values.description = description;
    values.userId = userId;
    values.createdAt = createdAt;
    return database().accumulatedInvoices().insertReturning(values);
}

int AccumulatedInvoicesDao::update(qint64 id, double amount, const std::optional<QString>& description) {
    // Closure, user and creation time are not set, so the update leaves them alone.
    AccumulatedInvoicesCompanion values;
    values.amount = amount;
    values.description = description;
    return database().accumulatedInvoices().update(values, QStringLiteral("id = ?"), {id});
}

int AccumulatedInvoicesDao::remove(qint64 id) {
    return database().accumulatedInvoices().deleteWhere(QStringLiteral("id = ?"), {id});
}

// The id settles equal times: rows 7 and 8 created at the same moment come back as 8, 7.
std::vector<AccumulatedInvoice> AccumulatedInvoicesDao::getByClosureNewestFirst(qint64 closureId) {
    return database().accumulatedInvoices().select(
        QStringLiteral("WHERE closure_id = ? ORDER BY created_at DESC, id DESC"), {closureId});
}
