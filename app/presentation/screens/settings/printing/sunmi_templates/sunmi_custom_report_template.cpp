/*
 * Prints a list of labelled amounts as a three-part report. printReport passes the entries to
 * sections, which assigns each one to a group by words in its label, and printSection then writes
 * each group as a title and two-column rows, with valueText choosing between a count and a money
 * format. Within a group the entries keep their incoming order.
 */
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_custom_report_template.h"

#include "core/clock.h"
#include "core/format/date_patterns.h"
#include "core/format/locale_format.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_template_lines.h"

#include <cmath>

using namespace sunmi_lines;

namespace {

using Section = std::vector<std::pair<QString, double>>;

// Case-sensitive substring search, so the caller passes lower-cased text and lower-case words. The
// words are read as Latin-1 and should stay plain ASCII.
bool containsAny(const QString& text, std::initializer_list<const char*> words) {
    for (const char* word : words)
        if (text.contains(QLatin1String(word))) return true;
    return false;
}

// NaN and infinity become 0 here, which matters later because valueText converts counts to an
// integer.
double numberOf(double value) { return std::isfinite(value) ? value : 0.0; }

// Title and entries are taken by value so that they survive the suspensions. An empty group prints
// nothing, not even its title or separator.
QCoro::Task<void> printSection(platform::DevicePrinter& device, QString title, Section entries) {
    if (entries.empty()) co_return;
    co_await centred(device, std::move(title), 22, true);
    co_await device.feedLines(1);
    for (const auto& entry : entries)
        co_await device.printRow(columns(column(entry.first, 8, style(22, DeviceAlignment::left)),
                                         column(SunmiCustomReportTemplate::valueText(entry.first, entry.second), 4,
                                                style(22, DeviceAlignment::right, true))));
    co_await device.printSeparator();
}

}  // namespace

CustomReportSections SunmiCustomReportTemplate::sections(const CustomReportEntries& data) {
    CustomReportSections sorted;
    for (const CustomReportEntry& line : data) {
        const QString key = line.label.toLower();
        const std::pair<QString, double> entry{line.label, numberOf(line.amount)};
        // The first match wins: "Faltante venta" goes to the summary because "venta" is tested
        // before "faltante".
        if (containsAny(key, {"venta", "facturas", "gastos", "cant"}))
            sorted.summary.push_back(entry);
        else if (containsAny(key, {"sobrante", "faltante"}))
            sorted.cashControl.push_back(entry);
        else
            sorted.paymentMethods.push_back(entry);
    }
    return sorted;
}

QString SunmiCustomReportTemplate::valueText(const QString& label, double amount) {
    // "Cantidad" with 12.9 gives "12", and -2.7 would give "-2". The "(Cant)" test looks at the
    // label in its original case, unlike the first one.
    if (label.toLower().contains(QLatin1String("cantidad")) || label.contains(QLatin1String("(Cant)")))
        return QString::number(qint64(std::trunc(amount)));
    return LocaleFormat::number(amount, 2);
}

// The clock is read after the first suspensions, so both it and the printer must stay alive until
// the task ends.
QCoro::Task<void> SunmiCustomReportTemplate::printReport(SunmiPrinterService& printer, CustomReportEntries data,
                                                         QString endDate, ClosingPreviewModel settings,
                                                         QString startDate, const Clock& clock) {
    platform::DevicePrinter& device = printer.device();
    const CustomReportSections sorted = sections(data);
    co_await device.initialise();
    co_await centred(device, settings.businessName.toUpper(), 30, true);
    co_await centred(device, QStringLiteral("REPORTE PERSONALIZADO"), 26, true);
    co_await centred(device, startDate + QStringLiteral(" - ") + endDate, 22);
    co_await centred(device, QStringLiteral("Generado: ") + LocaleFormat::date(clock.now(), DatePatterns::kDayTime),
                     20);
    co_await device.printSeparator();
    co_await printSection(device, QStringLiteral("RESUMEN"), sorted.summary);
    co_await printSection(device, QStringLiteral("MÉTODOS DE PAGO"), sorted.paymentMethods);
    co_await printSection(device, QStringLiteral("CONTROL DE CAJA"), sorted.cashControl);
    co_await device.feedLines(1);
    co_await centred(device, QStringLiteral("*** FIN DEL REPORTE ***"), 22);
    co_await printer.finishAndCut();
}
