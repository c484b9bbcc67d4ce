/*
 * Prints a test for the invoice printer by one of two routes. The type "sunmi" readies the
 * built-in printer and sends its test ticket; other types build a test page and pass it to
 * printSmart with the stored printer name. Standard exceptions on either route are logged and go
 * no further, so the caller learns nothing of a failure from the task.
 */
#include "presentation/screens/settings/printers/billing_printer_section.h"

#include "core/clock.h"
#include "core/log_sink.h"
#include "core/providers/time_providers.h"
#include "domain/printer_name.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/providers/printing/device_printer_providers.h"
#include "presentation/screens/settings/printers/printer_test_prints.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"

#include <QPointer>

BillingPrinterSection::BillingPrinterSection(SettingsPagesDeps deps, BillingSettingsModel settings, Changed onChanged,
                                             QWidget* parent)
    : RecordPrinterSection(std::move(deps), PrinterFamily::invoices, QStringLiteral("BillingPrinterSection"),
                           std::move(settings), std::move(onChanged), parent) {}

QCoro::Task<void> BillingPrinterSection::testPrint() {
    // The section can be destroyed while the coroutine is suspended; this pointer then turns null,
    // and is checked before the section is used again.
    QPointer<BillingPrinterSection> self(this);
    const PrinterType type = _printerType;
    LogSink::log(QStringLiteral("🚀 Iniciando _testPrint con tipo: ") + printerTypeValue(type));
    if (type == PrinterType::sunmi) {
        // Bound before the first suspension, so the code after the await does not read `_deps`
        // from a section that may be gone.
        SunmiPrinterService& device = _deps.sunmiPrinterService.get();
        try {
            QCoro::Task<bool> init = _deps.readyDevicePrinter();
            const bool ready = co_await std::move(init);
            LogSink::log(QStringLiteral("Sunmi isConnected: ") +
                         (ready ? QStringLiteral("true") : QStringLiteral("false")));
            if (ready) {
                QCoro::Task<void> ticket = device.printTestTicket();
                co_await std::move(ticket);
                LogSink::log(QStringLiteral("✅ Ticket prueba Sunmi enviado"));
            } else {
                // A printer that is not ready comes back as false, not as an exception, so it
                // needs its own log line and message.
                LogSink::log(QStringLiteral("⚠️ initPrinter() devolvió false para Sunmi"));
                if (self) printer_tests::showNoDevicePrinter(self);
            }
        } catch (const std::exception& error) {
            LogSink::log(QStringLiteral("❌ Error en _testPrint Sunmi: "), error);
        }
        // Ends the built-in route after a failure too; it never falls through to the PDF page.
        co_return;
    }
    try {
        const QDateTime now = _deps.clock->now();
        PrintSmartOptions options;
        options.context = this;
        // "", "Ninguna", "None" and "Sunmi" print nothing and ask for a printer.
        options.printerName = pdfPrinterName(_settings.printerName);
        options.setting = PrinterSetting::invoices;
        options.showSnackbars = true;
        options.printing = _deps.printOutputs().printing;
        // The page is built from the stored paper size, not from a size passed in. `options` is
        // moved from here and must not be read afterwards.
        QCoro::Task<PrintSmartResult> sent =
            printSmart(printer_tests::invoiceTestPage(now, _settings.paperSize), std::move(options));
        // Nothing below reads a member, so this route has no check of `self` after the await.
        const PrintSmartResult result = co_await std::move(sent);
        // printSmart told the user; the log says only what went out.
        if (result.outcome == PrintOutcome::sent) LogSink::log(QStringLiteral("✅ Prueba PDF enviada correctamente"));
    } catch (const std::exception& error) {
        LogSink::log(QStringLiteral("❌ Error enviando prueba PDF: "), error);
    }
}

#include "moc_billing_printer_section.cpp"
