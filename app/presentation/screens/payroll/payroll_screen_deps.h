#pragma once
// What the payroll pages, their cards and dialogs reach of the container:
// the session, the clock, the employees, the active period with each
// employee's movements and salary in it, the closed periods, the report, the
// voucher printer and the invoice-printing settings it prints by. Each is
// still made when one of them first reads it.
//
//   PayrollScreenDeps deps = payrollScreenDeps(context);
//   _ref->watch(deps.currentPeriod);

#include "core/providers/provider_handle.h"
#include "presentation/providers/employees/payroll_providers.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"

#include <functional>

class AuthNotifier;
class AuthRepository;
class BillingPreviewNotifier;
class BillingSettingsNotifier;
class Clock;
class EmployeeVoucherPrinter;
class GeneralSettingsNotifier;
class Timers;

struct PayrollScreenDeps {
    ProviderHandle<Clock> clock;
    ProviderHandle<Timers> timers;
    ProviderHandle<AuthNotifier> auth;
    ProviderHandle<AuthRepository> authRepository;
    ProviderHandle<GeneralSettingsNotifier> generalSettings;
    ProviderHandle<EmployeesNotifier> employees;
    ProviderHandle<MovementsNotifier> movements;
    ProviderHandle<CurrentPeriodNotifier> currentPeriod;
    ProviderHandle<ClosedPayrollPeriodsNotifier> closedPeriods;
    ProviderHandle<EmployeeHistoryFamily> employeeHistory;
    ProviderHandle<EmployeeCurrentSalaryFamily> employeeCurrentSalary;
    ProviderHandle<PastEmployeePeriodsFamily> pastEmployeePeriods;
    ProviderHandle<PayrollReportService> payrollReport;
    ProviderHandle<EmployeeVoucherPrinter> voucherPrinter;
    ProviderHandle<BillingPreviewNotifier> billingPreview;
    ProviderHandle<BillingSettingsNotifier> billingSettings;

    // The printing services of the run.
    std::function<PrintOutputs()> printOutputs;
};

PayrollScreenDeps payrollScreenDeps(AppContext& context);
