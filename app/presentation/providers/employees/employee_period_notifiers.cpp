/*
 * Turns payroll reads into published loading, data or error states, in two ways. The history and
 * salary notifiers read the repository directly, once at creation and again whenever the active
 * period changes. The past and closed period notifiers follow a watched query and translate its
 * result on each change. Both ways keep the last published value beside an error, so a screen can
 * go on showing it.
 */
#include "presentation/providers/employees/employee_period_notifiers.h"

#include "core/app_error.h"
#include "infrastructure/domain/repositories/employees/employee_movements_repository.h"
#include "infrastructure/domain/repositories/employees/payroll_periods_repository.h"
#include "presentation/providers/employees/current_period_notifier.h"

namespace {

// Rethrowing is the way to get at the exception behind the pointer, which must not be null: one
// caller is inside a handler and the other has tested the query's error.
QString messageOf(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return exceptionMessage(error);
    } catch (...) {
        return QStringLiteral("Error desconocido al leer la planilla.");
    }
}

// Runs the read and turns anything it throws into an error state, so a failed refresh does not
// throw at whoever changed the period. The notifier is passed in only for its last value.
template <class T, class Read>
AsyncValue<T> attempt(const StateNotifier<AsyncValue<T>>& notifier, Read read) {
    try {
        return AsyncValue<T>::data(read());
    } catch (...) {
        const T* last = notifier.state().value();
        return AsyncValue<T>::error(messageOf(std::current_exception()), last ? std::optional<T>(*last) : std::nullopt);
    }
}

template <class T>
AsyncValue<T> fromQuery(const StateNotifier<AsyncValue<T>>& notifier, const WatchedQuery<T>& query) {
    if (query.error()) {
        const T* last = notifier.state().value();
        // The value already published comes first, then the one the query still holds; with
        // neither, the error stands alone.
        const T* kept = last ? last : (query.value() ? &*query.value() : nullptr);
        return AsyncValue<T>::error(messageOf(query.error()), kept ? std::optional<T>(*kept) : std::nullopt);
    }
    // Neither an error nor a value means that the query has not answered yet.
    return query.value() ? AsyncValue<T>::data(*query.value()) : AsyncValue<T>::loading();
}

}  // namespace

EmployeeHistoryNotifier::EmployeeHistoryNotifier(EmployeeMovementsRepository& movements, CurrentPeriodNotifier& period,
                                                 qint64 employeeId)
    : StateNotifier(AsyncValue<std::vector<EmployeeMovementModel>>::loading()),
      _movements(movements),
      _period(period),
      _employeeId(employeeId) {
    // Having `this` as context ends the connection when this notifier is destroyed. The period is
    // held by reference and must outlive it, as `refresh` reads its state.
    connect(&period, &NotifierBase::changed, this, [this] { refresh(); });
    refresh();
}

void EmployeeHistoryNotifier::refresh() {
    publish(attempt(*this, [this] {
        const std::optional<PayrollPeriodModel>& active = _period.state();
        // Without an active period the answer is an empty list, as data and not as an error, and
        // the repository is not asked.
        return active ? _movements.getMovements(_employeeId, active->id) : std::vector<EmployeeMovementModel>{};
    }));
}

EmployeeCurrentSalaryNotifier::EmployeeCurrentSalaryNotifier(EmployeeMovementsRepository& movements,
                                                             CurrentPeriodNotifier& period, EmployeeModel employee)
    : StateNotifier(AsyncValue<double>::loading()),
      _movements(movements),
      _period(period),
      _employee(std::move(employee)) {
    connect(&period, &NotifierBase::changed, this, [this] { refresh(); });
    refresh();
}

void EmployeeCurrentSalaryNotifier::refresh() {
    publish(attempt(*this, [this] {
        // The net balance is signed and simply added: a base of 1000 with a balance of -150 gives
        // 850. With no active period the base salary stands alone.
        const std::optional<PayrollPeriodModel>& active = _period.state();
        return active ? _employee.baseSalary + _movements.getNetBalance(_employee.id, active->id)
                      : _employee.baseSalary;
    }));
}

PastEmployeePeriodsNotifier::PastEmployeePeriodsNotifier(PayrollPeriodsRepository& periods, qint64 employeeId)
    : StateNotifier(AsyncValue<std::vector<EmployeePeriodHistory>>::loading()),
      _query(periods.watchEmployeeHistory(employeeId)) {
    connect(_query.get(), &WatchedQueryBase::changed, this, [this] { _publishResult(); });
    // Takes what the query holds already; a result that came before the connection would otherwise
    // stay unseen until the next change.
    _publishResult();
}

// Publishes nothing itself: the new result arrives through the query's `changed` signal.
void PastEmployeePeriodsNotifier::refresh() { _query->refresh(); }

void PastEmployeePeriodsNotifier::_publishResult() { publish(fromQuery(*this, *_query)); }

ClosedPayrollPeriodsNotifier::ClosedPayrollPeriodsNotifier(PayrollPeriodsRepository& periods)
    : StateNotifier(AsyncValue<std::vector<PayrollPeriodModel>>::loading()), _query(periods.watchClosedPeriods()) {
    // Connected before the first publish, so no change of the query can fall between the two.
    connect(_query.get(), &WatchedQueryBase::changed, this, [this] { _publishResult(); });
    _publishResult();
}

void ClosedPayrollPeriodsNotifier::_publishResult() { publish(fromQuery(*this, *_query)); }
