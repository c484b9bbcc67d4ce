// The custom sales report's document: the sections by the words of the
// labels, the page by the paper setting read back from the PDF, the styles on
// the layout kit's elements, and where a print goes.

#include "core/clock.h"
#include "core/format/locale_format.h"
#include "core/manual_timers.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "presentation/overlays/toast.h"
#include "presentation/screens/reports/sales/custom_report_layout.h"
#include "presentation/screens/reports/sales/custom_report_printer_helper.h"
#include "presentation/screens/reports/sales/pdf_generator_service.h"
#include "presentation/screens/settings/printing/helpers/print_smart.h"
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_custom_report_template.h"
#include "support/drive_task.h"
#include "support/fakes/fake_printing.h"
#include "support/fakes/recording_device_printer.h"
#include "support/pdf_read_back.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <functional>

namespace {

using O = CustomReportOrigin;

// When the report is made; the headings print it as 14/03 10:05 and 14/03/2026 10:05.
const QDateTime kMade(QDate(2026, 3, 14), QTime(10, 5));

// The business name is in mixed case here, while the documents print it in capitals.
ClosingPreviewModel settingsOn(const QString& paper) {
    ClosingPreviewModel settings;
    settings.paperSize = paper;
    settings.businessName = QStringLiteral("Panadería La Espiga");
    settings.address = QStringLiteral("Barrio Amón");
    settings.phone = QStringLiteral("2222-3333");
    return settings;
}

// "Ventas Totales" stands here twice, as the total and as a payment method, so a lookup by label
// alone would lose one of the two.
const CustomReportEntries kSample{
    {"Total Facturas (12)", 45000, O::invoices}, {"Ventas Totales", 45000, O::totalSales},
    {"Efectivo", 30000, O::paymentMethod},       {"Ventas Totales", 15000, O::paymentMethod},
    {"Sobrante de Caja", 500, O::overage},       {"Faltante de Caja", 200, O::shortage}};

// The end date is passed before the start date: the page reads "01/03/2026 - 14/03/2026".
pdf::PdfDocument document(const CustomReportEntries& data, const QString& paper) {
    return PdfGeneratorService::generate(data, QStringLiteral("14/03/2026"), QString(), settingsOn(paper),
                                         QStringLiteral("01/03/2026"), kMade);
}

// The laid-out texts still carry their size, weight and colour, which the text read back from the
// finished PDF does not give.
std::vector<pdf::LaidText> allTexts(const pdf::PdfDocument& doc) {
    std::vector<pdf::LaidText> out;
    for (const auto& page : doc.pages())
        for (const auto& text : page.texts()) out.push_back(text);
    return out;
}

// `nth` counts from 0 and goes down only on a text that matches, because the right side of && is
// skipped otherwise. The result points into `texts`, so callers keep the vector in a local for as
// long as they use it.
const pdf::LaidText* find(const std::vector<pdf::LaidText>& texts, const QString& wanted, int nth = 0) {
    for (const auto& text : texts)
        if (text.text == wanted && nth-- == 0) return &text;
    return nullptr;
}

TEST(CustomReportSectionsTest, TheWordsOfALabelChooseItsSection) {
    const struct {
        const char* label;
        const char* section;  // s: summary, m: payment methods, c: cash control
        const char* shown;    // the value written for 7.6
    } cases[] = {
        {"Ventas Totales", "s", "7.60"},   {"Venta a crédito", "s", "7.60"}, {"Total Facturas (4)", "s", "7.60"},
        {"Gastos menores", "s", "7.60"},   {"Cantidad", "s", "7"},           {"Sinpe (Cant)", "s", "7"},
        {"Sobrante de Caja", "c", "7.60"}, {"FALTANTE", "c", "7.60"},        {"Efectivo", "m", "7.60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString label = QString::fromUtf8(c.label);
        const CustomReportSections sorted = SunmiCustomReportTemplate::sections({{label, 7.6, O::paymentMethod}});
        // One entry fills one section, so if neither of these two holds it, it is among the
        // payment methods.
        const QString where = !sorted.summary.empty() ? "s" : !sorted.cashControl.empty() ? "c" : "m";
        EXPECT_EQ(where, QString::fromLatin1(c.section));
        // The decimal mark depends on the locale, so "7.60" in the table only stands for "two
        // decimals" and the real text comes from the formatter.
        const QString shown =
            QString::fromLatin1(c.shown) == QLatin1String("7") ? QStringLiteral("7") : LocaleFormat::number(7.6, 2);
        EXPECT_EQ(SunmiCustomReportTemplate::valueText(label, 7.6), shown);
        // The PDF shows the same value under the same section.
        const auto texts = allTexts(document({{label, 7.6, O::paymentMethod}}, QStringLiteral("A4")));
        const QString title = where == "s"   ? QStringLiteral("RESUMEN OPERATIVO")
                              : where == "c" ? QStringLiteral("CONTROL DE CAJA (DIFERENCIAS)")
                                             : QStringLiteral("DETALLE POR MÉTODOS DE PAGO");
        // The titles are matched whole, so a value under another heading fails here.
        ASSERT_NE(find(texts, title), nullptr);
        ASSERT_NE(find(texts, shown), nullptr);
    }
}

// Any setting with "a4" in it counts as A4, whatever the case or the characters around it.
// Everything else in the table goes on a roll.
TEST(CustomReportDocumentTest, ThePaperSettingChoosesTheSheet) {
    const struct {
        const char* paper;
        bool a4;
        double headingSize;
    } cases[] = {
        {"A4", true, 16},    {"a4", true, 16},    {" A4 ", true, 16}, {"xa4y", true, 16},
        {"80mm", false, 10}, {"58mm", false, 10}, {"44mm", false, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        EXPECT_EQ(PdfGeneratorService::isA4(QString::fromLatin1(c.paper)), c.a4);
        const pdf::PdfDocument doc = document(kSample, QString::fromLatin1(c.paper));
        // The sheet size is taken from the finished bytes, not from the layout, so it is what a
        // PDF reader would see.
        const test_support::PdfReadBack back = test_support::readPdf(doc.toPdf());
        ASSERT_TRUE(back.loaded) << back.error.toStdString();
        ASSERT_EQ(back.pageCount, 1);
        // Sizes are in points. The roll is 226.8 wide, which is 80 mm (80 / 25.4 x 72), for the
        // 58mm and 44mm settings as well; at 44mm only the heading shrinks, from 10 to 9.
        if (c.a4) {
            EXPECT_NEAR(back.pageSizes[0].width(), 595.3, 1);
            EXPECT_NEAR(back.pageSizes[0].height(), 841.9, 1);
        } else {
            EXPECT_NEAR(back.pageSizes[0].width(), 226.8, 1);
        }
        const QString text = back.pageTexts.join(u'\n');
        EXPECT_TRUE(text.contains(QStringLiteral("REPORTE PERSONALIZADO")));
        EXPECT_TRUE(text.contains(QStringLiteral("01/03/2026 - 14/03/2026")));
        const auto texts = allTexts(doc);
        const pdf::LaidText* heading = find(texts, QStringLiteral("REPORTE PERSONALIZADO"));
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->style.size, c.headingSize);
    }
}

TEST(CustomReportDocumentTest, CountsInBoldAndTheShortageInRed) {
    for (const char* paper : {"A4", "80mm"}) {
        SCOPED_TRACE(paper);
        const auto texts = allTexts(document(kSample, QString::fromLatin1(paper)));
        // The label is laid out as three texts, "Total Facturas (", "12" and ")", and only the
        // number is bold.
        const pdf::LaidText* count = find(texts, QStringLiteral("12"));
        ASSERT_NE(count, nullptr);
        EXPECT_TRUE(count->style.bold);
        const pdf::LaidText* before = find(texts, QStringLiteral("Total Facturas ("));
        ASSERT_NE(before, nullptr);
        EXPECT_FALSE(before->style.bold);
        EXPECT_NE(find(texts, QStringLiteral(")")), nullptr);
        // A label with no count in parentheses is one plain text.
        ASSERT_NE(find(texts, QStringLiteral("Efectivo")), nullptr);
        EXPECT_FALSE(find(texts, QStringLiteral("Efectivo"))->style.bold);
        // Both "Ventas Totales" rows are printed.
        EXPECT_NE(find(texts, QStringLiteral("Ventas Totales"), 1), nullptr);
    }
    const auto a4 = allTexts(document(kSample, QStringLiteral("A4")));
    // No other line of the sample has the amount 200 or 500, so the formatted number is enough to
    // find each one.
    const pdf::LaidText* shortage = find(a4, LocaleFormat::number(200, 2));
    const pdf::LaidText* overage = find(a4, LocaleFormat::number(500, 2));
    ASSERT_NE(shortage, nullptr);
    ASSERT_NE(overage, nullptr);
    EXPECT_EQ(shortage->style.color, QColor(QStringLiteral("#F44336")));
    EXPECT_EQ(overage->style.color, QColor(Qt::black));
    EXPECT_TRUE(shortage->style.bold);
    // The heading's time without the year, the box's with it.
    EXPECT_NE(find(a4, QStringLiteral("Generado: 14/03 10:05")), nullptr);
    EXPECT_NE(find(a4, QStringLiteral("14/03/2026 10:05")), nullptr);
}

// A report without lines is still a page; the section titles go and the frame around them stays.
TEST(CustomReportDocumentTest, AnEmptyReportKeepsItsHeadingAndClosingLine) {
    for (const char* paper : {"A4", "80mm"}) {
        SCOPED_TRACE(paper);
        const pdf::PdfDocument doc = document({}, QString::fromLatin1(paper));
        const auto texts = allTexts(doc);
        EXPECT_NE(find(texts, QStringLiteral("REPORTE PERSONALIZADO")), nullptr);
        EXPECT_NE(find(texts, QStringLiteral("--- Fin del Reporte ---")), nullptr);
        for (const char* title : {"RESUMEN", "RESUMEN OPERATIVO", "MÉTODOS DE PAGO", "CONTROL DE CAJA"})
            EXPECT_EQ(find(texts, QString::fromUtf8(title)), nullptr) << title;
    }
    const auto a4 = allTexts(document({}, QStringLiteral("A4")));
    EXPECT_NE(find(a4, QStringLiteral("PANADERÍA LA ESPIGA")), nullptr);
    EXPECT_NE(find(a4, QStringLiteral("Tel: 2222-3333")), nullptr);
    // Without an address or a phone the whole line is left out, so no "Tel:" stands there with
    // nothing after it.
    ClosingPreviewModel bare = settingsOn(QStringLiteral("A4"));
    bare.address.clear();
    bare.phone.clear();
    const auto plain = allTexts(PdfGeneratorService::generate({}, "14/03/2026", QString(), bare, "01/03/2026", kMade));
    for (const auto& text : plain) EXPECT_FALSE(text.text.startsWith(QStringLiteral("Tel:")));
    EXPECT_EQ(find(plain, QStringLiteral("Barrio Amón")), nullptr);
}

// A plain struct rather than a test fixture, because the routing test needs a fresh one for each
// case of its loop.
struct RoutingFixture {
    RoutingFixture() {
        window.resize(900, 600);
        window.show();
    }
    // A null device stands for a machine without the built-in printer. The printer's name travels
    // in the settings.
    CustomReportPrintOutcome print(const QString& printerName, bool withDevice = true) {
        ClosingPreviewModel settings = settingsOn(QStringLiteral("80mm"));
        settings.printerName = printerName;
        PrintOutputs outputs;
        outputs.device = withDevice ? &service : nullptr;
        outputs.printing = printing;
        outputs.clock = &clock;
        return test_support::drive(
            CustomReportPrinterHelper::printReport(&window, kSample, QStringLiteral("14/03/2026"), QString(), settings,
                                                   QStringLiteral("01/03/2026"), outputs),
            timers);
    }
    // Members are built in this order: the timers need the clock, the service needs the device,
    // the timers and the clock, and the toast needs the window.
    ManualClock clock{kMade};
    ManualTimers timers{&clock};
    RecordingDevicePrinter device;
    SunmiPrinterService service{device, timers, clock, [](const QString&) {}};
    // The queues a system print can find. One is called "sunmi" in lower case, to tell it from the
    // built-in printer's name.
    std::shared_ptr<FakePrinting> printing = std::make_shared<FakePrinting>(QStringList{"Caja", "sunmi"});
    QWidget window;
    // The window is its Qt parent and deletes it, so the raw pointer needs no delete.
    Toast* toast = new Toast(&window, timers);
};

const QString kSelectPrinter = noPrinterMessage(PrinterSetting::cash);
const QString kSent = QStringLiteral("Documento enviado correctamente a la impresora 🖨️");

// Only the exact name "Sunmi" with a working device prints on the device. If the device is absent
// or fails, even halfway through the ticket, the print falls back to the PDF; "Sunmi" is then
// treated like having no printer, so nothing is sent and the toast says so.
TEST(CustomReportPrinterHelperTest, ChoosesTheDeviceOrThePdf) {
    const auto none = [](RecordingDevicePrinter&) {};
    const struct {
        const char* name;
        QString printer;
        std::function<void(RecordingDevicePrinter&)> arrange;
        bool withDevice;
        bool onDevice;
        QString sentTo;  // empty: nothing reached the printing service
        // An empty string means that no toast is shown. A null one means the toast is not looked
        // at and the PDF outcome is checked instead.
        QString message;
    } cases[] = {
        {"Sunmi answering", "Sunmi", none, true, true, "", ""},
        {"Sunmi not answering", "Sunmi", [](RecordingDevicePrinter& d) { d.failFrom(1); }, true, false, "",
         kSelectPrinter},
        // bind, initialise, the template's initialise; its heading fails.
        {"Sunmi throwing", "Sunmi", [](RecordingDevicePrinter& d) { d.failAt(4); }, true, false, "", kSelectPrinter},
        {"no device here", "Sunmi", none, false, false, "", kSelectPrinter},
        {"sunmi in lower case", "sunmi", none, true, false, "sunmi", kSent},
        {"Ninguna", "Ninguna", none, true, false, "", kSelectPrinter},
        {"None", "None", none, true, false, "", kSelectPrinter},
        {"no name", "", none, true, false, "", kSelectPrinter},
        {"a system printer", "Caja", none, true, false, "Caja", kSent},
        {"a name no queue has", "Cocina", none, true, false, "", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so a document sent or a failure arranged earlier cannot leak
        // into the next.
        RoutingFixture f;
        c.arrange(f.device);
        const CustomReportPrintOutcome outcome = f.print(c.printer, c.withDevice);
        EXPECT_EQ(outcome.onDevice, c.onDevice);
        const auto sent = f.printing->sent();
        // Stops before the first entry is read when the number sent is wrong.
        ASSERT_EQ(sent.size(), c.sentTo.isEmpty() ? 0u : 1u);
        if (!sent.empty()) {
            EXPECT_EQ(sent[0].printer, c.sentTo);
            EXPECT_TRUE(test_support::pdftotextLayout(sent[0].bytes).contains(QStringLiteral("REPORTE PERSONALIZADO")));
        }
        if (c.message.isNull()) {
            // Not printed; printSmart says so in its own words.
            ASSERT_TRUE(outcome.pdf.has_value());
            // The name "Cocina" is not among the queues, so the outcome has to say so while
            // nothing is sent.
            EXPECT_EQ(outcome.pdf->outcome, PrintOutcome::printerNotFound);
        } else {
            // A hidden toast reads as empty, whatever text it may still hold.
            EXPECT_EQ(f.toast->isVisible() ? f.toast->text() : QString(), c.message);
        }
        // The comparison minds the case, so "sunmi" is checked here too: it must leave the device
        // untouched and go to the queue of that name.
        if (!c.printer.startsWith(QLatin1String("Sunmi"))) {
            EXPECT_EQ(f.device.count(), 0);
        }
    }
}

// The ticket has its own template apart from the PDF, so the two rows of the same name are counted
// here again.
TEST(CustomReportPrinterHelperTest, TheDeviceTicketGetsEveryLineOfTheList) {
    RoutingFixture f;
    ASSERT_TRUE(f.print(QStringLiteral("Sunmi")).onDevice);
    const QStringList printed = f.device.printedTexts();
    EXPECT_EQ(printed.count(QStringLiteral("Ventas Totales")), 2);
    for (const char* line : {"PANADERÍA LA ESPIGA", "Total Facturas (12)", "Efectivo", "Sobrante de Caja",
                             "Faltante de Caja", "*** FIN DEL REPORTE ***"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(line))) << line;
    // Looks for the cut among the recorded operations, not for its place in the sequence.
    EXPECT_TRUE(f.device.operations().contains(QStringLiteral("cut")));
}

}  // namespace
