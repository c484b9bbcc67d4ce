/*
 * Ties each dependency of the payroll screens to its provider within a single AppContext. The
 * fields are named initialisers, which C++20 requires in the order the struct declares them, so a
 * new dependency goes at the same position in both places.
 */
#include "presentation/screens/payroll/payroll_screen_deps.h"

#include "core/providers/time_providers.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/screens/payroll/report/employee_voucher_printer.h"

PayrollScreenDeps payrollScreenDeps(AppContext& context) {
    // The last field keeps a reference to the context and asks it for the outputs at each call, so
    // the context must outlive whatever copies of the returned struct may still print.
    return {
        .clock = {context, clockProvider},
        .timers = {context, timersProvider},
        .auth = {context, authProvider},
        .authRepository = {context, authRepositoryProvider},
        .generalSettings = {context, generalSettingsProvider},
        .employees = {context, employeesProvider},
        .movements = {context, movementsNotifierProvider},
        .currentPeriod = {context, currentPeriodProvider},
        .closedPeriods = {context, closedPayrollPeriodsProvider},
        .employeeHistory = {context, employeeHistoryProvider},
        .employeeCurrentSalary = {context, employeeCurrentSalaryProvider},
        .pastEmployeePeriods = {context, pastEmployeePeriodsProvider},
        .payrollReport = {context, payrollReportServiceProvider},
        .voucherPrinter = {context, employeeVoucherPrinterProvider},
        .billingPreview = {context, billingPreviewProvider},
        .billingSettings = {context, billingSettingsProvider},
        .printOutputs = [&context] { return PrintOutputs::of(context); },
    };
}
