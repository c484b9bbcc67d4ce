// The device table report and the custom sales report.

#include "core/format/locale_format.h"
#include "device_ticket_fixture.h"
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_custom_report_template.h"
#include "presentation/screens/settings/printing/sunmi_templates/sunmi_report_template.h"
#include "support/qstring_printer.h"

#include <limits>

using namespace device_ops;

// Headers and fields are paired by position, and printing stops at the shorter of the two. A feed
// closes each record, and the number in the last line counts records, not printed lines.
TEST(SunmiReportTemplate, OneLinePerFieldBothHaveAndTheRecordCount) {
    SunmiTableReport report;
    report.businessName = QStringLiteral("La Espiga");
    report.title = QStringLiteral("Stock actual");
    report.subtitle = QStringLiteral("Al 15/12/2026");
    report.headers = QStringList{"Producto", "Stock", "Mínimo", "Costo", "Precio"};
    // The first record has 3 fields for 5 headers, so it ends at "Mínimo" with no empty cost or
    // price line. The second has 6, and "extra" is dropped because no header is left for it.
    report.records = {QStringList{"Pan", "12", "5"}, QStringList{"Queque", "1", "2", "900", "1500", "extra"}};
    DeviceTicketFixture f;
    const QStringList expected =
        QStringList{
            "initialise",
            text("La Espiga", 30, "center", true),
            text("STOCK ACTUAL", 26, "center", true),
            text("Al 15/12/2026", 22),
            "separator",
            text("Producto: Pan", 22, "left"),
            text("Stock: 12", 22, "left"),
            text("Mínimo: 5", 22, "left"),
            "feed|1",
            text("Producto: Queque", 22, "left"),
            text("Stock: 1", 22, "left"),
            text("Mínimo: 2", 22, "left"),
            text("Costo: 900", 22, "left"),
            text("Precio: 1500", 22, "left"),
            "feed|1",
            "separator",
            text("--- Fin del Reporte (2) ---", 22),
        } +
        kFinish;
    EXPECT_EQ(f.run(SunmiReportTemplate::printReport(f.printer, report)), expected);
}

// "Sin registros" takes the place of the records, and the count still prints as 0. The business
// name and subtitle are unset, and their lines are left out instead of printing blank.
TEST(SunmiReportTemplate, NoRecordsAndNoHeading) {
    SunmiTableReport report;
    report.title = QStringLiteral("Kardex");
    report.headers = QStringList{"Fecha"};
    DeviceTicketFixture f;
    const QStringList expected =
        QStringList{
            "initialise", text("KARDEX", 26, "center", true),      "separator", text("Sin registros"),
            "separator",  text("--- Fin del Reporte (0) ---", 22),
        } +
        kFinish;
    EXPECT_EQ(f.run(SunmiReportTemplate::printReport(f.printer, report)), expected);
}

// The origin alone does not settle the section. Of the entries marked as payment methods, "Ventas
// con Tarjeta", "Cantidad vendida" and the second "Ventas Totales" belong to the summary, while
// "Efectivo" and "Descuentos" stay with the methods.
TEST(SunmiCustomReportTemplate, SortsIntoTheThreeSections) {
    using O = CustomReportOrigin;
    const CustomReportEntries data{
        {"Total Facturas (12)", 12, O::invoices},
        {"Ventas Totales", 150000.5, O::totalSales},
        {"Efectivo", 90000, O::paymentMethod},
        {"Ventas con Tarjeta", 60000.5, O::paymentMethod},
        {"Sobrante de Caja", 500, O::overage},
        {"Faltante de Caja", 200, O::shortage},
        {"Cantidad vendida", std::numeric_limits<double>::quiet_NaN(), O::paymentMethod},
        {"Descuentos", 1000, O::paymentMethod},
        // A method named like the fixed line keeps its own row.
        {"Ventas Totales", 7000, O::paymentMethod},
    };
    const CustomReportSections s = SunmiCustomReportTemplate::sections(data);
    using Entries = std::vector<std::pair<QString, double>>;
    // Entries keep their input order within a section, and a repeated label is neither merged nor
    // overwritten. The NaN has to come back as 0: NaN is unequal even to itself, so the comparison
    // could not pass otherwise.
    EXPECT_EQ(s.summary, (Entries{{"Total Facturas (12)", 12},
                                  {"Ventas Totales", 150000.5},
                                  {"Ventas con Tarjeta", 60000.5},
                                  {"Cantidad vendida", 0},
                                  {"Ventas Totales", 7000}}));
    EXPECT_EQ(s.paymentMethods, (Entries{{"Efectivo", 90000}, {"Descuentos", 1000}}));
    // Overage and shortage form the cash section, and the shortage keeps its positive 200.
    EXPECT_EQ(s.cashControl, (Entries{{"Sobrante de Caja", 500}, {"Faltante de Caja", 200}}));
}

