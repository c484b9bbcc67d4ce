#include "presentation/screens/payroll/report/employee_voucher_printer.h"

#include "presentation/screens/payroll/report/movement_printer_helper.h"

namespace {

class RunEmployeeVoucherPrinter final : public EmployeeVoucherPrinter {
public:
    explicit RunEmployeeVoucherPrinter(AppContext& providers) : _providers(providers) {}

    QCoro::Task<void> printTicket(EmployeeVoucher voucher) override {
        QCoro::Task<void> printed = payroll::MovementPrinterHelper::printTicket(
            voucher.authorizer, voucher.context.data(), voucher.employee, voucher.detail, _providers, voucher.type,
            voucher.amount, PrintOutputs::of(_providers));
        co_await std::move(printed);
    }

private:
    AppContext& _providers;
};

}  // namespace

const Provider<EmployeeVoucherPrinter> employeeVoucherPrinterProvider{
    "employeeVoucherPrinterProvider", [](AppContext& providers) -> std::shared_ptr<EmployeeVoucherPrinter> {
        return std::make_shared<RunEmployeeVoucherPrinter>(providers);
    }};
