/*
 * Prints one cash voucher from top to bottom by awaiting one device operation at a time, so the
 * order of the statements is the order on paper. The ticket is held by value and stays alive
 * across suspensions, while the printer is a reference that must outlive the task. A failing call
 * skips everything after it, the final cut included.
 */
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_movement_template.h"

#include "core/format/format_helper.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_template_lines.h"

using namespace sunmi_lines;

// The match is exact and case-sensitive: "ADD" or an empty type gives the withdrawal title.
QString SunmiMovementTemplate::title(const QString& type) {
    return type == QLatin1String("add") ? QStringLiteral("INGRESO DE CAJA") : QStringLiteral("RETIRO DE CAJA");
}

QCoro::Task<void> SunmiMovementTemplate::printMovement(SunmiPrinterService& printer, SunmiMovementTicket ticket) {
    platform::DevicePrinter& device = printer.device();
    // No conditional inside a co_await expression: GCC 12 mishandles its temporaries.
    const QString method = ticket.methodName.isEmpty() ? QStringLiteral("General") : ticket.methodName;
    co_await device.initialise();
    if (!ticket.businessName.isEmpty()) co_await centred(device, ticket.businessName, 34, true);
    if (!ticket.phone.isEmpty()) co_await centred(device, QStringLiteral("Tel: ") + ticket.phone);
    if (!ticket.address.isEmpty()) co_await centred(device, ticket.address);
    co_await device.printSeparator();
    co_await centred(device, title(ticket.type), 28, true);
    co_await device.feedLines(1);

    co_await labelValue(device, QStringLiteral("Cierre #:"), QString::number(ticket.closureId));
    // Tests whether an id is present, not its value, so a shift id of 0 would still print.
    if (ticket.workShiftId)
        co_await labelValue(device, QStringLiteral("Turno #:"), QString::number(*ticket.workShiftId));
    co_await labelValue(device, QStringLiteral("Cajero:"), ticket.cashier);
    co_await labelValue(device, QStringLiteral("Fecha:"), ticket.dateText);
    co_await device.printSeparator();
    // The row has no sign of its own; the title above is what tells money in from money out.
    co_await labelValue(device, method, FormatHelper::money(ticket.amount), true);
    co_await device.printSeparator();

    co_await left(device, QStringLiteral("Motivo:"), 24, true);
    // Trimming serves the test only: a description of blanks becomes the placeholder, while " Pago
    // " prints with its spaces.
    const QString description =
        ticket.description.trimmed().isEmpty() ? QStringLiteral("SIN DESCRIPCIÓN") : ticket.description;
    co_await left(device, description);
    co_await device.feedLines(2);
    co_await centred(device, QStringLiteral("Firma Cajero: __________________"), 22);
    co_await device.feedLines(1);
    co_await centred(device, QStringLiteral("Recibo generado por Tolvano POS"), 18);
    co_await printer.finishAndCut();
}
