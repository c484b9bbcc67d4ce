#pragma once
// What the printer sections' test buttons print: the invoice test page, the
// cash-closing test data and the inventory test report.

#include "presentation/screens/settings/printing/helpers/closing_report/closing_report_data.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_document.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace printer_tests {

// "2026-01-01 18:05:09.250", with three more digits when `microseconds`
// (0 to 999 beyond the milliseconds) is not zero.
QString testPageTimestamp(const QDateTime& at, int microseconds = 0);

// One 80 mm roll page without margins, whatever paper the section has.
pdf::PdfDocument invoiceTestPage(const QDateTime& at, int microseconds = 0);

// The closing map of a made-up day: number "TEST", two payment methods and
// neither cash movements nor shifts.
ClosingReportData cashTestData();

struct ReportTestPrint {
    QString title;
    QString subtitle;
    QStringList headers;
    QList<QStringList> rows;
};
ReportTestPrint inventoryTestReport();

// The message of the three sections when the built-in printer does not answer.
void showNoDevicePrinter(const QWidget* context);

}  // namespace printer_tests
