// The custom sales report printed on the private CUPS server's PDF queue, on
// A4 and on the 80 mm roll, read back from what came out.

#include "platform/plugin_registry.h"
#include "platform/printing.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/reports/reports_fixture.h"
#include "presentation/screens/reports/sales/custom_report_printer_helper.h"
#include "support/cups_printing.h"
#include "support/drive_task.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QWidget>

namespace {

// Here the registry is the one inherited from ReportsFixture: the macro gets it together with
// `cups`, and SetUp then gives it to the context from which the test takes its print outputs.
class CustomReportOnCups : public ReportsFixture {
protected:
    void SetUp() override {
        REQUIRE_CUPS_PRINTING(cups, registry);
        queue = cups.queue.name;
        output = cups.queue.outputDir;
        usePluginRegistry(context, &registry);
    }

    test_support::CupsPrinting cups;
    QString queue;
    QString output;
};

TEST_F(CustomReportOnCups, BothPapersComeOutOfTheQueue) {
    // Page widths in PDF points, 72 to the inch: 210 mm / 25.4 * 72 = 595.3 and 80 mm / 25.4 * 72
    // = 226.8.
    const struct {
        const char* paper;
        double width;
    } cases[] = {{"A4", 595.3}, {"80mm", 226.8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        // Taken before printing, so that files already in the folder can be ruled out below.
        const QStringList before = QDir(output).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        // The milliseconds make the business name differ from one print to the next, which lets
        // the file be recognised by its header.
        const QString marker = QStringLiteral("Espiga %1").arg(QDateTime::currentMSecsSinceEpoch());
        ClosingPreviewModel settings;
        settings.printerName = queue;
        settings.paperSize = QString::fromLatin1(c.paper);
        settings.businessName = marker;
        // The report lines are given directly, so no sales have to be stored for this test.
        const CustomReportEntries lines{{QStringLiteral("Total Facturas (3)"), 4500, CustomReportOrigin::invoices},
                                        {QStringLiteral("Efectivo"), 4500, CustomReportOrigin::paymentMethod}};
        QWidget screen;
        PrintOutputs outputs = PrintOutputs::of(context);
        // Without a device only the PDF way is left, and `outcome.pdf` is expected to hold a
        // result.
        outputs.device = nullptr;
        const CustomReportPrintOutcome outcome = test_support::drive(
            CustomReportPrinterHelper::printReport(&screen, lines, QStringLiteral("14/03/2026"), QString(), settings,
                                                   QStringLiteral("01/03/2026"), outputs),
            timers, std::chrono::seconds(120));
        ASSERT_TRUE(outcome.pdf.has_value());
        ASSERT_EQ(outcome.pdf->outcome, PrintOutcome::sent) << outcome.pdf->error.toStdString();
        // Other tests print on the same queue meanwhile: ours carries the marker.
        const QString file = test_support::waitForPrintedFile(output, [&](const QString& name) {
            const QString path = output + QLatin1Char('/') + name + QStringLiteral(".pdf");
            return !before.contains(name + QStringLiteral(".pdf")) &&
                   test_support::pdftotextLayoutFile(path).contains(marker, Qt::CaseInsensitive);
        });
        ASSERT_FALSE(file.isEmpty()) << "nothing came out of " << queue.toStdString();
        const test_support::PdfReadBack back = test_support::readPdfFile(file);
        ASSERT_TRUE(back.loaded);
        // Two points are about 0.7 mm, enough for rounding and far too little to confuse a roll
        // with a sheet.
        EXPECT_NEAR(back.pageSizes[0].width(), c.width, 2);
        EXPECT_TRUE(test_support::pdftotextLayoutFile(file).contains(QStringLiteral("Total Facturas (3)")));
    }
}

}  // namespace
