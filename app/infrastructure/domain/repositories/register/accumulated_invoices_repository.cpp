/*
 * Passes accumulated invoices between callers and the DAO, turning each returned row into the
 * domain model. It adds no checks, defaults or transaction of its own, and the list keeps the
 * order in which the DAO returns it.
 */
#include "infrastructure/domain/repositories/register/accumulated_invoices_repository.h"

#include "infrastructure/database/daos/accumulated_invoices_dao.h"

namespace {
AccumulatedInvoiceModel toModel(const AccumulatedInvoice& row) {
    // Filled by position: the order must follow the model's fields, or values of compatible types
    // would swap without a compile error.
    return {row.id, row.closureId, row.amount, row.description, row.userId, row.createdAt};
}
}  // namespace

AccumulatedInvoiceModel AccumulatedInvoicesRepository::add(qint64 closureId, double amount,
                                                           const std::optional<QString>& description,
                                                           std::optional<qint64> userId, const QDateTime& createdAt) {
    return toModel(_dao.insert(closureId, amount, description, userId, createdAt));
}

void AccumulatedInvoicesRepository::update(qint64 id, double amount, const std::optional<QString>& description) {
    _dao.update(id, amount, description);
}

void AccumulatedInvoicesRepository::remove(qint64 id) { _dao.remove(id); }

std::vector<AccumulatedInvoiceModel> AccumulatedInvoicesRepository::getByClosureNewestFirst(qint64 closureId) {
    std::vector<AccumulatedInvoiceModel> invoices;
    for (const AccumulatedInvoice& row : _dao.getByClosureNewestFirst(closureId)) invoices.push_back(toModel(row));
    return invoices;
}
