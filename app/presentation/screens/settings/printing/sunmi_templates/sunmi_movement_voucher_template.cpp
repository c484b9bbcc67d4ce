/*
 * Turns one employee movement into a voucher with two signature lines. The title and the figure
 * row come from two static helpers that depend on the voucher alone, so both can be checked
 * without a printer. Everything that needs a decision or the clock is settled before the printer
 * is initialised, and the rest is a straight run of awaited lines ending in the cut.
 */
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_movement_voucher_template.h"

#include "core/clock.h"
#include "core/format/date_patterns.h"
#include "core/format/format_helper.h"
#include "core/format/locale_format.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_template_lines.h"

#include <QRegularExpression>

using namespace sunmi_lines;

namespace {

// The value gets twice the label's weight and both are left-aligned, so values start at the same
// column down the ticket. The strings are taken by value because the coroutine frame must own them
// until they move into the columns.
QCoro::Task<void> voucherRow(platform::DevicePrinter& device, QString label, QString value, bool bold = false) {
    co_await device.printRow(columns(column(std::move(label), 4, style(22, DeviceAlignment::left, bold)),
                                     column(std::move(value), 8, style(22, DeviceAlignment::left, bold))));
}

const QString kSignatureLine(25, QChar(u'_'));

}  // namespace

// The switch has no default, so a value outside the five kinds leaves the text empty and a copy
// would then show just the suffix.
QString SunmiMovementVoucherTemplate::title(MovementType kind, bool isCopy) {
    QString text;
    switch (kind) {
        case MovementType::vale:
            text = QStringLiteral("VALE");
            break;
        case MovementType::abono:
            text = QStringLiteral("ABONO");
            break;
        case MovementType::pagoNomina:
            text = QStringLiteral("NÓMINA");
            break;
        case MovementType::bono:
            text = QStringLiteral("TIEMPO EXTRA");
            break;
        case MovementType::deduccion:
            text = QStringLiteral("DEDUCCIÓN");
            break;
    }
    return isCopy ? text + QStringLiteral(" (COPIA)") : text;
}

// For overtime the note takes priority over arithmetic: hours written there are shown as written,
// and the salary is used when the note gives none.
std::pair<QString, QString> SunmiMovementVoucherTemplate::figure(const SunmiEmployeeVoucher& voucher) {
    if (voucher.kind != MovementType::bono)
        return {QStringLiteral("MONTO:"), FormatHelper::money(voucher.amount, voucher.currencySymbol)};
    // Static, so the pattern is compiled once. It needs the plural word in any letter case: "2.5
    // Horas extra" yields "2.5 Horas", while "1 hora" falls through to the calculation.
    static const QRegularExpression hours(QStringLiteral("(\\d+(\\.\\d+)?)\\s*horas"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = hours.match(voucher.note);
    if (match.hasMatch()) return {QStringLiteral("CANTIDAD:"), match.captured(1) + QStringLiteral(" Horas")};
    // A base salary of 1200 gives 1200 * 2 / 30 / 8 * 1.5 = 15 per hour, so an amount of 45 prints
    // as "3.0 Horas".
    const double rate = voucher.employee.baseSalary * 2 / 30 / 8 * 1.5;
    // Guards the division: a base salary of zero or less has no usable rate and ends at "N/A".
    if (rate > 0)
        return {QStringLiteral("CANTIDAD:"), QString::number(voucher.amount / rate, 'f', 1) + QStringLiteral(" Horas")};
    return {QStringLiteral("CANTIDAD:"), QStringLiteral("N/A")};
}

QCoro::Task<void> SunmiMovementVoucherTemplate::printVoucher(SunmiPrinterService& printer, SunmiEmployeeVoucher voucher,
                                                             const Clock& clock) {
    platform::DevicePrinter& device = printer.device();
    // The clock is read once, before the first device call, so the reference is not touched after
    // a suspension. Each call reads it anew, so the copy carries the time of its own printing.
    const QString now = LocaleFormat::date(clock.now(), DatePatterns::kDayTime12);
    const std::pair<QString, QString> shown = figure(voucher);
    // Worked out before the first co_await: GCC 12 mishandles the
    // temporaries of a conditional inside a co_await expression.
    QString position = voucher.employee.position.value_or(QString());
    // Covers both a missing position and one that is present but empty.
    if (position.isEmpty()) position = QStringLiteral("N/A");

    co_await device.initialise();
    co_await centred(device, voucher.businessName.toUpper(), 30, true);
    if (!voucher.phone.isEmpty()) co_await centred(device, QStringLiteral("Tel: ") + voucher.phone, 22);
    co_await centred(device, title(voucher.kind, voucher.isCopy), 26, true);
    co_await device.printSeparator();

    co_await voucherRow(device, QStringLiteral("Fecha:"), now);
    co_await voucherRow(device, QStringLiteral("Empleado:"), voucher.employee.name, true);
    co_await voucherRow(device, QStringLiteral("Cargo:"), position);
    co_await voucherRow(device, QStringLiteral("Autoriza:"), voucher.authorizer);

    co_await device.feedLines(1);
    co_await left(device, QStringLiteral("Detalle:"), 22, true);
    co_await left(device, voucher.note, 22);
    co_await device.printSeparator();
    co_await voucherRow(device, shown.first, shown.second, true);
    co_await device.printSeparator();

    co_await device.feedLines(3);
    co_await centred(device, kSignatureLine, 22);
    co_await centred(device, QStringLiteral("Firma Empleado"), 18);
    co_await device.feedLines(2);
    co_await centred(device, kSignatureLine, 22);
    co_await centred(device, QStringLiteral("Firma Encargado"), 18);
    co_await printer.finishAndCut();
}
