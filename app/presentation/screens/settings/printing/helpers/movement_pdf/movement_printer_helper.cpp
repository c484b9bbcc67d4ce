/*
 * Prints one cash movement in a single coroutine: after a short wait it reads the closing
 * settings, settles the cashier and date texts, then tries the outputs in order. If the settings
 * name the device printer, the receipt printer gets the first attempt, and success there ends the
 * job. A false result falls through to the PDF route, which is also the direct route for other
 * printer names. Device errors are caught apart from the rest, so they cost just that first
 * attempt, while an error elsewhere in the job ends it with a log line.
 */
#include "presentation/screens/settings/printing/helpers/movement_pdf/movement_printer_helper.h"

#include "core/app_error.h"
#include "core/delay.h"
#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"
#include "core/log_sink.h"
#include "domain/printer_name.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/providers/users/user_providers.h"
#include "presentation/screens/register/closure_history/previous_closure_reader.h"
#include "presentation/screens/settings/printing/helpers/movement_pdf/movement_voucher_pdf.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_movement_template.h"

#include <QDebug>
#include <chrono>
#include <cmath>

namespace {

// A movement without a user id and one whose id finds no user get different words, so the paper
// tells the two cases apart.
QString cashierOf(const MovementVoucherSources& sources, const CashMovementModel& movement) {
    if (!movement.userId) return QStringLiteral("SISTEMA");
    if (std::optional<QString> name = sources.userName(*movement.userId)) return *name;
    return QStringLiteral("DESCONOCIDO");
}

// True once the device printed the whole voucher.
QCoro::Task<bool> printOnDevice(SunmiPrinterService* device, SunmiMovementTicket ticket) {
    // A null device is an ordinary case here: false sends the caller on to the PDF.
    if (!device) {
        LogSink::debug("⚠️ [Movimiento] No hay impresora Sunmi en este equipo; se imprimirá el PDF.");
        co_return false;
    }
    // Declared outside the try so that a refused start and a thrown error share the one log line
    // below.
    std::optional<QString> failure;
    try {
        QCoro::Task<bool> ready = device->initPrinter();
        if (co_await std::move(ready)) {
            QCoro::Task<void> printed = SunmiMovementTemplate::printMovement(*device, std::move(ticket));
            co_await std::move(printed);
            // Reached after the print task has finished without throwing; an exception partway
            // through the ticket gives false, and the voucher is then printed as a PDF.
            co_return true;
        }
        failure = QStringLiteral("hardware no detectado");
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    LogSink::debug("⚠️ [Movimiento] Sunmi no imprimió el comprobante (" + *failure + "); se imprimirá el PDF.");
    co_return false;
}

}  // namespace

// The lambda holds a reference, so the settings repository must outlive the returned sources.
// Nothing is loaded here: each call of `settings` loads again.
MovementVoucherSources MovementVoucherSources::of(ClosingSettingsRepository& settings, UserRepository& users) {
    return {[&settings] { return settings.loadSettings(); }, PreviousClosureReader::users(users)};
}

QCoro::Task<void> MovementPrinterHelper::printMovement(MovementVoucherSources sources, CashMovementModel movement,
                                                       PrintOutputs outputs) {
    using namespace std::chrono_literals;
    // The settings are read after this wait, so a change stored in the meantime is the one that
    // counts.
    co_await delay(outputs.timersOrSystem(), 50ms);
    std::optional<QString> failure;
    try {
        const ClosingPreviewModel settings = sources.settings();
        // An empty name or kNoPrinterName is just logged; the voucher still goes on to the steps
        // below.
        if (settings.printerName.isEmpty() || settings.printerName == kNoPrinterName)
            LogSink::debug("ℹ️ [Movimiento] No hay impresora del sistema configurada para caja.");
        // Made once for both outputs, so the ticket and a PDF printed after it carry the same
        // cashier and date.
        const MovementVoucherText shown{
            cashierOf(sources, movement),
            LocaleFormat::date(movement.date, DatePatterns::kDayTime12),
        };

        if (isDevicePrinter(settings.printerName)) {
            SunmiMovementTicket ticket;
            ticket.address = settings.address;
            ticket.businessName = settings.businessName;
            ticket.cashier = shown.cashier;
            ticket.closureId = movement.closureId;
            ticket.dateText = shown.dateText;
            // Replaces a missing description; one that is present but empty passes through
            // unchanged.
            ticket.description = movement.description.value_or(QStringLiteral("Sin descripción"));
            // The ticket takes the size without the sign, so -50 goes out as 50, and `type` is
            // passed along to tell the kind of movement. The PDF prints the signed amount.
            ticket.amount = std::abs(movement.amount);
            ticket.methodName = movement.methodName;
            ticket.phone = settings.phone;
            ticket.type = movement.type;
            ticket.workShiftId = movement.workShiftId;
            QCoro::Task<bool> device = printOnDevice(outputs.device, std::move(ticket));
            if (co_await std::move(device)) co_return;
        }

        PrintSmartOptions options;
        options.printerName = pdfPrinterName(settings.printerName);
        options.setting = PrinterSetting::cash;
        options.printing = outputs.printing;
        QCoro::Task<PrintSmartResult> sent =
            printSmart(movement_voucher::build(settings, movement, shown), std::move(options));
        const PrintSmartResult result = co_await std::move(sent);
        // printSmart can report a failed delivery through its result instead of throwing, so this
        // case needs its own log line beside the catch.
        if (result.outcome == PrintOutcome::failed)
            LogSink::debug(QStringLiteral("❌ [Movimiento] La impresora no recibió el comprobante: ") + result.error);
    } catch (const std::exception& error) {
        failure = exceptionMessage(error);
    }
    if (failure) LogSink::debug(QStringLiteral("❌ [Movimiento] Error al imprimir el comprobante: ") + *failure);
}
