/*
 * Prints one invoice by the device's own ticket template or, failing that, as a PDF handed to
 * printSmart. printInvoice chooses the route from the printer name; the device step returns no
 * text on success, which ends the job, or a failure text that travels on to the PDF step. That
 * step uses the text only when no PDF printer is chosen, and otherwise reports its own failures.
 * The job lives in printInvoice's coroutine frame and both steps hold references to it, so they
 * must be awaited there and never detached. warmUp runs the same listing and layout work ahead of
 * time and touches no job.
 */
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_invoice_printer.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/log_sink.h"
#include "core/timer_wait.h"
#include "domain/printer_name.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "platform/printing.h"
#include "presentation/overlays/toast.h"
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_preview_pdf.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_invoice_template.h"

#include <qcoro/qcorofuture.h>
#include <QDebug>
#include <QtConcurrent>

namespace {

// Why a hand-over that printed nothing failed.
QString failureOf(const PrintSmartResult& result, const QString& printerName) {
    // Only this outcome names the printer; the rest use printSmart's own error text, or a general
    // sentence when that is empty.
    if (result.outcome == PrintOutcome::printerNotFound)
        return QStringLiteral("No se encontró la impresora \"%1\".").arg(printerName);
    return result.error.isEmpty() ? QStringLiteral("La impresora no aceptó el trabajo.") : result.error;
}

void showError(const QPointer<const QWidget>& context, const QString& reason) {
    // The screen can be closed while a print is awaited: QPointer then reads null, and a hidden
    // widget gets no toast either.
    if (!context || !context->isVisible()) return;
    ToastOptions options;
    options.kind = ToastKind::error;
    Toast::showMessage(context, QStringLiteral("Error impresión: ") + reason, options);
}

}  // namespace

BillingInvoicePrinter::BillingInvoicePrinter(SunmiPrinterService& device, Timers& timers, const Clock& clock,
                                             std::shared_ptr<platform::Printing> printing, LogLine log)
    : _device(device), _timers(timers), _clock(clock), _printing(std::move(printing)), _log(std::move(log)) {
    // Calling an empty std::function throws std::bad_function_call, so a default is installed here
    // and the other methods call _log without testing it.
    if (!_log)
        _log = [](const QString& line) {
            LogSink::debug(line);
            LogSink::log(line);
        };
}

QCoro::Task<void> BillingInvoicePrinter::printInvoice(InvoicePrintJob job) {
    // Still empty when printPdf starts if the device was not the chosen printer; set if it was
    // tried and failed.
    std::optional<QString> deviceFailure;
    try {
        if (isDevicePrinter(job.settings.printerName)) {
            auto device = printOnDevice(job);
            deviceFailure = co_await device;
            if (!deviceFailure) co_return;
        }
        auto pdf = printPdf(job, deviceFailure);
        co_await pdf;
    } catch (const std::exception& error) {
        // Nothing above should throw; the sale is stored whatever happens here.
        _log(QStringLiteral("❌ [Print] Error inesperado: ") + exceptionMessage(error));
    }
}

// Turns both kinds of failure, hardware not found and an exception from the template, into one
// text, so the caller has a single test to make. No exception derived from std::exception leaves
// it, which is what lets printInvoice go on to the PDF.
QCoro::Task<std::optional<QString>> BillingInvoicePrinter::printOnDevice(const InvoicePrintJob& job) {
    _log(QStringLiteral("🚀 [Print] Intentando impresión nativa Sunmi..."));
    std::optional<QString> failure;
    try {
        auto init = _device.initPrinter();
        if (co_await init) {
            auto ticket = SunmiInvoiceTemplate::printInvoice(_device, job.currencySymbol, job.invoice, job.items,
                                                             job.design, job.payments);
            co_await ticket;
            _log(QStringLiteral("✅ [Print] Impresión Sunmi exitosa. El ticket ya salió."));
            co_return std::nullopt;
        }
        _log(QStringLiteral("⚠️ [Print] Hardware Sunmi no detectado. Pasando a Plan B (PDF)."));
        failure = QStringLiteral("Hardware Sunmi no detectado.");
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
        _log(QStringLiteral("⚠️ [Print] Falló Sunmi: ") + *failure);
    }
    co_return failure;
}

