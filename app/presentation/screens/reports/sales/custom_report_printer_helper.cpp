/*
 * Prints the custom report on the built-in receipt printer or, failing that, as a PDF through
 * printSmart. The device is tried first when the settings name it; success ends the job, while a
 * refusal or an error leads on to the PDF. The outcome records which of the two routes was taken,
 * and holds neither when the owning widget was gone before the PDF could be sent.
 */
#include "presentation/screens/reports/sales/custom_report_printer_helper.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/log_sink.h"
#include "domain/printer_name.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/screens/reports/sales/pdf_generator_service.h"
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_custom_report_template.h"

#include <QPointer>
#include <QWidget>

namespace {

// True when the device printed the whole ticket.
QCoro::Task<bool> printOnDevice(PrintOutputs outputs, CustomReportEntries data, QString endDate,
                                ClosingPreviewModel settings, QString startDate) {
    // Without a device service there is nothing to try, and false sends the caller to the PDF.
    if (!outputs.device) co_return false;
    QString failure;
    try {
        QCoro::Task<bool> ready = outputs.device->initPrinter();
        // A printer that doesn't initialise counts as absent, without a log line.
        if (!co_await std::move(ready)) co_return false;
        QCoro::Task<void> printed =
            SunmiCustomReportTemplate::printReport(*outputs.device, std::move(data), std::move(endDate),
                                                   std::move(settings), std::move(startDate), outputs.clockOrSystem());
        co_await std::move(printed);
        co_return true;
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    } catch (...) {
        failure = QStringLiteral("error desconocido");
    }
    // Errors end here as a log entry and false, so a device fault never stops the caller from
    // trying the PDF.
    LogSink::log(QStringLiteral("⚠️ [Print Reporte] Falló Sunmi: ") + failure);
    co_return false;
}

}  // namespace

QCoro::Task<CustomReportPrintOutcome> CustomReportPrinterHelper::printReport(const QWidget* context,
                                                                             CustomReportEntries data, QString endDate,
                                                                             QString family,
                                                                             ClosingPreviewModel settings,
                                                                             QString startDate, PrintOutputs outputs) {
    // The guarded pointer notices if the widget is destroyed while the device is awaited. The cast
    // is needed because it holds a non-const widget.
    const QPointer<QWidget> screen(const_cast<QWidget*>(context));
    CustomReportPrintOutcome outcome;
    if (isDevicePrinter(settings.printerName)) {
        // The values are copied, not moved, since the PDF below needs them again if the device
        // fails.
        QCoro::Task<bool> device = printOnDevice(outputs, data, endDate, settings, startDate);
        if (co_await std::move(device)) {
            outcome.onDevice = true;
            co_return outcome;
        }
    }
    // This stands outside any try block, so an error while building the document reaches the
    // caller.
    pdf::PdfDocument document =
        PdfGeneratorService::generate(data, endDate, family, settings, startDate, outputs.clockOrSystem().now());
    // A null or destroyed widget ends the job here, with pdf left unset, because the options below
    // need a live one.
    if (!screen) co_return outcome;
    PrintSmartOptions options;
    options.context = screen.data();
    options.printerName = pdfPrinterName(settings.printerName);
    options.setting = PrinterSetting::cash;
    options.showSnackbars = true;
    options.printing = outputs.printing;
    QCoro::Task<PrintSmartResult> sent = printSmart(std::move(document), std::move(options));
    outcome.pdf = co_await std::move(sent);
    co_return outcome;
}
