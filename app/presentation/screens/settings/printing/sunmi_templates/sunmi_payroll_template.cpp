/*
 * Prints the payroll period in nested steps: a header, one block per employee, and inside each
 * block one row per movement. Employees and movements arrive as loosely typed maps, so a missing
 * text key prints as empty text instead of stopping the report. The net pay and the grand total
 * are printed as supplied and are not recomputed from the rows, so the caller must keep them
 * consistent.
 */
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_payroll_template.h"

#include "core/format/date_patterns.h"
#include "core/format/format_helper.h"
#include "core/format/locale_format.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_template_lines.h"

#include <QVariantMap>

using namespace sunmi_lines;

namespace {

QString day(const QDateTime& moment) { return LocaleFormat::date(moment, DatePatterns::kDay); }

// The stored type must be a real bool. A number 1 or the text "true" counts as false, although
// QVariant could convert both.
bool isTrue(const QVariant& value) { return value.typeId() == QMetaType::Bool && value.toBool(); }

// Prints type, note and signed amount with weights 3, 6 and 3, then the date in smaller type when
// there is one. The map is a by-value parameter, so it survives each suspension.
QCoro::Task<void> movementRow(platform::DevicePrinter& device, QVariantMap movement) {
    // The sign comes from the flag, not from the amount: with the flag true and an amount of 50,
    // "-" is put in front of the formatted 50. A missing flag gives "+".
    const QString sign =
        isTrue(movement.value(QStringLiteral("isNegative"))) ? QStringLiteral("-") : QStringLiteral("+");
    co_await device.printRow(
        columns(column(movement.value(QStringLiteral("type")).toString(), 3, style(22, DeviceAlignment::left)),
                column(movement.value(QStringLiteral("note")).toString(), 6, style(22, DeviceAlignment::left)),
                column(sign + FormatHelper::money(movement.value(QStringLiteral("amount"))), 3,
                       style(22, DeviceAlignment::right))));
    const QVariant date = movement.value(QStringLiteral("date"));
    // Checks the stored type instead of converting, so a date given as text prints no line.
    if (date.typeId() == QMetaType::QDateTime)
        co_await left(device, LocaleFormat::date(date.toDateTime(), DatePatterns::kDayMonthTime), 18);
}

// Closes with a separator of its own, which is why the loop over employees adds nothing between
// blocks.
QCoro::Task<void> employeeBlock(platform::DevicePrinter& device, QVariantMap employee) {
    co_await left(device, employee.value(QStringLiteral("name")).toString().toUpper(), 26, true);
    const QString position = employee.value(QStringLiteral("position")).toString();
    if (!position.isEmpty()) co_await left(device, position, 22);
    co_await labelValue(device, QStringLiteral("Salario Base:"),
                        FormatHelper::money(employee.value(QStringLiteral("baseSalary"))));
    const QVariantList movements = employee.value(QStringLiteral("movements")).toList();
    // An employee without movements goes straight from base salary to net pay, with no heading
    // over an empty list.
    if (!movements.isEmpty()) {
        co_await device.feedLines(1);
        co_await left(device, QStringLiteral("Movimientos:"), 22, true);
        for (const QVariant& movement : movements) {
            // Named first: GCC 12 frees a temporary task's shared data twice.
            QCoro::Task<void> line = movementRow(device, movement.toMap());
            co_await std::move(line);
        }
    }
    // The final pay is read from the map, so the movements printed above do not influence it.
    co_await labelValue(device, QStringLiteral("NETO A PAGAR:"),
                        FormatHelper::money(employee.value(QStringLiteral("finalPay"))), true);
    co_await device.printSeparator();
}

}  // namespace

QCoro::Task<void> SunmiPayrollTemplate::printPayroll(SunmiPrinterService& printer, SunmiPayrollReport report) {
    platform::DevicePrinter& device = printer.device();
    co_await device.initialise();
    co_await centred(device, report.businessName, 34, true);
    if (!report.address.isEmpty()) co_await centred(device, report.address);
    if (!report.phone.isEmpty()) co_await centred(device, QStringLiteral("Tel: ") + report.phone);
    co_await device.feedLines(1);
    co_await centred(device, QStringLiteral("REPORTE DE PLANILLA"), 28, true);
    co_await centred(device, QStringLiteral("Periodo #") + QString::number(report.periodId));
    co_await centred(
        device,
        QStringLiteral("Inicio: ") + day(report.startDate) + QStringLiteral("  ·  Corte: ") + day(report.endDate), 22);
    co_await centred(device, QStringLiteral("Colaboradores: ") + QString::number(report.employees.size()), 22);
    co_await device.printSeparator();
    // The report lives in this coroutine's frame, which keeps the list valid while each block
    // suspends. Blocks are awaited one by one, so lines of two employees cannot interleave.
    for (const QVariant& employee : report.employees) {
        QCoro::Task<void> block = employeeBlock(device, employee.toMap());
        co_await std::move(block);
    }
    co_await labelValue(device, QStringLiteral("TOTAL PLANILLA:"), FormatHelper::money(report.total), true);
    co_await device.feedLines(1);
    co_await centred(device, QStringLiteral("*** FIN REPORTE ***"));
    co_await printer.finishAndCut();
}
