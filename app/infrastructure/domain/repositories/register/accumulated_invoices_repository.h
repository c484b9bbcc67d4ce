#pragma once
// The accumulated invoices of the closures, as their rows store them.

#include "domain/models/accumulated_invoice_model.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class AccumulatedInvoicesDao;

class AccumulatedInvoicesRepository {
public:
    explicit AccumulatedInvoicesRepository(AccumulatedInvoicesDao& dao) : _dao(dao) {}

    // Stores the invoice and returns it as stored.
    AccumulatedInvoiceModel add(qint64 closureId, double amount, const std::optional<QString>& description,
                                std::optional<qint64> userId, const QDateTime& createdAt);
    // Writes only amount and description.
    void update(qint64 id, double amount, const std::optional<QString>& description);
    void remove(qint64 id);
    // Newest first.
    std::vector<AccumulatedInvoiceModel> getByClosureNewestFirst(qint64 closureId);

private:
    AccumulatedInvoicesDao& _dao;
};
