#pragma once
// What the payroll screens watch per employee: the movements and the salary
// within the active period (both follow the period), and the closed periods
// with his movements (follows the payroll_periods table).

#include "core/state/async_value.h"
#include "core/state/state_notifier.h"
#include "core/state/watched_query.h"
#include "domain/models/employee_model.h"
#include "domain/models/employee_period_history.h"

#include <memory>
#include <vector>

class CurrentPeriodNotifier;
class EmployeeMovementsRepository;
class PayrollPeriodsRepository;

// The employee's movements of the active period, newest first; none
// without an active period.
class EmployeeHistoryNotifier final : public StateNotifier<AsyncValue<std::vector<EmployeeMovementModel>>> {
public:
    EmployeeHistoryNotifier(EmployeeMovementsRepository& movements, CurrentPeriodNotifier& period, qint64 employeeId);
    void refresh();

private:
    EmployeeMovementsRepository& _movements;
    CurrentPeriodNotifier& _period;
    qint64 _employeeId;
};

// The base salary plus the net impact of the active period's movements; the
// base salary alone without an active period.
class EmployeeCurrentSalaryNotifier final : public StateNotifier<AsyncValue<double>> {
public:
    EmployeeCurrentSalaryNotifier(EmployeeMovementsRepository& movements, CurrentPeriodNotifier& period,
                                  EmployeeModel employee);
    void refresh();

private:
    EmployeeMovementsRepository& _movements;
    CurrentPeriodNotifier& _period;
    EmployeeModel _employee;
};

// Every closed period, latest start first, with the employee's movements of
// it (an empty list where he has none).
class PastEmployeePeriodsNotifier final : public StateNotifier<AsyncValue<std::vector<EmployeePeriodHistory>>> {
public:
    PastEmployeePeriodsNotifier(PayrollPeriodsRepository& periods, qint64 employeeId);
    void refresh();

private:
    void _publishResult();
    std::unique_ptr<WatchedQuery<std::vector<EmployeePeriodHistory>>> _query;
};

// The closed periods, latest end first, again after every change of the table.
class ClosedPayrollPeriodsNotifier final : public StateNotifier<AsyncValue<std::vector<PayrollPeriodModel>>> {
public:
    explicit ClosedPayrollPeriodsNotifier(PayrollPeriodsRepository& periods);

private:
    void _publishResult();
    std::unique_ptr<WatchedQuery<std::vector<PayrollPeriodModel>>> _query;
};
