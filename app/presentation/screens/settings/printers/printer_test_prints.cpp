/*
 * Makes the sample content for the printer tests and finds out whether the built-in printer can be
 * used. invoiceTestPage returns a finished document, while cashTestData and inventoryTestReport
 * return only data that still has to be laid out. A test on the built-in printer awaits
 * readyDevicePrinter first and calls showNoDevicePrinter when the answer is false.
 */
#include "presentation/screens/settings/printers/printer_test_prints.h"

#include "core/format/date_patterns.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "infrastructure/services/printing/unavailable_device_printer.h"
#include "presentation/overlays/toast.h"
#include "presentation/screens/settings/printers/printer_type.h"
#include "presentation/screens/settings/printing/helpers/pdf_layout/pdf_blocks.h"

#include <chrono>
#include <nlohmann/json.hpp>

using namespace std::chrono_literals;

namespace printer_tests {

namespace {

// The paper as the section's list names it; an unknown one prints at 80 mm.
QString paperLabel(const QString& paperSize) {
    for (const PaperOption& option : paperOptions(PrinterFamily::invoices))
        if (option.value == paperSize) return option.label;
    // The same fallback as in invoiceTestPage, so the label agrees with the roll that is used.
    return QStringLiteral("Ticket 80 mm");
}

}  // namespace

QString testPageTimestamp(const QDateTime& at, int microseconds) {
    QString text = at.toString(DatePatterns::kStamp);
    // Only the last three digits count, padded with zeros: 7 adds "007" and 1250 adds "250". Zero
    // or a negative number adds nothing.
    if (microseconds > 0) text += QStringLiteral("%1").arg(microseconds % 1000, 3, 10, QLatin1Char('0'));
    return text;
}

pdf::PdfDocument invoiceTestPage(const QDateTime& at, const QString& paperSize, int microseconds) {
    using namespace pdf;
    const TextStyle centred = TextStyle{}.aligned(TextAlign::center);
    BlockPtr lines = column({
        text(QStringLiteral("*** PRUEBA DE IMPRESIÓN ***"), centred.sized(10).inBold()),
        space(8),
        text(QStringLiteral("Si ves este ticket, la conexión y el tamaño\nde papel están configurados correctamente."),
             centred.sized(9)),
        space(16),
        text(QString(40, QLatin1Char('-')), centred.sized(8)),
        space(6),
        text(QStringLiteral("Formato: ") + paperLabel(paperSize), centred.sized(8)),
        space(10),
        text(QStringLiteral("Fecha: ") + testPageTimestamp(at, microseconds), centred.sized(8)),
    });
    const BlockPtr content = padded(lines, Insets{5, 10, 5, 10});
    // The comparison is exact, so "a4" would end up on the 80 mm roll. The content is the same on
    // every paper and brings its own padding; only the kind of page changes.
    PdfDocument page = paperSize == QLatin1String("A4")     ? PdfDocument::a4({content})
                       : paperSize == QLatin1String("58mm") ? PdfDocument::roll(RollWidth::mm58, content, Insets{})
                       : paperSize == QLatin1String("44mm") ? PdfDocument::roll(RollWidth::mm44, content, Insets{})
                                                            : PdfDocument::roll(RollWidth::mm80, content, Insets{});
    page.setTitle(QStringLiteral("Prueba de impresión"));
    return page;
}

// The figures agree with each other: 15000.00 in cash and 10000.00 by card make the 25000.00 of
// both totals, which leaves a difference of 0.00 and the status "ok". Keep them in step when
// changing one. Amounts are texts, not numbers.
ClosingReportData cashTestData() {
    ClosingReportData data = ClosingReportData::object();
    data["closingNumber"] = "TEST";
    data["userOpen"] = "Admin";
    data["userClose"] = "Admin";
    data["openTime"] = "08:00 AM";
    data["closeTime"] = "06:00 PM";
    data["openingAmount"] = "5000.00";
    data["totalSales"] = "25000.00";
    data["totalReported"] = "25000.00";
    data["difference"] = "0.00";
    data["balanceStatus"] = "ok";
    // The explicit array call makes the outer list a JSON array, while each inner list of name and
    // value pairs becomes an object.
    data["paymentMethods"] = ClosingReportData::array({
        {{"name", "Efectivo"}, {"expected", "15000.00"}, {"amount", "15000.00"}},
        {{"name", "Tarjeta"}, {"expected", "10000.00"}, {"amount", "10000.00"}},
    });
    data["observations"] = "Prueba de impresión del sistema.";
    data["date"] = "01/01/2026";
    data["businessName"] = "MI NEGOCIO";
    data["address"] = "Direccion de prueba";
    data["phone"] = "2222-3333";
    return data;
}

// Filled in member order: title, subtitle, headers, rows. Each row has two cells, one for each
// header.
ReportTestPrint inventoryTestReport() {
    return {QStringLiteral("Prueba de Impresión"),
            QStringLiteral("Ajustes > Inventario"),
            {QStringLiteral("Campo"), QStringLiteral("Valor")},
            {{QStringLiteral("Tipo"), QStringLiteral("Reporte de inventario")},
             {QStringLiteral("Estado"), QStringLiteral("Conexión configurada correctamente")}}};
}

bool devicePrinterPresent(platform::DevicePrinter& device) {
    // Casting a pointer gives null on a mismatch, where casting a reference would throw. Any other
    // type of device counts as present.
    return dynamic_cast<UnavailableDevicePrinter*>(&device) == nullptr;
}

// The handles are taken by value, so they live in the coroutine frame during the wait. False means
// either that there is no device or that initPrinter refused, and callers cannot tell which.
QCoro::Task<bool> readyDevicePrinter(ProviderHandle<platform::DevicePrinter> device,
                                     ProviderHandle<SunmiPrinterService> service) {
    if (!devicePrinterPresent(device.get())) co_return false;
    QCoro::Task<bool> init = service->initPrinter();
    co_return co_await std::move(init);
}

void showNoDevicePrinter(const QWidget* context) {
    ToastOptions options;
    options.kind = ToastKind::error;
    options.duration = 4s;
    Toast::showMessage(context, QStringLiteral("⚠️ No se detectó hardware Sunmi en este dispositivo."), options);
}

}  // namespace printer_tests
