/*
 * Declares the providers through which the payroll's repositories are read from an AppContext. It
 * includes the repository classes too, so a caller can use what it reads without further includes.
 */
#pragma once
// The payroll's repositories for the whole run.

#include "core/providers/app_context.h"
#include "infrastructure/domain/repositories/employees/employee_movements_repository.h"
#include "infrastructure/domain/repositories/employees/employees_repository.h"
#include "infrastructure/domain/repositories/employees/payroll_periods_repository.h"
#include "infrastructure/domain/repositories/employees/payroll_report_repository.h"

// A const object at namespace scope has internal linkage unless declared extern, so the defining
// source must include this header.
extern const Provider<EmployeesRepository> employeesRepositoryProvider;
extern const Provider<EmployeeMovementsRepository> movementsRepositoryProvider;
extern const Provider<PayrollPeriodsRepository> payrollRepositoryProvider;
extern const Provider<PayrollReportRepository> payrollReportRepositoryProvider;
