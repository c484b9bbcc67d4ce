// A stored sale printed on the private CUPS queue that the test script
// starts, read back from what the queue wrote.

#include "core/clock.h"
#include "core/manual_timers.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "platform/plugin_registry.h"
#include "platform/printing.h"
#include "presentation/overlays/toast.h"
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_invoice_printer.h"
#include "support/drive_task.h"
#include "support/fakes/recording_device_printer.h"
#include "support/test_print_queue.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QWidget>

extern "C" void PrintingPluginRegisterWithRegistrar(platform::PluginRegistrar*);

namespace {

// The jobs the queue took, seen through the real service.
class CountingPrinting final : public platform::Printing {
public:
    explicit CountingPrinting(std::shared_ptr<platform::Printing> real) : _real(std::move(real)) {}
    std::vector<platform::PrinterInfo> listPrinters() override { return _real->listPrinters(); }
    platform::PrintResult printPdf(const QString& printer, const QString& path, const QString& job,
                                   const QSizeF& page) override {
        const platform::PrintResult result = _real->printPdf(printer, path, job, page);
        if (result.ok) jobIds.push_back(result.jobId);
        return result;
    }
    std::vector<int> jobIds;

private:
    std::shared_ptr<platform::Printing> _real;
};

}  // namespace

struct InvoicePaperCase {
    const char* paperSize;
    double widthMm;
};
void PrintTo(const InvoicePaperCase& paper, std::ostream* out) { *out << paper.paperSize; }

class BillingInvoiceOnCups : public ::testing::TestWithParam<InvoicePaperCase> {};

// The queue keeps the document's own paper: a roll comes out as wide as the
// roll, not laid onto the queue's default sheet.
TEST_P(BillingInvoiceOnCups, ASalePrintsOnTheQueueOnItsPaperAndReadsBack) {
    test_support::TestPrintQueue queue;
    REQUIRE_TEST_PRINT_QUEUE(queue);
    platform::PluginRegistry registry;
    platform::PluginRegistrar registrar{"PrintingPlugin", &registry};
    PrintingPluginRegisterWithRegistrar(&registrar);
    auto printing = std::make_shared<CountingPrinting>(registry.get<platform::Printing>());

    ManualClock clock{QDateTime(QDate(2026, 3, 7), QTime(9, 0))};
    ManualTimers timers{&clock};
    RecordingDevicePrinter device;
    SunmiPrinterService service{device, timers, clock, [](const QString&) {}};
    QStringList log;
    BillingInvoicePrinter printer{service, timers, clock, printing, [&](const QString& line) { log << line; }};
    QWidget window;
    window.resize(900, 600);
    window.show();
    new Toast(&window, timers);

    InvoicePrintJob job;
    job.context = &window;
    job.currencySymbol = QStringLiteral("$");
    job.invoice.id = 4821;
    job.invoice.date = QDateTime(QDate(2026, 3, 7), QTime(14, 5));
    job.invoice.subtotal = 3000;
    job.invoice.tax = 390;
    job.invoice.total = 3390;
    job.invoice.customerName = QStringLiteral("Ana Mora");
    job.invoice.userName = QStringLiteral("maria");
    job.items = {{{"name", "Pan baguette"}, {"quantity", 2}, {"price", 850.0}, {"total", 1700.0}},
                 {{"name", "Queque"}, {"quantity", 1}, {"price", 1300.0}, {"total", 1300.0}}};
    job.payments = {{{"method", "Efectivo"}, {"amount", 3390.0}}};
    job.design.paperSize = QString::fromLatin1(GetParam().paperSize);
    job.design.businessName = QStringLiteral("Panadería La Espiga");
    job.settings.printerName = queue.name;
    test_support::drive(printer.printInvoice(job), timers, std::chrono::seconds(60));

    ASSERT_EQ(printing->jobIds.size(), 1u) << log.join('\n').toStdString();
    EXPECT_FALSE(device.count());
    const test_support::PrintedDocument printed = test_support::printedJob(queue, printing->jobIds[0]);
    ASSERT_FALSE(printed.path.isEmpty()) << "cups-pdf wrote nothing for job " << printing->jobIds[0];
    ASSERT_TRUE(printed.pdf.loaded) << printed.pdf.error.toStdString();
    EXPECT_EQ(printed.pages(), 1);
    EXPECT_NEAR(printed.widthMm(), GetParam().widthMm, 1.0);
    const QString& text = printed.text;
    for (const char* expected : {"Panadería La Espiga", "Factura N° 4821", "Cliente: Ana Mora", "Cajero: maria"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    if (GetParam().widthMm < 80) return;  // the narrow rolls lay lines out apart
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pan baguette +2 +\\$850.00 +\\$1,700.00"))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("TOTAL( A PAGAR)?: +\\$3,390.00"))))
        << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Papers, BillingInvoiceOnCups,
                         ::testing::Values(InvoicePaperCase{"A4", 210.0}, InvoicePaperCase{"80mm", 80.0},
                                           InvoicePaperCase{"58mm", 58.0}, InvoicePaperCase{"44mm", 44.0}),
                         [](const ::testing::TestParamInfo<InvoicePaperCase>& info) {
                             const std::string paper = info.param.paperSize;
                             return paper == "A4" ? paper : "Roll" + std::to_string(int(info.param.widthMm));
                         });
