/*
 * Tries the receipt printer first and falls back to the ready-made document. The device template
 * lays out the report from the raw figures while the PDF path sends `document` unchanged, so the
 * caller has to build both from the same period. The outcome shows the route taken: either
 * onDevice is true and pdf is empty, or onDevice is false and pdf holds the answer.
 */
#include "presentation/screens/payroll/report/payroll_printer_helper.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "domain/printer_name.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_payroll_template.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>

namespace {

// Turns failures into false so that the caller can go on with the PDF. An exception partway
// through the report counts as a failure too, and the PDF then prints the report from its
// beginning.
QCoro::Task<bool> printOnDevice(SunmiPrinterService* device, SunmiPayrollReport report) {
    if (!device) co_return false;
    std::optional<QString> failure;
    try {
        QCoro::Task<bool> ready = device->initPrinter();
        if (!co_await std::move(ready)) co_return false;
        QCoro::Task<void> printed = SunmiPayrollTemplate::printPayroll(*device, std::move(report));
        co_await std::move(printed);
        co_return true;
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    } catch (...) {
        failure = QStringLiteral("error desconocido");
    }
    LogSink::debug(QStringLiteral("⚠️ [Print Planilla] Falló Sunmi: ") + *failure);
    co_return false;
}

}  // namespace

QCoro::Task<PayrollPrintOutcome> PayrollPrinterHelper::printPayroll(
    QString businessName, QString address, QString phone, const QWidget* context, QVariantList employees,
    QDateTime startDate, QDateTime endDate, qint64 periodId, double total, pdf::PdfDocument document,
    ClosingPreviewModel settings, PrintOutputs outputs) {
    // The device print may take longer than the screen lives; the guarded pointer then gives null
    // to the options below.
    const QPointer<QWidget> screen(const_cast<QWidget*>(context));
    PayrollPrintOutcome outcome;
    if (isDevicePrinter(settings.printerName)) {
        SunmiPayrollReport report;
        report.address = address;
        report.businessName = businessName;
        report.employees = employees;
        report.endDate = endDate;
        report.periodId = periodId;
        report.phone = phone;
        report.total = total;
        report.startDate = startDate;
        QCoro::Task<bool> device = printOnDevice(outputs.device, std::move(report));
        if (co_await std::move(device)) {
            outcome.onDevice = true;
            co_return outcome;
        }
    }
    PrintSmartOptions options;
    options.context = screen.data();
    options.printerName = pdfPrinterName(settings.printerName);
    options.setting = PrinterSetting::cash;
    // With the screen gone the messages are turned off but the report is still printed, unlike a
    // movement voucher, which stops in that case.
    options.showSnackbars = screen != nullptr;
    options.printing = outputs.printing;
    QCoro::Task<PrintSmartResult> sent = printSmart(std::move(document), std::move(options));
    outcome.pdf = co_await std::move(sent);
    co_return outcome;
}
