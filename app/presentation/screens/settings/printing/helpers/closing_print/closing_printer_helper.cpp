/*
 * Prints a cash closing report on the device printer when that is the one configured, and
 * otherwise, or when the device cannot do it, as a PDF through printSmart. The device step answers
 * with a plain yes or no; its reasons go to the debug log, and a no leads straight to the PDF. The
 * returned outcome tells the caller which way was taken and holds printSmart's result. Exceptions
 * on the PDF route end in a log line and a toast.
 */
#include "presentation/screens/settings/printing/helpers/closing_print/closing_printer_helper.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "domain/printer_name.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/overlays/toast.h"
#include "presentation/screens/settings/printing/helpers/closing_report/closing_report_pdf.h"
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_closure_template.h"

#include <QDebug>
#include <QPointer>
#include <QWidget>
#include <nlohmann/json.hpp>

namespace {

// True once the device printed the whole report.
QCoro::Task<bool> printOnDevice(SunmiPrinterService* device, const ClosingReportData& data,
                                const ClosingPreviewModel& settings) {
    LogSink::debug("🖨️ [Cierre] Impresora Sunmi configurada: intentando imprimir en el dispositivo...");
    // A null device is a valid input and simply means the PDF route.
    if (!device) {
        LogSink::debug("⚠️ [Cierre] No hay impresora Sunmi en este equipo; se imprimirá el PDF.");
        co_return false;
    }
    std::optional<QString> failure;
    try {
        QCoro::Task<bool> ready = device->initPrinter();
        if (!co_await std::move(ready)) {
            LogSink::debug("⚠️ [Cierre] Hardware Sunmi no detectado; se imprimirá el PDF.");
            co_return false;
        }
        QCoro::Task<void> printed = SunmiClosureTemplate::printClosure(*device, data, settings);
        co_await std::move(printed);
        LogSink::debug("✅ [Cierre] Reporte impreso en la impresora Sunmi.");
        co_return true;
    } catch (const std::exception& error) {
        // The text is kept for the log alone: the caller gets false, and the user sees no message
        // about the device because the PDF is still to be tried.
        failure = exceptionMessage(error);
    }
    LogSink::debug(QStringLiteral("🔥 [Cierre] Falló la impresora Sunmi; se imprimirá el PDF: ") + *failure);
    co_return false;
}

}  // namespace

QCoro::Task<ClosingPrintOutcome> ClosingPrinterHelper::printClosing(const QWidget* context, ClosingReportData data,
                                                                    ClosingPreviewModel settings,
                                                                    PrintOutputs outputs) {
    // Taken before the first co_await, so that a screen closed while the report prints reads as
    // null later instead of dangling.
    const QPointer<QWidget> screen(const_cast<QWidget*>(context));
    ClosingPrintOutcome outcome;
    if (isDevicePrinter(settings.printerName)) {
        // The step holds references to data and settings, which are this coroutine's own copies
        // and outlive it because it is awaited here.
        QCoro::Task<bool> device = printOnDevice(outputs.device, data, settings);
        if (co_await std::move(device)) {
            outcome.onDevice = true;
            co_return outcome;
        }
    }

    std::optional<QString> failure;
    try {
        LogSink::debug("📄 [Cierre] Generando el PDF del reporte...");
        QCoro::Task<pdf::PdfDocument> built = generateClosingPreviewPdf(settings, data);
        pdf::PdfDocument document = co_await std::move(built);
        PrintSmartOptions options;
        // Read after the PDF is built, so a screen closed in the meantime is passed as null.
        options.context = screen.data();
        options.printerName = pdfPrinterName(settings.printerName);
        options.setting = PrinterSetting::cash;
        // There is a single attempt here, so the snackbars are asked for from the start, unlike
        // the invoice's first try.
        options.showSnackbars = true;
        options.printing = outputs.printing;
        QCoro::Task<PrintSmartResult> sent = printSmart(std::move(document), std::move(options));
        // A job that was not sent comes back in this result for the caller to inspect; the error
        // branch below handles exceptions only.
        outcome.pdf = co_await std::move(sent);
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    if (failure) {
        LogSink::debug(QStringLiteral("❌ [Cierre] Error al imprimir el cierre: ") + *failure);
        // With the screen gone, the failure remains in the debug log and no toast is shown.
        if (screen) {
            ToastOptions message;
            message.kind = ToastKind::error;
            Toast::showMessage(screen, QStringLiteral("Error al imprimir cierre: ") + *failure, message);
        }
    }
    // Also reached after an exception; outcome.pdf then keeps its default value, as printSmart
    // delivered no result.
    co_return outcome;
}
