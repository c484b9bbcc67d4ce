#pragma once
// The run's payroll report output: the A4 document of the layout kit, printed
// on the closing report's printer (the device template first where it names
// "Sunmi").

#include "presentation/providers/employees/payroll_report_output.h"
#include "presentation/screens/payroll/payroll_screen_deps.h"

class PdfPayrollReportOutput final : public PayrollReportOutput {
public:
    explicit PdfPayrollReportOutput(PayrollScreenDeps deps) : _deps(std::move(deps)) {}

    QByteArray pdf(const PayrollReportData& data, bool isReprint) override;
    QCoro::Task<std::optional<QString>> print(PayrollReportData data, const QWidget* context, bool isReprint,
                                              ClosingPreviewModel settings) override;

private:
    PayrollScreenDeps _deps;
};
