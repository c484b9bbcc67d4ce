/*
 * Gives the add-movement form its working printer: the provider builds it with the payroll
 * dependencies, and a voucher is unpacked into the arguments of the printing helper. The print
 * outputs are fetched again for each ticket.
 */
#include "presentation/screens/payroll/report/employee_voucher_printer.h"

#include "presentation/screens/payroll/payroll_screen_deps.h"
#include "presentation/screens/payroll/report/movement_printer_helper.h"

namespace {

class RunEmployeeVoucherPrinter final : public EmployeeVoucherPrinter {
public:
    explicit RunEmployeeVoucherPrinter(PayrollScreenDeps deps) : _deps(std::move(deps)) {}

    QCoro::Task<void> printTicket(EmployeeVoucher voucher) override {
        // data() is null once the form's widget is destroyed, and the helper then prints nothing.
        QCoro::Task<void> printed = payroll::MovementPrinterHelper::printTicket(
            voucher.authorizer, voucher.context.data(), voucher.employee, voucher.detail, _deps, voucher.type,
            voucher.amount, _deps.printOutputs());
        co_await std::move(printed);
    }

private:
    PayrollScreenDeps _deps;
};

}  // namespace

const Provider<EmployeeVoucherPrinter> employeeVoucherPrinterProvider{
    "employeeVoucherPrinterProvider", [](AppContext& providers) -> std::shared_ptr<EmployeeVoucherPrinter> {
        return std::make_shared<RunEmployeeVoucherPrinter>(payrollScreenDeps(providers));
    }};
