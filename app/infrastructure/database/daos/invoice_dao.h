#pragma once
// Sales: the invoices table with the customer's and the seller's names.

#include "core/state/watched_query.h"
#include "domain/models/invoice_model.h"
#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/sqlite/sql_value.h"
#include "infrastructure/database/tables/billing/invoices_row.h"

#include <optional>
#include <vector>

class InvoiceDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    std::vector<Invoice> getAllInvoices() const;
    std::optional<Invoice> getInvoiceById(qint64 id) const;
    std::optional<InvoiceModel> getInvoiceFullById(qint64 id) const;
    // A new sale is stored active, not on credit and with balance 0, whatever
    // the model says; the checkout writes the credit data itself.
    qint64 insertInvoiceModel(const InvoiceModel& invoice) const;
    int voidInvoice(qint64 id) const;
    int markAsSynced(qint64 id) const;
    // Any number of ids, in one statement.
    void markManyAsSynced(const std::vector<qint64>& ids) const;
    int markAllPendingAsSynced() const;
    // Not uploaded yet, newest id first, voided ones included.
    std::vector<Invoice> getPendingInvoices() const;
    // Marks the active uploaded sales from `since` on for upload again.
    int markActiveUnsyncedSince(const QDateTime& since) const;
    // Every sale of the closure, any status, in no particular order;
    // delivered again after each commit touching invoices, users or customers.
    std::unique_ptr<WatchedQuery<std::vector<InvoiceModel>>> watchInvoicesByClosure(qint64 closureId) const;

    // The stored row as a sale, without the two names.
    static InvoiceModel modelOf(const Invoice& row);

private:
    std::vector<InvoiceModel> _selectFull(const QString& where, const SqlParams& params) const;
};
