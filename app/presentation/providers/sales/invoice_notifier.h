#pragma once
// The open register's sales; storing a sale, voiding one (its stock back,
// its payments gone) and marking one as sent. The history stays in the file:
// holding it grew the program with every year of sales.
// The list is read on the worker connection; reloads asked while one runs
// are served by one more read after it. Whatever a write changes is
// published only after the outermost transaction has committed.

#include "core/state/chunked_list.h"
#include "core/state/state_notifier.h"
#include "domain/models/invoice_model.h"

#include <qcoro/qcorotask.h>
#include <QVariantList>
#include <coroutine>
#include <optional>
#include <vector>

class AppContext;
class InvoiceRepository;

struct InvoiceState {
    // The open closure's sales, oldest first; shared between states, so a
    // new sale costs one chunk, not a copy of the list.
    ChunkedList<InvoiceModel> invoices;
    bool isLoading = false;
};

class InvoiceNotifier final : public StateNotifier<InvoiceState> {
public:
    // Starts the first load.
    InvoiceNotifier(InvoiceRepository& repository, AppContext& context);
    // Ends the loads still waiting: each only returns, touching nothing here.
    ~InvoiceNotifier() override;

    // A failure keeps the old list, silently. Completes when the list asked
    // for (or a newer one) has been published.
    QCoro::Task<void> loadInvoices();
    // Stores the sale for `userId` (see InvoiceRepository::addInvoice); after
    // the commit adds it to the list and reloads the open closure's summary.
    qint64 addInvoice(const InvoiceModel& invoice, const QVariantList& payments, qint64 userId);
    // A failure is written to the console only.
    void markAsSynced(qint64 invoiceId);
    // In one transaction: with inventory on, one stock reversal per line;
    // then the payments go, the status becomes "voided" and a credit sale's
    // balance 0. Waits for the general settings first and fails when none
    // could be read; fails with InvoiceAlreadyVoidedError, writing and
    // sending nothing, for a sale voided already. After the commit: the list,
    // the open closure's summary, the catalogue (inventory on) and, for an
    // uploaded sale with cloud sync on, the cloud report.
    QCoro::Task<void> voidInvoiceWithReversal(qint64 invoiceId, std::optional<qint64> userId);

private:
    // `added`: the sale just stored, appended instead of reloading the list.
    void _afterStoredChange(bool reloadProducts, std::optional<qint64> added = std::nullopt);
    void _appendStored(qint64 id);
    // Appends the waiting rows past the list's last id; false when one
    // could not be read and the list must be read whole.
    bool _appendTo(ChunkedList<InvoiceModel>& invoices);
    // Resumed, on the next turn, once the running load has published.
    struct LoadedAwaiter {
        InvoiceNotifier* notifier;
        bool await_ready() const noexcept { return !notifier->_loading; }
        void await_suspend(std::coroutine_handle<> handle) { notifier->_waiters.push_back(handle); }
        void await_resume() const noexcept {}
    };

    InvoiceRepository& _repository;
    AppContext& _context;
    bool _loading = false;
    bool _again = false;
    std::vector<std::coroutine_handle<>> _waiters;
    // Waiters whose load has published, resumed on the next turn.
    std::vector<std::coroutine_handle<>> _published;
    std::vector<qint64> _appendAfterLoad;
};
