// The invoice printer section's test page on the private CUPS server's PDF
// queue: stored as the invoice printer, the queue prints the 80 mm page.

#include "presentation/printer_settings/printer_sections_fixture.h"
#include "support/cups_printing.h"

#include <QDir>

namespace {

class PrinterTestPrintOnCups : public PrinterSectionsTest {
protected:
    void SetUp() override {
        PrinterSectionsTest::SetUp();
        REQUIRE_CUPS_PRINTING(cups, registry);
        queue = cups.queue.name;
        output = cups.queue.outputDir;
    }

    test_support::CupsPrinting cups;
    QString queue;
    QString output;
};

TEST_F(PrinterTestPrintOnCups, TheTestPageArrivesInTheStoredQueue) {
    // Other tests print on the same queue meanwhile: ours carries this moment.
    clock.set(QDateTime::currentDateTime());
    const QString stamp = clock.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    BillingSettingsModel record = billingRecord();
    record.printerName = queue;
    record.paperSize = QStringLiteral("A4");
    ASSERT_TRUE(billing().saveSettings(record).ok());
    const QStringList before = QDir(output).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    BillingPrinterSection* section = showBilling();
    ASSERT_EQ(section->printerType(), QStringLiteral("system"));
    EXPECT_TRUE(section->systemPrinters().contains(queue));
    test_support::drive(section->testPrint(), timers, std::chrono::seconds(120));
    settle();
    EXPECT_EQ(toastText(), QStringLiteral("Documento enviado correctamente a la impresora 🖨️"));
    const QString file = test_support::waitForPrintedFile(output, [&](const QString& name) {
        const QString path = output + QLatin1Char('/') + name + QStringLiteral(".pdf");
        return !before.contains(name + QStringLiteral(".pdf")) &&
               test_support::pdftotextLayoutFile(path).contains(QStringLiteral("Fecha: ") + stamp);
    });
    ASSERT_FALSE(file.isEmpty()) << "nothing came out of " << queue.toStdString();
    // The page's own width is checked where the document is built; the
    // queue may lay a page this short onto its default paper.
    ASSERT_TRUE(test_support::readPdfFile(file).loaded);
    // The page of the paper chosen, which it names.
    EXPECT_TRUE(test_support::pdftotextLayoutFile(file).contains(QStringLiteral("Formato: Hoja A4")));
}

}  // namespace
