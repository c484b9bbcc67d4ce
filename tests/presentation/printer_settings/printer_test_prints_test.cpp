// The test buttons of the printer sections: the invoice test page read back,
// no print without a printer, the device printer missing or ready, and the
// cash and inventory test documents on their printers.

#include "presentation/screens/settings/printers/printer_test_prints.h"
#include "presentation/printer_settings/printer_sections_fixture.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"
#include "support/pdf_read_back.h"

#include <QRegularExpression>
#include <nlohmann/json.hpp>

using namespace std::chrono_literals;

namespace {

const PrinterFamily kEveryFamily[] = {PrinterFamily::invoices, PrinterFamily::cash, PrinterFamily::inventory};
const QString kNoDevice = QStringLiteral("⚠️ No se detectó hardware Sunmi en este dispositivo.");

// Adds to the section fixture what the print tests share: storing a printer without opening a
// section, running a section's test button to its end and reading the text of a job that was sent.
class PrinterTestPrintsTest : public PrinterSectionsTest {
protected:
    // Stores `name` (and no address) as the family's printer.
    void storePrinter(PrinterFamily family, const QString& name) {
        // The checks in here are ASSERT macros, which return from the function they stand in, so
        // this helper has to return void.
        switch (family) {
            case PrinterFamily::invoices: {
                BillingSettingsModel record = billingRecord();
                record.printerName = name;
                // With an address left in the record, the section would open on bluetooth and the
                // name would not decide the type.
                record.printerMacAddress = QString();
                ASSERT_TRUE(billing().saveSettings(record).ok());
                break;
            }
            case PrinterFamily::cash: {
                ClosingPreviewModel record = closingRecord();
                record.printerName = name;
                record.printerMacAddress = QString();
                ASSERT_TRUE(closing().save(record).ok());
                break;
            }
            case PrinterFamily::inventory:
                ASSERT_TRUE(general().updateInventoryPrinterName(name).ok());
                break;
        }
    }
    void runTest(PrinterSection* section) {
        // The test print is a task that has to be driven together with the fixture's timers, with
        // 60 seconds as its bound. The events are settled afterwards so that the message and the
        // sent jobs can be read straight after the call.
        test_support::drive(section->testPrint(), timers, 60s);
        settle();
    }
    // The type "sunmi" in each section, its test and the message alone.
    void expectNoDeviceInEverySection() {
        for (PrinterFamily family : kEveryFamily) {
            SCOPED_TRACE(int(family));
            // A usable system printer is stored first, then choosing the device type replaces it.
            // A section that fell back to "Caja" when the device is missing would send a job and
            // fail the check that nothing was sent.
            storePrinter(family, QStringLiteral("Caja"));
            PrinterSection* section = showSection(family);
            chooseType(PrinterType::sunmi);
            // The cash section confirms the choice of the device type with a message of its own,
            // which must not be mixed up with the result of the test.
            toast->clear();
            runTest(section);
            EXPECT_EQ(toastText(), kNoDevice);
            EXPECT_EQ(toast->kind(), ToastKind::error);
            EXPECT_TRUE(printing->sent().empty());
            leave(section);
        }
    }
    QString sentText(size_t index = 0) {
        // The jobs are fetched once, so the size check and the access use the same list. An index
        // past the end gives an empty text, and the check on the content then fails without a read
        // outside the list.
        const auto sent = printing->sent();
        return index < sent.size() ? test_support::pdftotextLayout(sent[index].bytes) : QString();
    }
};

// Microseconds follow the milliseconds directly, filled up to three digits, and are left out when
// zero: 250 ms and 7 µs give ".250007", 250 ms alone gives ".250". Milliseconds are always
// written, as ".000" if need be.
TEST(PrinterTestPage, TheDateCarriesMillisecondsAndMicrosecondsWhenThereAreAny) {
    const QDateTime at(QDate(2026, 1, 1), QTime(18, 5, 9, 250));
    const struct {
        int micro;
        const char* expected;
    } cases[] = {
        {0, "2026-01-01 18:05:09.250"}, {7, "2026-01-01 18:05:09.250007"}, {999, "2026-01-01 18:05:09.250999"}};
    for (const auto& c : cases) EXPECT_EQ(printer_tests::testPageTimestamp(at, c.micro), QLatin1String(c.expected));
    EXPECT_EQ(printer_tests::testPageTimestamp(QDateTime(QDate(2026, 3, 2), QTime(9, 0)), 0),
              QStringLiteral("2026-03-02 09:00:00.000"));
}

TEST_F(PrinterTestPrintsTest, TheInvoiceTestIsOnTheChosenPaperAndSaysWhich) {
    // The writer keeps page sizes in whole points.
    const struct {
        const char* paper;
        // The paper width in points, at 72 to the inch: 58 mm is 58 / 25.4 × 72 = 164.4, kept as
        // 164, and the 210 mm of A4 are 595.3, kept as 595.
        double width;
        const char* named;
    } cases[] = {{"58mm", 164, "Formato: Ticket 58 mm"},
                 {"A4", 595, "Formato: Hoja A4"},
                 {"44mm", 125, "Formato: Ticket 44 mm"},
                 {"80mm", 227, "Formato: Ticket 80 mm"}};
    for (const auto& c : cases) {
        const char* paper = c.paper;
        SCOPED_TRACE(paper);
        BillingSettingsModel record = billingRecord();
        record.printerName = QStringLiteral("Oficina");
        record.paperSize = QString::fromLatin1(paper);
        ASSERT_TRUE(billing().saveSettings(record).ok());
        // Sent jobs add up over the cases, so the count before each one is kept and the newest job
        // is the one examined.
        const size_t before = printing->sent().size();
        BillingPrinterSection* section = showBilling();
        chooseType(PrinterType::system);
        runTest(section);
        ASSERT_EQ(printing->sent().size(), before + 1);
        const auto sent = printing->sent().back();
        EXPECT_EQ(sent.printer, QStringLiteral("Oficina"));
        const test_support::PdfReadBack back = test_support::readPdf(sent.bytes);
        ASSERT_TRUE(back.loaded) << back.error.toStdString();
        ASSERT_EQ(back.pageCount, 1);
        EXPECT_NEAR(back.pageSizes[0].width(), c.width, 1.0);
        const QString text = back.pageTexts[0];
        // The narrow rolls wrap the lines where they must.
        const QString flat = text.simplified();
        for (const char* line :
             {"*** PRUEBA DE IMPRESIÓN ***",
              "Si ves este ticket, la conexión y el tamaño de papel están configurados correctamente.", c.named})
            EXPECT_TRUE(flat.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
        // Counts in the unflattened text: 40 dashes of the rule and 2 in "2026-03-02". Another
        // hyphen anywhere on the page changes the sum.
        EXPECT_EQ(text.count(QLatin1Char('-')), 40 + 2) << "the rule and the date's dashes";
        // The day is fixed, the time of day is not. The pattern has no end mark, so microseconds
        // may follow the three digits of the milliseconds.
        const QRegularExpression date(QStringLiteral("Fecha: 2026-03-02 \\d{2}:\\d{2}:\\d{2}\\.\\d{3}"));
        EXPECT_TRUE(date.match(flat).hasMatch()) << text.toStdString();
        EXPECT_EQ(toastText(), QStringLiteral("Documento enviado correctamente a la impresora 🖨️"));
        leave(section);
    }
}

// Choosing the system type stores nothing, so the name stored before still decides. Each of the
// four names here stands for no usable system printer, and the section has to ask for one instead
// of sending a job without a destination.
TEST_F(PrinterTestPrintsTest, WithoutAPrinterTheSystemTypePrintsNothingAndAsksForOne) {
    for (PrinterFamily family : kEveryFamily) {
        for (const char* stored : {"", "Ninguna", "None", "Sunmi"}) {
            SCOPED_TRACE(testing::Message() << int(family) << "/" << stored);
            storePrinter(family, QString::fromLatin1(stored));
            PrinterSection* section = showSection(family);
            chooseType(PrinterType::system);
            toast->clear();
            runTest(section);
            EXPECT_TRUE(printing->sent().empty());
            // The cash and inventory tests follow the stored "Sunmi": no
            // device here, so they go on to the PDF, which has no printer;
            // their message names the setting the reports use.
            const QString asked = family == PrinterFamily::cash        ? noPrinterMessage(PrinterSetting::cash)
                                  : family == PrinterFamily::inventory ? noPrinterMessage(PrinterSetting::inventory)
                                                                       : noPrinterMessage(PrinterSetting::invoices);
            EXPECT_EQ(toastText(), asked);
            leave(section);
        }
    }
}

TEST_F(PrinterTestPrintsTest, TheDeviceTypeWithoutTheDeviceSaysSoInEverySectionAndPrintsNothing) {
    expectNoDeviceInEverySection();
}

// Here a device printer is present but set to fail. The user has to see the same message as with
// no device at all, and no text may have been printed.
TEST_F(PrinterTestPrintsTest, ADevicePrinterThatNeverAnswersCountsAsMissing) {
    useDevicePrinter();
    device.failFrom(1);
    expectNoDeviceInEverySection();
    EXPECT_TRUE(device.printedTexts().isEmpty());
}

TEST_F(PrinterTestPrintsTest, AReadyDevicePrinterGetsTheTestOfItsSection) {
    useDevicePrinter();
    // Each section prints a text the other two do not have, so a page from the wrong section
    // cannot pass.
    const struct {
        PrinterFamily family;
        const char* printed;
    } cases[] = {{PrinterFamily::invoices, "*** PRUEBA DE IMPRESIÓN ***"},
                 {PrinterFamily::cash, "TEST"},
                 {PrinterFamily::inventory, "Conexión configurada correctamente"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        PrinterSection* section = showSection(c.family);
        chooseType(PrinterType::sunmi);  // stores "Sunmi"
        // The count runs on through the cases; only its growth shows that this section's test
        // reached the device.
        const int before = device.count();
        runTest(section);
        EXPECT_GT(device.count(), before);
        EXPECT_TRUE(device.printedTexts().join('\n').contains(QString::fromUtf8(c.printed)))
            << device.printedTexts().join('\n').toStdString();
        // With the device ready, the test must not also go out as a PDF to a system printer.
        EXPECT_TRUE(printing->sent().empty());
        leave(section);
    }
}

// The printers are stored before the sections open, and the cash test runs first, so job 0 is the
// cash report and job 1 the inventory table.
TEST_F(PrinterTestPrintsTest, TheCashAndInventoryTestDocumentsReachTheirPrinters) {
    storePrinter(PrinterFamily::cash, QStringLiteral("Caja"));
    storePrinter(PrinterFamily::inventory, QStringLiteral("Oficina"));
    CashPrinterSection* cash = showCash();
    runTest(cash);
    leave(cash);
    InventoryPrinterSection* inventory = showInventory();
    runTest(inventory);
    leave(inventory);
    const auto sent = printing->sent();
    // Has to stop the test when it fails, because both jobs are read by index below.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].printer, QStringLiteral("Caja"));
    const QString report = sentText(0);
    // The report's parts are compared without regard to case, so its layout may print them in
    // capitals; the inventory table further down has to match exactly.
    for (const char* part : {"TEST", "Efectivo", "Tarjeta", "Prueba de impresión del sistema."})
        EXPECT_TRUE(report.contains(QString::fromUtf8(part), Qt::CaseInsensitive)) << part;
    EXPECT_EQ(sent[1].printer, QStringLiteral("Oficina"));
    const QString table = sentText(1);
    for (const char* part :
         {"Prueba de Impresión", "Ajustes > Inventario", "Campo", "Valor", "Reporte de inventario", "Estado"})
        EXPECT_TRUE(table.contains(QString::fromUtf8(part))) << part << "\n" << table.toStdString();
}

TEST(PrinterTestData, TheCashMapHoldsTheMadeUpDayWithoutMovementsOrShifts) {
    const ClosingReportData data = printer_tests::cashTestData();
    EXPECT_EQ(data["closingNumber"], "TEST");
    EXPECT_EQ(data["paymentMethods"].size(), 2u);
    EXPECT_EQ(data["paymentMethods"][1]["name"], "Tarjeta");
    // Checked with contains because the map is const, and reading a key it does not have through
    // [] is undefined there. The two keys have to be absent, not just empty.
    EXPECT_FALSE(data.contains("movements"));
    EXPECT_FALSE(data.contains("shifts"));
    const QString phone = QString::fromStdString(data["phone"].get<std::string>());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{4}$")).match(phone).hasMatch());
    // Apart from the payment methods, each value has to be a string, amounts included, so a figure
    // added to the test data must go in as text.
    for (const auto& [key, value] : data.items())
        if (key != "paymentMethods") {
            EXPECT_TRUE(value.is_string()) << key;
        }
}

}  // namespace