QCoro::Task<void> BillingInvoicePrinter::printPdf(const InvoicePrintJob& job, std::optional<QString> deviceFailure) {
    // Worked out once, so both attempts and the failure message name the same printer.
    const QString printerName = pdfPrinterName(job.settings.printerName);
    // With a printer that refuses both times: attempt 1 fails and is logged, attempt 2 waits 1500
    // ms, fails, is logged and shows the toast. A sent job or a choice of no printer leaves the
    // loop at once.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // The wait opens the second pass because C++ does not allow co_await inside a catch block,
        // where some of the failures end up.
        if (attempt == 2) {
            _log(QStringLiteral("🔄 [Print] Reintentando impresión PDF (Intento #%1)...").arg(attempt));
            co_await waitFor(_timers, kRetryDelay);
        }
        QString failure;
        try {
            // Built again on each pass and inside the try, so an exception during layout is
            // retried like a refused job.
            const pdf::PdfDocument document = buildBillingPreviewPdf(job.design, {.currencySymbol = job.currencySymbol,
                                                                                  .invoice = job.invoice,
                                                                                  .items = job.items,
                                                                                  .payments = job.payments});
            PrintSmartOptions options;
            // Read again on each pass: after the wait the widget may be gone, and data() then
            // gives null.
            options.context = job.context.data();
            options.printerName = printerName;
            options.setting = PrinterSetting::invoices;
            // The first attempt asks for no snackbars, since a retry follows it; the second is the
            // last word.
            options.showSnackbars = attempt == 2;
            options.printing = _printing;
            auto delivery = printSmart(document, options);
            const PrintSmartResult result = co_await delivery;
            if (result.outcome == PrintOutcome::sent) co_return;
            // Not a failure to retry: the printer name is the same on both passes, so a second
            // attempt would end here too.
            if (result.outcome == PrintOutcome::noPrinter) {
                // "Ninguna" chose no printer; after a failed device nothing came out at all.
                if (deviceFailure) showError(job.context, *deviceFailure);
                co_return;
            }
            failure = failureOf(result, printerName);
        } catch (const std::exception& error) {
            failure = exceptionMessage(error);
        }
        _log(QStringLiteral("❌ [Print] Falló intento #%1: %2").arg(attempt).arg(failure));
        // After attempt 1 the failure is only logged here; the user is told once the retry has
        // failed as well.
        if (attempt == 2) showError(job.context, failure);
    }
}

// Runs two stages, the printer listing and then a PDF layout, under one catch. A failure ends the
// warm-up with a log line and is not passed to the caller.
QCoro::Task<void> BillingInvoicePrinter::warmUp() {
    LogSink::debug(QStringLiteral("🔥 [PrinterWarmUp] Despertando sistema de impresión..."));
    std::optional<QString> failure;
    try {
        // Without a printing service the listing is skipped and the layout still runs. The worker
        // captures this shared_ptr by value, so the service stays alive until the listing ends
        // even if this object is destroyed first.
        if (std::shared_ptr<platform::Printing> printing = _printing) {
            // Asking CUPS waits on its server: off the UI thread.
            auto listing = QtConcurrent::run([printing]() -> QString {
                // The error crosses back from the worker thread as plain text, with an empty
                // string for success, instead of as an exception carried by the future.
                try {
                    printing->listPrinters();
                } catch (const std::exception& error) {
                    return exceptionMessage(error);
                }
                return {};
            });
            const QString listingFailure = co_await listing;
            // Rethrown on this side to reach the common catch, which also skips the layout below.
            if (!listingFailure.isEmpty()) throw std::runtime_error(listingFailure.toStdString());
        }
        LogSink::debug(QStringLiteral("✅ [PrinterWarmUp] Drivers despiertos."));
        InvoiceModel blank;
        blank.date = _clock.now();
        blank.tax = 0.0;
        // The returned document is dropped: laying it out is the whole purpose, with a default
        // design and no lines or payments.
        buildBillingPreviewPdf(BillingPreviewModel{}, {.invoice = blank});
        LogSink::debug(QStringLiteral("✅ [PrinterWarmUp] Fuentes PDF cargadas."));
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    // Progress goes to the debug console alone, but a failure is written to the local log too.
    if (failure) {
        const QString line = QStringLiteral("⚠️ [PrinterWarmUp] Error no crítico: ") + *failure;
        LogSink::debug(line);
        LogSink::log(line);
    }
}
