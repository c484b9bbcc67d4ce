#pragma once
// The payroll's state for the whole run: employees, the active period, each
// employee's movements and salary within it, and the closed periods.

#include "core/providers/app_context.h"
#include "core/state/provider_family.h"
#include "presentation/providers/employees/current_period_notifier.h"
#include "presentation/providers/employees/employee_period_notifiers.h"
#include "presentation/providers/employees/employees_notifier.h"
#include "presentation/providers/employees/movements_notifier.h"

using EmployeeHistoryFamily = ProviderFamily<qint64, EmployeeHistoryNotifier>;
using EmployeeCurrentSalaryFamily = ProviderFamily<EmployeeModel, EmployeeCurrentSalaryNotifier>;
using PastEmployeePeriodsFamily = ProviderFamily<qint64, PastEmployeePeriodsNotifier>;

extern const Provider<EmployeesNotifier> employeesProvider;
extern const Provider<MovementsNotifier> movementsNotifierProvider;
extern const Provider<CurrentPeriodNotifier> currentPeriodProvider;
// Keyed by employee id; a list lives while a screen holds it.
extern const Provider<EmployeeHistoryFamily> employeeHistoryProvider;
// Keyed by the whole employee.
extern const Provider<EmployeeCurrentSalaryFamily> employeeCurrentSalaryProvider;
extern const Provider<ClosedPayrollPeriodsNotifier> closedPayrollPeriodsProvider;
// Keyed by employee id; released when unwatched, again after each change of
// the periods.
extern const Provider<PastEmployeePeriodsFamily> pastEmployeePeriodsProvider;

// The one service that builds, prints and e-mails the payroll report.
extern const Provider<PayrollReportService> payrollReportServiceProvider;
