/*
 * Prints a sample of the design in a fixed order: pick the printer, build the document, check that
 * the screen still exists, then send. Building and sending are both awaited, so whatever is needed
 * after a wait is held by the coroutine itself.
 */
#include "presentation/screens/settings/printing/design/print_design_test_print.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "domain/printer_name.h"
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_preview_pdf.h"
#include "presentation/screens/settings/printing/helpers/closing_report/closing_report_pdf.h"

#include <QPointer>
#include <QWidget>
#include <exception>

std::optional<QString> designSamplePrinter(const PrintDesignRecord& record, std::optional<QString> invoicePrinter) {
    if (const auto* closing = std::get_if<ClosingPreviewModel>(&record)) return closing->printerName;
    return invoicePrinter;
}

namespace {

// Passes on the generator's task without being a coroutine; `record` is the caller's object, which
// printDesignSample keeps in its own frame during the wait.
QCoro::Task<pdf::PdfDocument> sampleOf(const PrintDesignRecord& record) {
    if (const auto* billing = std::get_if<BillingPreviewModel>(&record)) return generateBillingPreviewPdf(*billing);
    return generateClosingPreviewPdf(std::get<ClosingPreviewModel>(record));
}

}  // namespace

QCoro::Task<std::optional<PrintSmartResult>> printDesignSample(const QWidget* context, PrintDesignRecord record,
                                                               std::optional<QString> invoicePrinter,
                                                               std::shared_ptr<platform::Printing> printing) {
    // Becomes null when the widget is destroyed, whereas the plain pointer would dangle after a
    // wait.
    const QPointer<QWidget> screen(const_cast<QWidget*>(context));
    const std::optional<QString> stored = designSamplePrinter(record, std::move(invoicePrinter));
    std::optional<pdf::PdfDocument> document;
    std::optional<QString> failure;
    try {
        // Started inside the try, so an error thrown at the call is caught like one thrown while
        // waiting.
        QCoro::Task<pdf::PdfDocument> building = sampleOf(record);
        document = co_await std::move(building);
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    if (failure) {
        // Nothing to print; the till goes on.
        LogSink::log(QStringLiteral("🔥 [Diseño] No se pudo generar el documento de prueba"), *failure);
        co_return std::nullopt;
    }
    // The screen may have closed during the build; the finished document is then dropped unsent.
    if (!screen) co_return std::nullopt;
    PrintSmartOptions options;
    options.context = screen.data();
    // A missing setting becomes an empty name, which counts as no printer.
    options.printerName = pdfPrinterName(stored.value_or(QString()));
    options.setting =
        std::holds_alternative<ClosingPreviewModel>(record) ? PrinterSetting::cash : PrinterSetting::invoices;
    options.showSnackbars = true;
    options.printing = std::move(printing);
    // `document` holds a value here, since a caught failure has already returned.
    QCoro::Task<PrintSmartResult> sending = printSmart(std::move(*document), std::move(options));
    const PrintSmartResult sent = co_await std::move(sending);
    co_return sent;
}
