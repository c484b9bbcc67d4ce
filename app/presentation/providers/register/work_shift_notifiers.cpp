/*
 * Turns shift and closure reads into published async states, each feeding the next. A watched
 * query says whether any shift is open; its changes, like those of the login, make the current
 * shift be read again, and that makes the shift's totals be computed again. Standard exceptions
 * thrown by the reads end as error states, so they don't escape into the signal that started the
 * refresh.
 */
#include "presentation/providers/register/work_shift_notifiers.h"

#include "core/app_error.h"
#include "infrastructure/domain/repositories/register/fiscal_closure_repository.h"
#include "infrastructure/domain/repositories/register/work_shift_repository.h"
#include "presentation/providers/auth/auth_notifier.h"

namespace {
// Hands on the value of the present state, when it has one, together with the message, so a failed
// read needn't wipe what was known.
template <class T>
AsyncValue<T> failed(const StateNotifier<AsyncValue<T>>& notifier, const QString& message) {
    const T* last = notifier.state().value();
    return AsyncValue<T>::error(message, last ? std::optional<T>(*last) : std::nullopt);
}
}  // namespace

AnyActiveShiftNotifier::AnyActiveShiftNotifier(WorkShiftRepository& shifts)
    : StateNotifier(AsyncValue<bool>::loading()), _query(shifts.watchAnyActiveShift()) {
    connect(_query.get(), &WatchedQueryBase::changed, this, [this] { _publishResult(); });
    // The query may hold a result already; without this call it would show only at the next
    // change.
    _publishResult();
}

// An error wins over a value. With neither, nothing is published and the state stays as it was,
// loading at the start.
void AnyActiveShiftNotifier::_publishResult() {
    if (_query->error())
        publish(failed(*this, _query->errorMessage(QStringLiteral("Error desconocido al leer los turnos."))));
    else if (_query->value())
        publish(AsyncValue<bool>::data(*_query->value()));
}

CurrentWorkShiftNotifier::CurrentWorkShiftNotifier(WorkShiftRepository& shifts, FiscalClosureRepository& closures,
                                                   AnyActiveShiftNotifier& anyActive, AuthNotifier& auth)
    : StateNotifier(AsyncValue<std::optional<WorkShiftModel>>::loading()),
      _shifts(shifts),
      _closures(closures),
      _auth(auth) {
    connect(&anyActive, &NotifierBase::changed, this, [this] { refresh(); });
    connect(&auth, &NotifierBase::changed, this, [this] { refresh(); });
    refresh();
}

void CurrentWorkShiftNotifier::refresh() {
    using Value = AsyncValue<std::optional<WorkShiftModel>>;
    try {
        const auto& user = _auth.state().user;
        // Nobody logged in, or no open closure below, is a normal answer: data without a shift,
        // not an error.
        if (!user) return publish(Value::data(std::nullopt));
        const auto open = _closures.getOpenClosure();
        if (!open) return publish(Value::data(std::nullopt));
        publish(Value::data(_shifts.getOpenShiftByUser(open->id, user->id)));
    } catch (const std::exception& error) {
        publish(failed(*this, exceptionMessage(error)));
    }
}

CurrentShiftTotalsNotifier::CurrentShiftTotalsNotifier(WorkShiftRepository& shifts,
                                                       CurrentWorkShiftNotifier& currentShift)
    : StateNotifier(AsyncValue<MethodAmounts>::loading()), _shifts(shifts), _currentShift(currentShift) {
    connect(&currentShift, &NotifierBase::changed, this, [this] { refresh(); });
    refresh();
}

void CurrentShiftTotalsNotifier::refresh() {
    const auto& current = _currentShift.state();
    // Absence has two levels: a null pointer while the shift is loading or failed, an empty
    // optional when there is none. Both publish empty amounts as data.
    const std::optional<WorkShiftModel>* shift = current.isData() ? current.value() : nullptr;
    if (!shift || !*shift) return publish(AsyncValue<MethodAmounts>::data({}));
    try {
        publish(AsyncValue<MethodAmounts>::data(_shifts.getShiftTotalsBreakdown((*shift)->id)));
    } catch (const std::exception& error) {
        publish(failed(*this, exceptionMessage(error)));
    }
}
