/*
 * Sends a finished shift report to one of two printing paths, chosen by whether a widget is there
 * to show messages. With one, the closing printer helper does the whole job; without one, the PDF
 * is built and sent here, and exceptions go to the log.
 */
#include "presentation/screens/register/shifts/shift_report_output.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "domain/printer_name.h"
#include "presentation/screens/settings/printing/helpers/closing_print/closing_printer_helper.h"
#include "presentation/screens/settings/printing/helpers/closing_report/closing_report_pdf.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"

#include <nlohmann/json.hpp>

namespace {

QCoro::Task<void> printOnScreen(const QWidget* context, ClosingReportData data, ClosingPreviewModel settings,
                                PrintOutputs outputs) {
    QCoro::Task<ClosingPrintOutcome> printing =
        ClosingPrinterHelper::printClosing(context, std::move(data), std::move(settings), std::move(outputs));
    co_await std::move(printing);
}

// The parameters are taken by value so that they live in the coroutine frame while building and
// sending are awaited.
QCoro::Task<void> printWithoutScreen(ClosingReportData data, ClosingPreviewModel settings, PrintOutputs outputs) {
    const QString printer = pdfPrinterName(settings.printerName);
    // Leaves before the PDF is built when the settings name no printer that takes one.
    if (printer.isEmpty()) co_return;
    std::optional<QString> failure;
    // start() does not await this task, so an exception that left it would reach nobody; it is
    // caught and logged here.
    try {
        QCoro::Task<pdf::PdfDocument> building = generateClosingPreviewPdf(settings, std::move(data));
        pdf::PdfDocument document = co_await std::move(building);
        PrintSmartOptions options;
        options.printerName = printer;
        options.setting = PrinterSetting::cash;
        options.printing = outputs.printing;
        QCoro::Task<PrintSmartResult> sending = printSmart(std::move(document), std::move(options));
        co_await std::move(sending);
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    if (failure) LogSink::log(QStringLiteral("❌ Error imprimiendo turno: ") + *failure);
}

class RunShiftReportOutput final : public ShiftReportOutput {
public:
    void start(const QWidget* context, ClosingReportData data, ClosingPreviewModel settings,
               PrintOutputs outputs) override {
        // The returned tasks are dropped, which does not cancel a QCoro coroutine: it runs at once
        // up to its first suspension and finishes later on the event loop.
        if (context)
            printOnScreen(context, std::move(data), std::move(settings), std::move(outputs));
        else
            printWithoutScreen(std::move(data), std::move(settings), std::move(outputs));
    }
};

}  // namespace

const Provider<ShiftReportOutput> shiftReportOutputProvider{
    "shiftReportOutputProvider",
    [](AppContext&) -> std::shared_ptr<ShiftReportOutput> { return std::make_shared<RunShiftReportOutput>(); }};
