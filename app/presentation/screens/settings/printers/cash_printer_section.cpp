/*
 * Prints a closing report of test data for the cash printer. When the type is "sunmi" and there is
 * a device output, testPrint first readies the built-in printer; the report then goes to
 * ClosingPrinterHelper with the stored settings.
 */
#include "presentation/screens/settings/printers/cash_printer_section.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/screens/settings/printers/printer_test_prints.h"
#include "presentation/screens/settings/printing/helpers/closing_print/closing_printer_helper.h"
#include "presentation/screens/settings/printing/helpers/print_outputs.h"

#include <QDebug>
#include <QPointer>
#include <nlohmann/json.hpp>

CashPrinterSection::CashPrinterSection(SettingsPagesDeps deps, ClosingPreviewModel settings, Changed onChanged,
                                       QWidget* parent)
    : RecordPrinterSection(std::move(deps), PrinterFamily::cash, QStringLiteral("CashPrinterSection"),
                           std::move(settings), std::move(onChanged), parent) {}

QCoro::Task<void> CashPrinterSection::testPrint() {
    QPointer<CashPrinterSection> self(this);
    // Taken once, so the check below and the printing work with the same outputs.
    const PrintOutputs outputs = _deps.printOutputs();
    if (_printerType == PrinterType::sunmi && outputs.device) {
        try {
            QCoro::Task<bool> init = _deps.readyDevicePrinter();
            const bool ready = co_await std::move(init);
            if (!ready) {
                if (self) printer_tests::showNoDevicePrinter(self);
                // A printer that reports not ready ends the test with nothing printed.
                co_return;
            }
        } catch (const std::exception& error) {
            // An exception, unlike a false result, is only logged, and the report is still
            // attempted.
            LogSink::debug(QStringLiteral("Error probando Sunmi: ") + exceptionMessage(error));
        }
    }
    // The section may have been destroyed during the await, and the call below reads `_settings`
    // and passes `this`.
    if (!self) co_return;
    // The stored printer decides where the report goes, not the type shown.
    QCoro::Task<ClosingPrintOutcome> printed =
        ClosingPrinterHelper::printClosing(this, printer_tests::cashTestData(), _settings, outputs);
    co_await std::move(printed);
}

#include "moc_cash_printer_section.cpp"
