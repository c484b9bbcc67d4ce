/*
 * Keeps the open closure's sales as a list in step with the store, through whole reads that run as
 * coroutines and through single rows appended after a sale. Writes go to the repository first and
 * register their refresh with afterCommit, so listeners are not shown a sale that is later rolled
 * back. One read runs at a time: a flag asks the running one for another pass, and callers that
 * come meanwhile are parked until it has published. Voiding also gives stock back and reports to
 * the cloud, after waiting for the settings that decide both.
 */
#include "presentation/providers/sales/invoice_notifier.h"

#include "core/app_error.h"
#include "core/console_output.h"
#include "core/log_sink.h"
#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/catalogue/stock_movements_repository.h"
#include "infrastructure/domain/repositories/sales/invoice_item_repository.h"
#include "infrastructure/domain/repositories/sales/invoice_repository.h"
#include "infrastructure/services/cloud/cloud_sync_service.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/register/register_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/settings_record_wait.h"

#include <QPointer>
#include <algorithm>
#include <utility>

InvoiceNotifier::InvoiceNotifier(InvoiceRepository& repository, AppContext& context)
    : _repository(repository), _context(context) {
    loadInvoices();
}

InvoiceNotifier::~InvoiceNotifier() {
    // Each list is emptied before its handles run, so no handle is resumed twice. Handles sit in
    // `_published` when the load is done but its queued call has not run yet, and in `_waiters`
    // when the load itself was still running.
    for (std::coroutine_handle<> waiter : std::exchange(_published, {})) waiter.resume();
    for (std::coroutine_handle<> waiter : std::exchange(_waiters, {})) waiter.resume();
}

QCoro::Task<void> InvoiceNotifier::loadInvoices() {
    // The coroutine can outlive the notifier, so after the read is awaited `self` must be tested
    // before a member is touched.
    QPointer<InvoiceNotifier> self(this);
    if (_loading) {
        // The read running may have started before the change asked for.
        _again = true;
        co_await LoadedAwaiter{this};
        co_return;
    }
    // Set before publishing, so that a listener which asks for a reload in response joins this
    // load instead of starting a second.
    _loading = true;
    publish({state().invoices, true});
    do {
        // Cleared before the read starts: a request that arrives while it runs sets the flag again
        // and is noticed below.
        _again = false;
        std::vector<InvoiceModel> invoices;
        bool ok = false;
        try {
            auto read = _repository.getOpenClosureInvoices();
            invoices = co_await std::move(read);
            ok = true;
        } catch (const std::exception& error) {
            if (self) LogSink::log(QStringLiteral("No se pudo cargar la lista de ventas"), exceptionMessage(error));
        }
        if (!self) co_return;
        // This result may predate the change asked for, so it is shown as still loading and the
        // read repeated. `continue` goes to the loop's condition, which is true here. Ids waiting
        // in `_appendAfterLoad` are left for the last pass.
        if (_again) {
            if (ok) publish({ChunkedList<InvoiceModel>(std::move(invoices)), true});
            continue;
        }
        ChunkedList<InvoiceModel> list = ok ? ChunkedList<InvoiceModel>(std::move(invoices)) : state().invoices;
        // The rows stored during the read join the list before it is published. When one can't be
        // read, the pass is dropped and the list read again, as the ids have already left the
        // queue.
        if (!_appendTo(list)) {
            _again = true;
            continue;
        }
        // Lowered before publishing, so a listener that asks for a reload now starts a fresh load
        // instead of waiting on one that is ending.
        _loading = false;
        publish({std::move(list), false});
    } while (_again);
    // The queued call goes with the notifier; the destructor resumes what
    // it leaves waiting.
    _published.insert(_published.end(), _waiters.begin(), _waiters.end());
    _waiters.clear();
    QMetaObject::invokeMethod(
        this,
        [this] {
            for (std::coroutine_handle<> waiter : std::exchange(_published, {})) waiter.resume();
        },
        Qt::QueuedConnection);
}

void InvoiceNotifier::_afterStoredChange(bool reloadProducts, std::optional<qint64> added) {
    QPointer<InvoiceNotifier> self(this);
    // The callback holds only a guarded pointer, since the commit may come after the notifier is
    // gone. An id leads to a single append, no id to a whole reload; the closure's summary is made
    // stale in both cases.
    _repository.afterCommit([self, reloadProducts, added] {
        if (!self) return;
        if (added)
            self->_appendStored(*added);
        else
            self->loadInvoices();
        self->_context.read(currentClosureProvider).invalidate();
        if (reloadProducts) {
            // The void is already committed at this point, so a catalogue that fails to reload is
            // logged and does not reach the caller as a failed void.
            try {
                self->_context.read(productsProvider).loadProducts();
            } catch (const std::exception& error) {
                LogSink::log(QStringLiteral("No se pudo recargar el catálogo tras anular"), exceptionMessage(error));
            }
        }
    });
}

// A new sale only adds its own row at the end of the list: every sale costs
// the same however long the history grows. While a read runs, the rows wait
// for it and join its result unless it saw them already.
void InvoiceNotifier::_appendStored(qint64 id) {
    // Queued even when no read runs, so both paths go through `_appendTo`. It works on a copy of
    // the state, and a failed append leaves the published list as it was.
    _appendAfterLoad.push_back(id);
    if (_loading) return;
    InvoiceState next = state();
    if (!_appendTo(next.invoices)) {
        loadInvoices();
        return;
    }
    publish(std::move(next));
}

