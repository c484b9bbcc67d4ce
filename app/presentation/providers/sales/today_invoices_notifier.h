#pragma once
// The open closure's sales, live, and the number the next sale will get.

#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "core/state/watched_query.h"
#include "domain/models/invoice_model.h"

#include <memory>
#include <vector>

class CurrentClosureNotifier;
class InvoiceRepository;

// Follows the open closure's summary: loading while it loads, an empty list
// when it failed (after a console line) or no closure is open, else the
// closure's sales with names, again after every change of their tables.
// Started anew when the summary names another closure.
class TodayInvoicesNotifier final : public StateNotifier<AsyncValue<std::vector<InvoiceModel>>> {
public:
    TodayInvoicesNotifier(InvoiceRepository& repository, CurrentClosureNotifier& closure);

private:
    void _follow();
    void _take();

    InvoiceRepository& _repository;
    CurrentClosureNotifier& _closure;
    std::unique_ptr<WatchedQuery<std::vector<InvoiceModel>>> _query;
};

// MAX(id) + 1 of the invoices, again after each of their changes; a forecast
// for the screen, the store gives the real id.
class NextInvoiceNumberNotifier final : public StateNotifier<qint64> {
public:
    explicit NextInvoiceNumberNotifier(InvoiceRepository& repository);

private:
    std::unique_ptr<WatchedQuery<qint64>> _query;
};
