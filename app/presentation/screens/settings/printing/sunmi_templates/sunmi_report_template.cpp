/*
 * Flattens a table into receipt lines: each record becomes a run of "header: value" lines followed
 * by a blank feed, since the columns are not laid side by side. The footer counts records, not
 * printed lines.
 */
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_report_template.h"

#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_template_lines.h"

#include <algorithm>

using namespace sunmi_lines;

QCoro::Task<void> SunmiReportTemplate::printReport(SunmiPrinterService& printer, SunmiTableReport report) {
    platform::DevicePrinter& device = printer.device();
    co_await device.initialise();
    if (!report.businessName.isEmpty()) co_await centred(device, report.businessName, 30, true);
    co_await centred(device, report.title.toUpper(), 26, true);
    if (!report.subtitle.isEmpty()) co_await centred(device, report.subtitle, 22);
    co_await device.printSeparator();
    // An empty report still prints its header and footer, with a count of 0.
    if (report.records.isEmpty()) co_await centred(device, QStringLiteral("Sin registros"));
    for (const QStringList& record : report.records) {
        // Stops at the shorter list so neither at() runs out of range: five headers and three
        // values print three lines.
        const qsizetype fields = std::min(report.headers.size(), record.size());
        for (qsizetype i = 0; i < fields; ++i)
            co_await left(device, report.headers.at(i) + QStringLiteral(": ") + record.at(i), 22);
        co_await device.feedLines(1);
    }
    co_await device.printSeparator();
    co_await centred(device, QStringLiteral("--- Fin del Reporte (%1) ---").arg(report.records.size()), 22);
    co_await printer.finishAndCut();
}