bool InvoiceNotifier::_appendTo(ChunkedList<InvoiceModel>& invoices) {
    const std::vector<qint64> ids = std::exchange(_appendAfterLoad, {});
    try {
        for (const qint64 id : ids) {
            // Relies on ids rising along the list. If 41 and 42 waited and the read already ended
            // at 41, 41 is skipped and only 42 is fetched and appended.
            if (!invoices.empty() && invoices.back().id >= id) continue;
            std::optional<InvoiceModel> stored = _repository.getStoredInvoice(id);
            if (!stored) return false;
            invoices.push_back(std::move(*stored));
        }
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("No se pudo leer la venta guardada"), exceptionMessage(error));
        return false;
    }
    return true;
}

qint64 InvoiceNotifier::addInvoice(const InvoiceModel& invoice, const QVariantList& payments, qint64 userId) {
    // The given user replaces whatever user the invoice carries. The refresh is registered after
    // the write has returned, so a refused sale registers none.
    const qint64 id = _repository.addInvoice(invoice.copyWith({.userId = userId}), payments);
    _afterStoredChange(false, id);
    consoleLine(QStringLiteral("✅ Factura %1 insertada por usuario %2").arg(id).arg(userId));
    return id;
}

void InvoiceNotifier::markAsSynced(qint64 invoiceId) {
    try {
        _repository.markAsSynced(invoiceId);
    } catch (const std::exception& error) {
        consoleLine(QStringLiteral("⚠️ Error marcando synced en provider: ") + exceptionMessage(error));
        return;
    }
    InvoiceState next = state();
    // Ids grow with the list: the sale is found by halving, its chunk alone copied.
    const auto found = std::lower_bound(next.invoices.begin(), next.invoices.end(), invoiceId,
                                        [](const InvoiceModel& invoice, qint64 id) { return invoice.id < id; });
    // The search gives the first id not below the one sought: among 5, 8 and 9, looking for 7
    // lands on 8, so equality must be tested too. A sale outside the open closure's list leaves
    // the list unchanged.
    if (found != next.invoices.end() && found->id == invoiceId)
        next.invoices.set(std::size_t(found - next.invoices.begin()), found->copyWith({.isSynced = true}));
    publish(std::move(next));
}

QCoro::Task<void> InvoiceNotifier::voidInvoiceWithReversal(qint64 invoiceId, std::optional<qint64> userId) {
    QPointer<InvoiceNotifier> self(this);
    GeneralSettingsNotifier& settingsNotifier = _context.read(generalSettingsProvider);
    auto loaded = recordLoaded(settingsNotifier);
    const AsyncValue<GeneralSettingsModel> settingsState = co_await std::move(loaded);
    if (!self) co_return;
    // Inventory and cloud choices decide what the void writes and sends.
    if (!settingsState.value())
        throw std::runtime_error("No se pudo leer la configuración general; la venta no se anuló. Intente de nuevo.");
    const GeneralSettingsModel settings = *settingsState.value();
    const bool inventory = settings.enableInventory;

    // Both are read before the transaction because the void removes the payments, while the cloud
    // report below still needs their amounts and the invoice's total.
    const std::optional<InvoiceModel> invoice = _repository.getInvoiceById(invoiceId);
    const std::vector<PaymentModel> payments = _context.read(paymentRepositoryProvider).getPaymentsByInvoice(invoiceId);

    _repository.inTransaction([&] {
        // Read again here: a second void (another window, a double press)
        // must give no stock back twice.
        const std::optional<InvoiceModel> stored = _repository.getStoredInvoice(invoiceId);
        // Thrown before the first stock movement, so the transaction ends with nothing to give
        // back.
        if (stored && stored->isVoided()) throw InvoiceAlreadyVoidedError(invoiceId);
        if (inventory) {
            StockMovementsRepository& stock = _context.read(stockMovementsRepositoryProvider);
            const QString note = QStringLiteral("Reversión por anulación de factura #%1").arg(invoiceId);
            for (const InvoiceItemModel& item :
                 _context.read(invoiceItemRepositoryProvider).getItemsByInvoice(invoiceId))
                stock.applyMovement(item.productId, item.quantity, invoiceId, StockMovementType::saleReversal, userId,
                                    note);
        }
        _repository.voidInvoice(invoiceId);
        // Registered inside the transaction, so the refresh waits for its commit. The catalogue is
        // reloaded only when stock was moved.
        _afterStoredChange(inventory);
    });

    // The void is complete locally by now. A sale that was not marked as synced when read above
    // has nothing in the cloud to cancel.
    if (!invoice || !invoice->isSynced || !settings.cloudSyncEnabled) co_return;
    const PaymentMethodState& methods = _context.read(paymentMethodProvider).state();
    std::vector<CloudPaymentLine> lines;
    for (const PaymentModel& payment : payments)
        lines.push_back({methods.nameOf(payment.methodId).value_or(QStringLiteral("Desconocido")), payment.amount});
    // Not waited for: the service keeps and logs its own failures.
    _context.read(cloudSyncServiceProvider)
        .syncVoidInvoice(settings.cloudBusinessId, QString::number(invoice->fiscalCloseId), invoiceId, std::move(lines),
                         invoice->total);
}
