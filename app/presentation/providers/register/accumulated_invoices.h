#pragma once
// Invoices paid with money of earlier days, recorded against a closure.
// They are listed and reported, never added into the expected amounts.

#include "core/providers/app_context.h"
#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "domain/models/accumulated_invoice_model.h"

#include <map>
#include <memory>
#include <vector>

class AccumulatedInvoicesRepository;

// One closure's list, newest first.
class AccumulatedInvoicesNotifier final : public StateNotifier<AsyncValue<std::vector<AccumulatedInvoiceModel>>> {
public:
    // Reads the list at once.
    AccumulatedInvoicesNotifier(AccumulatedInvoicesRepository& repository, qint64 closureId);
    void reload();
    qint64 closureId() const { return _closureId; }

private:
    AccumulatedInvoicesRepository& _repository;
    qint64 _closureId;
};

// The lists by closure id. A list lives while someone holds it; the next
// `watch` after the last holder let go reads it afresh.
class AccumulatedInvoicesFamily {
public:
    explicit AccumulatedInvoicesFamily(AccumulatedInvoicesRepository& repository) : _repository(repository) {}

    std::shared_ptr<AccumulatedInvoicesNotifier> watch(qint64 closureId);
    // Reads the closure's list again if someone holds it.
    void invalidate(qint64 closureId);

private:
    AccumulatedInvoicesRepository& _repository;
    std::map<qint64, std::weak_ptr<AccumulatedInvoicesNotifier>> _lists;
};

// Trimmed; none when nothing is left.
std::optional<QString> cleanedDescription(const std::optional<QString>& description);

// Stores the invoice for the logged-in user (none without one) and returns
// it as stored. Failures reach the caller.
AccumulatedInvoiceModel addAccumulatedInvoice(AppContext& context, qint64 closureId,
                                              const std::optional<QString>& description, double amount);
// Writes the new amount and description to the invoice's row.
void updateAccumulatedInvoice(AppContext& context, const std::optional<QString>& description,
                              const AccumulatedInvoiceModel& invoice, double amount);
void deleteAccumulatedInvoice(AppContext& context, const AccumulatedInvoiceModel& invoice);
