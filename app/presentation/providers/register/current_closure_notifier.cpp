/*
 * Recomputes the open closure's summary when the closure or the movements change. Signals only set
 * a flag and queue one call, so a save that publishes several times leads to one read of the
 * summary.
 */
#include "presentation/providers/register/current_closure_notifier.h"

#include "core/app_error.h"
#include "infrastructure/domain/repositories/register/closure_summary_reader.h"
#include "presentation/providers/register/cash_movement_notifier.h"
#include "presentation/providers/register/fiscal_closure_notifier.h"

CurrentClosureNotifier::CurrentClosureNotifier(ClosureSummaryReader& reader, FiscalClosureNotifier& closures,
                                               CashMovementNotifier& movements)
    : StateNotifier(AsyncValue<ClosureSummary>::loading()), _closures(closures), _reader(reader) {
    // Taken before connecting, so the first change is compared with the closure that the first
    // refresh summarises.
    _seenOpenClosure = closures.state().openClosure;
    connect(&closures, &NotifierBase::changed, this, [this] {
        // Reloads of the history alone leave the summary as it is.
        if (_closures.state().openClosure == _seenOpenClosure) return;
        _seenOpenClosure = _closures.state().openClosure;
        invalidate();
    });
    connect(&movements, &NotifierBase::changed, this, [this] { invalidate(); });
    refresh();
}

void CurrentClosureNotifier::invalidate() {
    if (_pending) return;
    _pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A direct refresh() in between has cleared the flag, so the queued call then finds
            // nothing to do.
            if (_pending) refresh();
        },
        Qt::QueuedConnection);
}

void CurrentClosureNotifier::refresh() {
    _pending = false;
    try {
        publish(AsyncValue<ClosureSummary>::data(_reader.read(_closures.state().openClosure)));
    } catch (const std::exception& error) {
        // A failed read keeps the last summary next to the error.
        const ClosureSummary* last = state().value();
        publish(AsyncValue<ClosureSummary>::error(exceptionMessage(error), last ? std::optional(*last) : std::nullopt));
    }
}
