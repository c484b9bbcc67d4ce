/*
 * Prints a cash closing as a sequence of awaited printer commands. printClosure first derives its
 * figures from the data map, with movementTotals splitting the cash movements into money in and
 * money out, and then sends heading, summary, payment methods, movements and remarks in that
 * order. Each command is awaited before the next, which keeps the lines in sequence on the paper.
 * The settings decide which lines and sections appear, but they do not change how the figures are
 * calculated.
 */
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_closure_template.h"

#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/screens/settings/printing/helpers/closing_report/closing_report_pdf.h"
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_template_lines.h"

#include <nlohmann/json.hpp>

using namespace closing_report;
using namespace sunmi_lines;
using nlohmann::ordered_json;

namespace {

// The device reads every movement as an addition or a withdrawal; the map's
// own totals stand in for a side that came to exactly 0.
MovementTotals movementTotals(const ClosingReportData& data, const ordered_json* movements) {
    MovementTotals totals;
    if (movements) {
        for (const ordered_json& movement : *movements) {
            // One entry that is not an object ends the whole report, so no totals are printed that
            // silently leave a movement out.
            if (!movement.is_object())
                throw ClosingReportError(QStringLiteral("Un movimiento del cierre no tiene el formato esperado."));
            const QString type = anyTextOr(movement, "type", {}).toLower();
            const double value = amountAt(movement, "amount");
            // The type was lower-cased because contains() is case-sensitive. Whatever matches
            // neither word counts as a withdrawal, even an empty type: "Ingreso" 50, "Retiro" 20
            // and an untyped 5 give additions 50 and withdrawals 25.
            if (type.contains(QLatin1String("ingreso")) || type.contains(QLatin1String("add")))
                totals.additions += value;
            else
                totals.withdrawals += value;
        }
    }
    // Each side falls back on its own. A list with a single "Ingreso" of 50 keeps additions at 50
    // but takes withdrawals from the map, and without a list both come from the map. Amounts that
    // cancel out to 0 trigger the fallback too.
    if (totals.additions == 0) totals.additions = amountAt(data, "additions");
    if (totals.withdrawals == 0) totals.withdrawals = amountAt(data, "withdrawals");
    return totals;
}

}  // namespace