// A label that counts things prints digits without decimals, cut toward zero: 12.9 gives "12" and
// not "13", -3.7 gives "-3" and not "-4". The match minds capitals, so "(Cant)" marks a count and
// "(cant)" an amount.
TEST(SunmiCustomReportTemplate, CountsAsDigitsAndAmountsInTheShopFormat) {
    struct Case {
        const char* label;
        double amount;
        QString shown;
    };
    const std::vector<Case> cases = {
        {"Cantidad de ventas", 12.9, "12"},
        {"Devoluciones (Cant)", -3.7, "-3"},
        // "cant" alone is no count.
        {"Cantón central", 1234.5, LocaleFormat::number(1234.5, 2)},
        {"Pan (cant)", 7.25, LocaleFormat::number(7.25, 2)},
        {"Efectivo", 90000, LocaleFormat::number(90000, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The labels are UTF-8 bytes with accents, as in "Cantón", so they are decoded explicitly.
        EXPECT_EQ(SunmiCustomReportTemplate::valueText(QString::fromUtf8(c.label), c.amount), c.shown);
    }
}

// The payment method is first in the data, yet the summary prints first: sections have a fixed
// order. With no overage or shortage, the cash section disappears along with its heading and
// separator.
TEST(SunmiCustomReportTemplate, PrintsTheSectionsInOrderAndLeavesEmptyOnesOut) {
    // Recorded form of one report row. Just the value cell is bold and right-aligned, unlike a row
    // where both cells share one style.
    const auto entry = [](const QString& label, const QString& value) {
        return QStringLiteral("row|%1:8:22:left|%2:4:22:right:bold").arg(label, value);
    };
    ClosingPreviewModel settings;
    settings.businessName = QStringLiteral("La Espiga");
    // Both threes in the summary are counts, but they print differently: "Total Facturas (3)"
    // takes the two-decimal format, and "Cantidad (Cant)" prints a plain "3" because of its label.
    const CustomReportEntries data{{"Efectivo", 90000, CustomReportOrigin::paymentMethod},
                                   {"Total Facturas (3)", 3, CustomReportOrigin::invoices},
                                   {"Cantidad (Cant)", 3, CustomReportOrigin::paymentMethod}};
    DeviceTicketFixture f;
    // The end date is passed before the start date, though the paper shows the start first. Both
    // are strings, so swapping them would still compile. The "Generado" line comes from the
    // fixture's clock.
    const QStringList ops = f.run(SunmiCustomReportTemplate::printReport(
        f.printer, data, QStringLiteral("15/12/2026"), settings, QStringLiteral("01/12/2026"), f.clock));
    const QStringList expected =
        QStringList{
            "initialise",
            text("LA ESPIGA", 30, "center", true),
            text("REPORTE PERSONALIZADO", 26, "center", true),
            text("01/12/2026 - 15/12/2026", 22),
            text("Generado: 15/12/2026 14:30", 20),
            "separator",
            text("RESUMEN", 22, "center", true),
            "feed|1",
            entry("Total Facturas (3)", LocaleFormat::number(3, 2)),
            entry("Cantidad (Cant)", "3"),
            "separator",
            text("MÉTODOS DE PAGO", 22, "center", true),
            "feed|1",
            entry("Efectivo", LocaleFormat::number(90000, 2)),
            "separator",
            "feed|1",
            text("*** FIN DEL REPORTE ***", 22),
        } +
        kFinish;
    EXPECT_EQ(ops, expected);
}
