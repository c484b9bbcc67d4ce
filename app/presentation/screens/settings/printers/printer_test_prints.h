#pragma once
// What the printer sections' test buttons print: the invoice test page, the
// cash-closing test data and the inventory test report.

#include "core/providers/provider_handle.h"
#include "presentation/screens/settings/printing/helpers/closing_report/closing_report_data.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_document.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;
class SunmiPrinterService;
namespace platform {
class DevicePrinter;
}

namespace printer_tests {

// "2026-01-01 18:05:09.250", with three more digits when `microseconds`
// (0 to 999 beyond the milliseconds) is not zero.
QString testPageTimestamp(const QDateTime& at, int microseconds = 0);

// One page on the section's paper ("58mm", "44mm", "A4"; any other an 80 mm
// roll) that says which paper it is, so that each roll can be tried.
pdf::PdfDocument invoiceTestPage(const QDateTime& at, const QString& paperSize, int microseconds = 0);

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

// Whether this computer has the built-in printer at all: without it the
// device service still binds (as the driver does before it has found its
// device) and only the first print fails, so the test asks first.
bool devicePrinterPresent(platform::DevicePrinter& device);
// initPrinter when the device is there; false without it.
QCoro::Task<bool> readyDevicePrinter(ProviderHandle<platform::DevicePrinter> device,
                                     ProviderHandle<SunmiPrinterService> service);

// The message of the three sections when the built-in printer does not answer.
void showNoDevicePrinter(const QWidget* context);

}  // namespace printer_tests
