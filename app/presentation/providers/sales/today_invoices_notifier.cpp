/*
 * Turns repository watches into published state. For the sales, each change of the closure summary
 * runs `_follow`, which keeps, replaces or drops the watch, and each change of the watch runs
 * `_take`, which publishes its rows or its error. The next invoice number has a single watch that
 * lives as long as its notifier. Both constructors connect first and then run their handler once
 * by hand, so the state is right before any signal arrives.
 */
#include "presentation/providers/sales/today_invoices_notifier.h"

#include "core/app_error.h"
#include "core/console_output.h"
#include "infrastructure/domain/repositories/sales/invoice_repository.h"
#include "presentation/providers/register/current_closure_notifier.h"

namespace {
constexpr const char* kWatchedClosure = "closureId";
}  // namespace

TodayInvoicesNotifier::TodayInvoicesNotifier(InvoiceRepository& repository, CurrentClosureNotifier& closure)
    : StateNotifier(AsyncValue<std::vector<InvoiceModel>>::loading()), _repository(repository), _closure(closure) {
    connect(&closure, &NotifierBase::changed, this, [this] { _follow(); });
    _follow();
}

void TodayInvoicesNotifier::_follow() {
    using List = std::vector<InvoiceModel>;
    // With a watch on closure 7, a new summary that still names 7 returns early; one that names 8
    // drops the watch and starts another.
    const AsyncValue<ClosureSummary>& summary = _closure.state();
    // The summary follows every sale; the watch already has: a new one would
    // read the whole day again after each. The watch carries its closure's id.
    if (_query && summary.isData() && summary.value()->closure &&
        _query->property(kWatchedClosure).toLongLong() == summary.value()->closure->id)
        return;
    // Destroying the watch also ends its connection, so `_take` cannot run for a closure that is
    // no longer followed.
    _query.reset();
    if (summary.isLoading()) return publish(AsyncValue<List>::loading());
    if (summary.isError()) {
        consoleLine(QStringLiteral("❌ [todayInvoicesStreamProvider] Error: ") + summary.error());
        return publish(AsyncValue<List>::data({}));
    }
    if (!summary.value() || !summary.value()->closure) return publish(AsyncValue<List>::data({}));
    try {
        const qint64 closureId = summary.value()->closure->id;
        _query = _repository.watchInvoicesByClosure(closureId);
        _query->setProperty(kWatchedClosure, closureId);
    } catch (const std::exception& error) {
        // `_query` is still null here, so the next summary change tries to start the watch again.
        return publish(AsyncValue<List>::error(exceptionMessage(error)));
    }
    connect(_query.get(), &WatchedQueryBase::changed, this, [this] { _take(); });
    _take();
}

void TodayInvoicesNotifier::_take() {
    using List = std::vector<InvoiceModel>;
    // Rows count only without an error; a watch that holds both takes the error path below.
    if (_query->value() && !_query->error()) return publish(AsyncValue<List>::data(*_query->value()));
    const QString message = _query->errorMessage(QStringLiteral("Error desconocido al leer las ventas."));
    // `last` points into the current state, so the list is copied into the optional before
    // `publish` replaces that state.
    const List* last = state().value();
    publish(AsyncValue<List>::error(message, last ? std::optional<List>(*last) : std::nullopt));
}

NextInvoiceNumberNotifier::NextInvoiceNumberNotifier(InvoiceRepository& repository)
    : StateNotifier(1), _query(repository.watchNextInvoiceNumber()) {
    // While the watch has no value the number is 1, the same as the initial state.
    auto take = [this] { publish(_query->value().value_or(1)); };
    connect(_query.get(), &WatchedQueryBase::changed, this, take);
    take();
}