// The data and settings are taken by value so that they live in the coroutine across its
// suspensions. The printer is only a reference and must outlive the task.
QCoro::Task<void> SunmiClosureTemplate::printClosure(SunmiPrinterService& printer, ClosingReportData data,
                                                     ClosingPreviewModel settings) {
    platform::DevicePrinter& device = printer.device();
    // Null when there is no list, hence the checks before each use. The pointer is still read in
    // the movements section near the end, so data must not be modified in between.
    const ordered_json* movements = listOf(data, "movementsList");
    // Done before the first device command, so a malformed movement stops the report while the
    // paper is still blank. salesFigure also needs these totals.
    const MovementTotals totals = movementTotals(data, movements);
    const std::vector<MethodRow> methods = methodRows(data);
    const double expected = expectedTotal(data);
    const double opening = amountAt(data, "openingAmount");
    const double reported = amountAt(data, "totalReported");
    const double sales = salesFigure(data, totals);
    // Negative when money is missing: 95 reported against 100 expected gives -5.
    const double difference = reported - expected;
    QString number = anyTextOr(data, "closingNumber", {});
    // Testing the result covers a closing number that is stored but blank as well as one that is
    // absent.
    if (number.isEmpty()) number = QStringLiteral("---");
    const QString observations = anyTextOr(data, "observations", {});

    co_await device.initialise();
    co_await centred(device, settings.businessName, 34, true);
    if (!settings.address.isEmpty()) co_await centred(device, settings.address);
    if (!settings.phone.isEmpty()) co_await centred(device, QStringLiteral("Tel: ") + settings.phone);
    co_await device.feedLines(1);
    co_await centred(device, textOr(data, "reportTitle", QStringLiteral("REPORTE CAJA")), 28, true);
    if (settings.showClosingNumber) co_await centred(device, QStringLiteral("# ") + number, 24, true);
    co_await centred(device, QStringLiteral("Fecha: ") + anyTextOr(data, "date", QStringLiteral("--/--/----")));
    co_await device.printSeparator();

    if (settings.showUsers)
        co_await labelValue(device, QStringLiteral("Cajero:"), textOr(data, "userClose", QStringLiteral("admin")));
    if (settings.showOpenCloseTime) {
        co_await labelValue(device, QStringLiteral("Inicio:"), textOr(data, "openTime", QStringLiteral("--:--")));
        co_await labelValue(device, QStringLiteral("Fin:"), textOr(data, "closeTime", QStringLiteral("--:--")));
    }
    co_await device.printSeparator();

    // Additions, withdrawals and the expected total have no switch, so this section has content
    // under any settings.
    co_await heading(device, QStringLiteral("RESUMEN GENERAL"));
    if (settings.showTotalSales) co_await labelValue(device, QStringLiteral("Ventas Totales:"), money(sales));
    if (settings.showOpeningAmount) co_await labelValue(device, QStringLiteral("Fondo Apertura:"), money(opening));
    co_await labelValue(device, QStringLiteral("Ingresos (+):"), money(totals.additions));
    co_await labelValue(device, QStringLiteral("Retiros (-):"), money(totals.withdrawals));
    co_await device.printSeparator();
    co_await labelValue(device, QStringLiteral("Total Esperado:"), money(expected), true);
    if (settings.showTotalReported) co_await labelValue(device, QStringLiteral("Total Reportado:"), money(reported));
    if (settings.showDifference) co_await labelValue(device, QStringLiteral("Diferencia:"), money(difference), true);
    co_await device.printSeparator();

    if (settings.showPaymentMethodsDetail && !methods.empty()) {
        co_await heading(device, QStringLiteral("MÉTODOS DE PAGO"));
        // The weights 5, 3 and 4 are repeated in the rows below; change both together or the
        // titles no longer stand over their columns.
        co_await device.printRow(columns(column(QStringLiteral("Método"), 5, style(24, DeviceAlignment::left, true)),
                                         column(QStringLiteral("Esp."), 3, style(24, DeviceAlignment::right, true)),
                                         column(QStringLiteral("Rep."), 4, style(24, DeviceAlignment::right, true))));
        // The reported amount of a method with hasDiff gets the same style flag as the titles,
        // which makes the mismatch stand out.
        for (const MethodRow& method : methods)
            co_await device.printRow(
                columns(column(method.name, 5, style(24, DeviceAlignment::left)),
                        column(method.expected, 3, style(24, DeviceAlignment::right)),
                        column(method.reported, 4, style(24, DeviceAlignment::right, method.hasDiff))));
        co_await device.printSeparator();
    }

    // The null test must come first, as the list may be absent. An empty list drops the heading
    // along with the rows.
    if (movements && !movements->empty() && settings.showMovementsDetail) {
        co_await heading(device, QStringLiteral("MOVIMIENTOS DE CAJA"));
        co_await device.printRow(columns(column(QStringLiteral("Tipo"), 3, style(24, DeviceAlignment::left, true)),
                                         column(QStringLiteral("Detalle"), 6, style(24, DeviceAlignment::left, true)),
                                         column(QStringLiteral("Monto"), 3, style(24, DeviceAlignment::right, true))));
        co_await device.printSeparator();
        // movementTotals has already established that each entry is an object. Type and amount are
        // printed as stored, so an untyped movement shows a blank type here although it was
        // counted as a withdrawal.
        for (const ordered_json& movement : *movements)
            co_await device.printRow(
                columns(column(anyTextOr(movement, "type", {}), 3, style(24, DeviceAlignment::left)),
                        column(anyTextOr(movement, "detail", {}), 6, style(24, DeviceAlignment::left)),
                        column(money(amountAt(movement, "amount")), 3, style(24, DeviceAlignment::right))));
        co_await device.printSeparator();
    }

    if (settings.showObservations && !observations.isEmpty()) {
        co_await left(device, QStringLiteral("OBSERVACIONES:"), 24, true);
        co_await left(device, observations);
        co_await device.feedLines(1);
    }
    co_await device.feedLines(1);
    co_await centred(device, QStringLiteral("*** FIN REPORTE ***"));
    // Reached only if no command above threw; an exception leaves the coroutine before the cut.
    co_await printer.finishAndCut();
}
