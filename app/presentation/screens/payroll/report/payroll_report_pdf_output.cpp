/*
 * Renders a payroll report as PDF bytes or prints it. Both paths build the document through
 * reportDocument, stamped with the injected clock's time, so preview and print share one layout.
 * print then hands document, data and settings to PayrollPrinterHelper, waits for its outcome and
 * reduces it to an optional error text.
 */
#include "presentation/screens/payroll/report/payroll_report_pdf_output.h"

#include "core/clock.h"
#include "presentation/screens/payroll/report/payroll_printer_helper.h"
#include "presentation/screens/payroll/report/payroll_report_pdf.h"

#include <QPointer>
#include <QWidget>

namespace {

pdf::PdfDocument reportDocument(const Clock& clock, const PayrollReportData& data, bool isReprint) {
    return generatePayrollPdf(data.businessName, data.address, data.phone, data.employees, data.startDate, data.endDate,
                              data.periodId, data.totalPayroll, isReprint, clock.now());
}

std::optional<QString> printErrorOf(const PayrollPrintOutcome& outcome, const QString& printerName) {
    // A job finished on the device, or one with no PDF outcome, counts as no error; only a PDF
    // outcome is turned into a message.
    if (outcome.onDevice || !outcome.pdf) return std::nullopt;
    return printFailureMessage(*outcome.pdf, PrinterSetting::cash, printerName);
}

}  // namespace

const Provider<PayrollReportOutput> payrollReportOutputProvider{
    "payrollReportOutputProvider",
    [](AppContext& c) { return std::make_shared<PdfPayrollReportOutput>(payrollScreenDeps(c)); }};

QByteArray PdfPayrollReportOutput::pdf(const PayrollReportData& data, bool isReprint) {
    return reportDocument(_deps.clock.get(), data, isReprint).toPdf();
}

QCoro::Task<std::optional<QString>> PdfPayrollReportOutput::print(PayrollReportData data, const QWidget* context,
                                                                  bool isReprint, ClosingPreviewModel settings) {
    // The weak pointer reads null once the screen is destroyed; the const_cast only lets QPointer
    // hold it.
    const QPointer<QWidget> screen(const_cast<QWidget*>(context));
    pdf::PdfDocument document = reportDocument(_deps.clock.get(), data, isReprint);
    // Taken before `settings` is moved into printPayroll below, since the name is needed again
    // after the wait.
    const QString printerName = pdfPrinterName(settings.printerName);
    QCoro::Task<PayrollPrintOutcome> printed = PayrollPrinterHelper::printPayroll(
        data.businessName, data.address, data.phone, screen.data(), data.employees, data.startDate, data.endDate,
        data.periodId, data.totalPayroll, std::move(document), std::move(settings), _deps.printOutputs());
    const PayrollPrintOutcome outcome = co_await std::move(printed);
    co_return printErrorOf(outcome, printerName);
}
