#include "presentation/providers/employees/payroll_providers.h"

#include "core/providers/time_providers.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"

const Provider<EmployeesRepository> employeesRepositoryProvider{
    "employeesRepositoryProvider",
    [](AppContext& c) { return std::make_shared<EmployeesRepository>(c.read(appDatabaseProvider).employeesDao()); }};

const Provider<EmployeeMovementsRepository> movementsRepositoryProvider{
    "movementsRepositoryProvider", [](AppContext& c) {
        return std::make_shared<EmployeeMovementsRepository>(c.read(appDatabaseProvider).employeeMovementsDao());
    }};

const Provider<PayrollPeriodsRepository> payrollRepositoryProvider{
    "payrollRepositoryProvider", [](AppContext& c) {
        return std::make_shared<PayrollPeriodsRepository>(c.read(appDatabaseProvider).payrollPeriodsDao(),
                                                          c.read(clockProvider));
    }};

const Provider<EmployeesNotifier> employeesProvider{
    "employeesProvider",
    [](AppContext& c) { return std::make_shared<EmployeesNotifier>(c.read(employeesRepositoryProvider)); }};

const Provider<MovementsNotifier> movementsNotifierProvider{
    "movementsNotifierProvider", [](AppContext& c) { return std::make_shared<MovementsNotifier>(c); }};

const Provider<CurrentPeriodNotifier> currentPeriodProvider{
    "currentPeriodProvider",
    [](AppContext& c) { return std::make_shared<CurrentPeriodNotifier>(c.read(payrollRepositoryProvider), c); }};

const Provider<EmployeeHistoryFamily> employeeHistoryProvider{
    "employeeHistoryProvider", [](AppContext& c) {
        return std::make_shared<EmployeeHistoryFamily>([&c](const qint64& employeeId) {
            return std::make_shared<EmployeeHistoryNotifier>(c.read(movementsRepositoryProvider),
                                                             c.read(currentPeriodProvider), employeeId);
        });
    }};

const Provider<EmployeeCurrentSalaryFamily> employeeCurrentSalaryProvider{
    "employeeCurrentSalaryProvider", [](AppContext& c) {
        return std::make_shared<EmployeeCurrentSalaryFamily>([&c](const Employee& employee) {
            return std::make_shared<EmployeeCurrentSalaryNotifier>(c.read(movementsRepositoryProvider),
                                                                   c.read(currentPeriodProvider), employee);
        });
    }};

const Provider<ClosedPayrollPeriodsNotifier> closedPayrollPeriodsProvider{
    "closedPayrollPeriodsProvider",
    [](AppContext& c) { return std::make_shared<ClosedPayrollPeriodsNotifier>(c.read(payrollRepositoryProvider)); }};

const Provider<PastEmployeePeriodsFamily> pastEmployeePeriodsProvider{
    "pastEmployeePeriodsProvider", [](AppContext& c) {
        return std::make_shared<PastEmployeePeriodsFamily>([&c](const qint64& employeeId) {
            return std::make_shared<PastEmployeePeriodsNotifier>(c.read(appDatabaseProvider),
                                                                 c.read(payrollRepositoryProvider),
                                                                 c.read(movementsRepositoryProvider), employeeId);
        });
    }};

const Provider<PayrollReportService> payrollReportServiceProvider{
    "payrollReportServiceProvider", [](AppContext& c) { return std::make_shared<PayrollReportService>(c); }};
