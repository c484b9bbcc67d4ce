#pragma once
// Invoices paid with money of earlier days, recorded against a closure.

#include "infrastructure/database/daos/dao_base.h"
#include "infrastructure/database/tables/closing/accumulated_invoices_row.h"

#include <QDateTime>
#include <optional>
#include <vector>

class AccumulatedInvoicesDao : public DaoBase {
public:
    using DaoBase::DaoBase;

    // Stores the row and returns it as stored.
    AccumulatedInvoice insert(qint64 closureId, double amount, const std::optional<QString>& description,
                              std::optional<qint64> userId, const QDateTime& createdAt);
    // Writes only amount and description; the number of rows changed.
    int update(qint64 id, double amount, const std::optional<QString>& description);
    int remove(qint64 id);
    // Newest first.
    std::vector<AccumulatedInvoice> getByClosureNewestFirst(qint64 closureId);
};
