/*
 * Wires the payroll's repositories to the one database. Two of them get just the DAO they work on,
 * the other two the whole database. The repositories for employees and movements keep a reference
 * to their DAO, so the database must outlive them.
 */
#include "infrastructure/domain/repositories/employees/employees_repository_providers.h"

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

// Needs the whole database because it uses two DAOs and the connection's change bus; the clock
// stamps the start of a new period.
const Provider<PayrollPeriodsRepository> payrollRepositoryProvider{
    "payrollRepositoryProvider", [](AppContext& c) {
        return std::make_shared<PayrollPeriodsRepository>(c.read(appDatabaseProvider), c.read(clockProvider));
    }};

const Provider<PayrollReportRepository> payrollReportRepositoryProvider{
    "payrollReportRepositoryProvider",
    [](AppContext& c) { return std::make_shared<PayrollReportRepository>(c.read(appDatabaseProvider)); }};
