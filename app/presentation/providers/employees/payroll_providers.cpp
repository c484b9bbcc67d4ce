/*
 * Wires the payroll notifiers to their repositories and to each other through the AppContext. Each
 * lambda runs only when a context is handed to it, so defining these globals builds no notifier.
 * The per-employee entries are families: the provider builds the family, and the family's own
 * lambda builds one notifier for a given key.
 */
#include "presentation/providers/employees/payroll_providers.h"

#include "infrastructure/domain/repositories/employees/employees_repository_providers.h"

const Provider<EmployeesNotifier> employeesProvider{
    "employeesProvider",
    [](AppContext& c) { return std::make_shared<EmployeesNotifier>(c.read(employeesRepositoryProvider)); }};

// Gets the context itself instead of fixed repositories, because registerMovement looks up the
// period, the clock and the families on each call.
const Provider<MovementsNotifier> movementsNotifierProvider{
    "movementsNotifierProvider", [](AppContext& c) { return std::make_shared<MovementsNotifier>(c); }};

const Provider<CurrentPeriodNotifier> currentPeriodProvider{
    "currentPeriodProvider",
    [](AppContext& c) { return std::make_shared<CurrentPeriodNotifier>(c.read(payrollRepositoryProvider), c); }};

const Provider<EmployeeHistoryFamily> employeeHistoryProvider{
    "employeeHistoryProvider", [](AppContext& c) {
        // The inner lambda keeps `c` by reference and runs after the outer one has returned, so
        // the context must outlive the family.
        return std::make_shared<EmployeeHistoryFamily>([&c](const qint64& employeeId) {
            return std::make_shared<EmployeeHistoryNotifier>(c.read(movementsRepositoryProvider),
                                                             c.read(currentPeriodProvider), employeeId);
        });
    }};

const Provider<EmployeeCurrentSalaryFamily> employeeCurrentSalaryProvider{
    "employeeCurrentSalaryProvider", [](AppContext& c) {
        // Reads the same currentPeriodProvider as the history family, so an employee's salary and
        // movement list follow one active period.
        return std::make_shared<EmployeeCurrentSalaryFamily>([&c](const EmployeeModel& employee) {
            return std::make_shared<EmployeeCurrentSalaryNotifier>(c.read(movementsRepositoryProvider),
                                                                   c.read(currentPeriodProvider), employee);
        });
    }};

const Provider<ClosedPayrollPeriodsNotifier> closedPayrollPeriodsProvider{
    "closedPayrollPeriodsProvider",
    [](AppContext& c) { return std::make_shared<ClosedPayrollPeriodsNotifier>(c.read(payrollRepositoryProvider)); }};

const Provider<PastEmployeePeriodsFamily> pastEmployeePeriodsProvider{
    "pastEmployeePeriodsProvider", [](AppContext& c) {
        // Needs no current period: closed periods come from the payroll repository alone.
        return std::make_shared<PastEmployeePeriodsFamily>([&c](const qint64& employeeId) {
            return std::make_shared<PastEmployeePeriodsNotifier>(c.read(payrollRepositoryProvider), employeeId);
        });
    }};

const Provider<PayrollReportService> payrollReportServiceProvider{
    "payrollReportServiceProvider", [](AppContext& c) { return std::make_shared<PayrollReportService>(c); }};
