// A stored sale printed on the private CUPS queue that the test script
// starts, read back from what the queue wrote.

#include "core/clock.h"
#include "core/manual_timers.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "platform/plugin_registry.h"
#include "platform/printing.h"
#include "presentation/overlays/toast.h"
#include "presentation/screens/settings/printing/helpers/billing_pdf/billing_invoice_printer.h"
#include "support/cups_printing.h"
#include "support/drive_task.h"
#include "support/fakes/recording_device_printer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QWidget>

namespace {

// The jobs the queue took, seen through the real service.
class CountingPrinting final : public platform::Printing {
public:
    explicit CountingPrinting(std::shared_ptr<platform::Printing> real) : _real(std::move(real)) {}
    std::vector<platform::PrinterInfo> listPrinters() override { return _real->listPrinters(); }
    // Forwards the call unchanged and notes the id only when the queue accepted the job. A refused
    // job leaves the list as it was, so its length counts the accepted prints.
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

// paperSize goes into the invoice design; widthMm is the page width expected back from the queue.
struct InvoicePaperCase {
    const char* paperSize;
    double widthMm;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// InvoicePaperCase. Without it, failure messages would show the raw bytes of the parameter.
void PrintTo(const InvoicePaperCase& paper, std::ostream* out) { *out << paper.paperSize; }

class BillingInvoiceOnCups : public ::testing::TestWithParam<InvoicePaperCase> {};

// The queue keeps the document's own paper: a roll comes out as wide as the
// roll, not laid onto the queue's default sheet.
TEST_P(BillingInvoiceOnCups, ASalePrintsOnTheQueueOnItsPaperAndReadsBack) {
    test_support::CupsPrinting cups;
    REQUIRE_CUPS_PRINTING(cups);
    const test_support::TestPrintQueue& queue = cups.queue;
    auto printing = std::make_shared<CountingPrinting>(cups.printing);

    ManualClock clock{QDateTime(QDate(2026, 3, 7), QTime(9, 0))};
    ManualTimers timers{&clock};
    // Stands in for the device printer, so the test can show that a sale sent to a named queue
    // does not go there too.
    RecordingDevicePrinter device;
    SunmiPrinterService service{device, timers, clock, [](const QString&) {}};
    QStringList log;
    BillingInvoicePrinter printer{service, timers, clock, printing, [&](const QString& line) { log << line; }};
    QWidget window;
    // The window is declared after the timers, so it is destroyed first, while the timers handed
    // to the toast still exist.
    window.resize(900, 600);
    window.show();
    new Toast(&window, timers);

    InvoicePrintJob job;
    job.context = &window;
    job.currencySymbol = QStringLiteral("$");
    job.invoice.id = 4821;
    job.invoice.date = QDateTime(QDate(2026, 3, 7), QTime(14, 5));
    // The figures agree with the lines below: 2 x 850 = 1700, plus 1300 gives 3000; with 390 tax
    // the total is 3390, which the payment covers exactly.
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

    // Must be an ASSERT, because the id is read by index below. The log goes into the message to
    // show what the printer reported.
    ASSERT_EQ(printing->jobIds.size(), 1u) << log.join('\n').toStdString();
    EXPECT_FALSE(device.count());
    const test_support::PrintedDocument printed = test_support::printedJob(queue, printing->jobIds[0]);
    ASSERT_FALSE(printed.path.isEmpty()) << "cups-pdf wrote nothing for job " << printing->jobIds[0];
    ASSERT_TRUE(printed.pdf.loaded) << printed.pdf.error.toStdString();
    EXPECT_EQ(printed.pages(), 1);
    // The tolerance allows for page sizes rounded to PDF points: 80 mm is 226.77 points, and 227
    // points make 80.08 mm.
    EXPECT_NEAR(printed.widthMm(), GetParam().widthMm, 1.0);
    const QString& text = printed.text;
    for (const char* expected : {"Panadería La Espiga", "Factura N° 4821", "Cliente: Ana Mora", "Cajero: maria"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The 58 mm and 44 mm cases end here; A4 and 80 mm go on to the line checks.
    if (GetParam().widthMm < 80) return;  // the narrow rolls lay lines out apart
    // The gaps between columns vary with the layout, so each accepts one or more spaces. The
    // dollar signs are escaped because a bare one would mean the end of the text.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pan baguette +2 +\\$850.00 +\\$1,700.00"))))
        << text.toStdString();
    // Accepts either label, "TOTAL:" or "TOTAL A PAGAR:".
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("TOTAL( A PAGAR)?: +\\$3,390.00"))))
        << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Papers, BillingInvoiceOnCups,
                         ::testing::Values(InvoicePaperCase{"A4", 210.0}, InvoicePaperCase{"80mm", 80.0},
                                           InvoicePaperCase{"58mm", 58.0}, InvoicePaperCase{"44mm", 44.0}),
                         [](const ::testing::TestParamInfo<InvoicePaperCase>& info) {
                             // GoogleTest wants names of letters and digits, unique within the
                             // suite. "A4" stays, and "80mm" becomes "Roll80".
                             const std::string paper = info.param.paperSize;
                             return paper == "A4" ? paper : "Roll" + std::to_string(int(info.param.widthMm));
                         });

namespace {

// One invoice printed on the test queue and read back.
class InvoiceReadBack {
public:
    // Keeps its own copy of the queue description. One window and one printer then serve every job
    // the test prints.
    explicit InvoiceReadBack(const test_support::TestPrintQueue& queue) : _queue(queue) {
        _window.resize(900, 600);
        _window.show();
        new Toast(&_window, _timers);
    }
    // Returns a job without items, and the invoice amounts are left for the test to fill in. The
    // sale and the names are the same each time, so tests can look for "Factura N° 4821" and the
    // business name.
    InvoicePrintJob job(const QString& paper) {
        InvoicePrintJob job;
        job.context = &_window;
        job.currencySymbol = QStringLiteral("₡");
        job.invoice.id = 4821;
        job.invoice.date = QDateTime(QDate(2026, 3, 7), QTime(14, 5));
        job.invoice.customerName = QStringLiteral("Ana Mora");
        job.invoice.userName = QStringLiteral("maria");
        job.payments = {{{"method", "Efectivo"}, {"amount", 0.0}}};
        job.design.paperSize = paper;
        job.design.businessName = QStringLiteral("Panadería La Espiga");
        job.settings.printerName = _queue.name;
        return job;
    }
    // Exactly one job must have been accepted; otherwise an empty document comes back, and callers
    // check pdf.loaded before reading on. After a successful print the newest id is the last in
    // the list, whatever was printed earlier with this object.
    test_support::PrintedDocument print(const InvoicePrintJob& job) {
        const std::size_t before = _printing->jobIds.size();
        test_support::drive(_printer.printInvoice(job), _timers, std::chrono::seconds(60));
        if (_printing->jobIds.size() != before + 1) return {};
        return test_support::printedJob(_queue, _printing->jobIds.back());
    }

private:
    // The order of these members matters: _printing is built from _cups, _timers points at _clock,
    // and _printer takes the service, timers, clock and printing above it.
    test_support::TestPrintQueue _queue;
    test_support::CupsPrinting _cups;
    // The plugin is registered first and _cups.printing is read only afterwards, to be wrapped in
    // the counter.
    std::shared_ptr<CountingPrinting> _printing = [this] {
        _cups.registerPlugin();
        return std::make_shared<CountingPrinting>(_cups.printing);
    }();
    ManualClock _clock{QDateTime(QDate(2026, 3, 7), QTime(9, 0))};
    ManualTimers _timers{&_clock};
    RecordingDevicePrinter _device;
    SunmiPrinterService _service{_device, _timers, _clock, [](const QString&) {}};
    BillingInvoicePrinter _printer{_service, _timers, _clock, _printing, [](const QString&) {}};
    QWidget _window;
};

}  // namespace

TEST(BillingRollsOnCups, NoAmountIsSplitAndTheClosingLineFitsEveryRoll) {
    test_support::TestPrintQueue queue;
    REQUIRE_TEST_PRINT_QUEUE(queue);
    InvoiceReadBack reading(queue);
    for (const char* paper : {"80mm", "58mm", "44mm"}) {
        SCOPED_TRACE(paper);
        InvoicePrintJob job = reading.job(QString::fromLatin1(paper));
        job.design.showQuantity = true;
        job.design.showUnitPrice = true;
        // The long name presses on the amount columns, hardest on the narrowest roll. The sums
        // match: 3 x 13,000 = 39,000, plus 3,900 gives 42,900.
        job.items = {{{"name", "Harina de trigo especial para panadería 25 kg"},
                      {"quantity", 3},
                      {"price", 13000.0},
                      {"total", 39000.0}},
                     {{"name", "Queque"}, {"quantity", 1}, {"price", 3900.0}, {"total", 3900.0}}};
        job.invoice.subtotal = 42900;
        job.invoice.total = 42900;
        const test_support::PrintedDocument printed = reading.print(job);
        ASSERT_TRUE(printed.pdf.loaded) << printed.pdf.error.toStdString();
        // Each amount is searched as one piece, so a line break inside it makes the check fail.
        // The leading currency sign keeps "₡3,900.00" from matching within a larger amount.
        for (const char* amount : {"₡13,000.00", "₡39,000.00", "₡3,900.00", "₡42,900.00"})
            EXPECT_TRUE(printed.text.contains(QString::fromUtf8(amount))) << amount << "\n"
                                                                          << printed.text.toStdString();
        // Searched whole as well, so a closing line that is wrapped or cut off at the edge fails.
        EXPECT_TRUE(printed.text.contains(QStringLiteral("Factura generada por Tolvano POS")))
            << printed.text.toStdString();
    }
}

TEST(BillingRollsOnCups, AVoidedSaleReprintsMarkedAnuladaAtTheTopOnEveryLayout) {
    test_support::TestPrintQueue queue;
    REQUIRE_TEST_PRINT_QUEUE(queue);
    InvoiceReadBack reading(queue);
    for (const char* paper : {"A4", "80mm", "58mm", "44mm"}) {
        SCOPED_TRACE(paper);
        InvoicePrintJob job = reading.job(QString::fromLatin1(paper));
        job.items = {{{"name", "Queque"}, {"quantity", 1}, {"price", 3900.0}, {"total", 3900.0}}};
        job.invoice.total = 3900;
        job.invoice.status = QStringLiteral("voided");
        const test_support::PrintedDocument printed = reading.print(job);
        ASSERT_TRUE(printed.pdf.loaded) << printed.pdf.error.toStdString();
        // indexOf gives -1 when the mark is missing, which the first check reports. The second
        // needs the mark before the business name, and it also fails when the name itself is
        // missing, since no position is below -1.
        const qsizetype mark = printed.text.indexOf(QStringLiteral("ANULADA"));
        EXPECT_GE(mark, 0) << printed.text.toStdString();
        EXPECT_LT(mark, printed.text.indexOf(QStringLiteral("Panadería La Espiga"))) << printed.text.toStdString();
        // The status is the only thing changed between the two prints, so the mark can come from
        // nothing else.
        job.invoice.status = QStringLiteral("active");
        EXPECT_FALSE(reading.print(job).text.contains(QStringLiteral("ANULADA")));
    }
}

TEST(BillingRollsOnCups, EveryA4SheetOfALongInvoiceCarriesTheNumberAndThePageCount) {
    test_support::TestPrintQueue queue;
    REQUIRE_TEST_PRINT_QUEUE(queue);
    InvoiceReadBack reading(queue);
    InvoicePrintJob job = reading.job(QStringLiteral("A4"));
    // Enough lines to run past one A4 sheet; 41 x 1,000 gives the total of 41,000.
    for (int i = 1; i <= 41; ++i)
        job.items.push_back({{"name", QStringLiteral("Producto %1").arg(i).toStdString()},
                             {"quantity", 1},
                             {"price", 1000.0},
                             {"total", 1000.0}});
    job.invoice.total = 41000;
    const test_support::PrintedDocument printed = reading.print(job);
    ASSERT_TRUE(printed.pdf.loaded) << printed.pdf.error.toStdString();
    // With a single page the loop below would prove nothing about the sheets that follow the
    // first.
    ASSERT_GE(printed.pages(), 2);
    // The extracted text puts a form feed between pages. Skipping empty parts drops the piece
    // after a closing form feed, and the next check makes sure that every page has an entry to
    // index.
    const QStringList sheets = printed.text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(sheets.size(), printed.pages());
    for (int page = 1; page <= printed.pages(); ++page) {
        // Pages count from 1, the list from 0.
        const QString& sheet = sheets[page - 1];
        SCOPED_TRACE(page);
        EXPECT_TRUE(sheet.contains(QStringLiteral("Panadería La Espiga"))) << sheet.toStdString();
        EXPECT_TRUE(sheet.contains(QStringLiteral("Factura N° 4821"))) << sheet.toStdString();
        // The count must be the real number of pages: on a two-page invoice the first sheet reads
        // "Página 1 de 2".
        EXPECT_TRUE(sheet.contains(QStringLiteral("Página %1 de %2").arg(page).arg(printed.pages())))
            << sheet.toStdString();
    }
}
