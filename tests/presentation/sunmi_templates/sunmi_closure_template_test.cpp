// The device closing ticket: its lines in order, the key fallbacks, the
// difference mark, the show flags and the values that end it.

#include "presentation/screens/settings/printing/sunmi_templates/sunmi_closure_template.h"
#include "device_ticket_fixture.h"
#include "support/qstring_printer.h"

#include <functional>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;
using namespace device_ops;

namespace {

// The amounts are chosen so that derived figures can be told from copied ones. The methods expect
// 40000 + 20000 = 60000 and 60500 is reported, so the difference has to print as 500.00, while the
// "difference" key says 999.00. There is no "reportTitle", so the default title is used.
ClosingReportData baseData() {
    return ordered_json::parse(R"({
        "closingNumber": "42", "date": "15/12/2026", "userOpen": "admin", "userClose": "María",
        "openTime": "08:00 a. m.", "closeTime": "06:00 p. m.", "openingAmount": "10000.00",
        "totalSales": "57000.00", "totalReported": "60500.00", "difference": "999.00",
        "paymentMethods": [
            {"name": "Efectivo", "expected": "40000.00", "amount": "40500.00"},
            {"name": "Tarjeta", "expected": "20000.00", "amount": "20000.00"}],
        "movementsList": [
            {"type": "Ingreso", "detail": "Cambio", "amount": "5000.00"},
            {"type": "Retiro", "detail": "Proveedor", "amount": "2000.00"}],
        "observations": "Todo bien"})");
}

// Sets the heading only. The show flags keep their defaults, and with these the full-report test
// expects every block to be printed.
ClosingPreviewModel baseSettings() {
    ClosingPreviewModel s;
    s.businessName = QStringLiteral("Panadería La Espiga");
    s.address = QStringLiteral("San José");
    s.phone = QStringLiteral("2222-3333");
    return s;
}

// Each call gets a fixture of its own, so the operations returned belong to one ticket. The
// references stay valid because run() drives the coroutine to its end before print() returns.
QStringList print(const ClosingReportData& data, const ClosingPreviewModel& settings) {
    DeviceTicketFixture f;
    return f.run(SunmiClosureTemplate::printClosure(f.printer, data, settings));
}

}  // namespace

// Compares the complete list, so an extra, missing or misplaced operation fails as well as a wrong
// text.
TEST(SunmiClosureTemplate, PrintsTheWholeReportInOrder) {
    // Amounts given as plain text come out with a thousands separator, "57000.00" as 57,000.00.
    // The column widths of each row add up to 12: 6 + 6 for a label and its value, 5 + 3 + 4 for
    // the methods, 3 + 6 + 3 for the movements. Efectivo's reported amount is bold because it
    // differs from the expected one, and Tarjeta's is not because both are equal.
    const QStringList expected =
        QStringList{
            "initialise",
            text("Panadería La Espiga", 34, "center", true),
            text("San José"),
            text("Tel: 2222-3333"),
            "feed|1",
            text("REPORTE CAJA", 28, "center", true),
            text("# 42", 24, "center", true),
            text("Fecha: 15/12/2026"),
            "separator",
            row2("Cajero:", "María"),
            row2("Inicio:", "08:00 a. m."),
            row2("Fin:", "06:00 p. m."),
            "separator",
            text("RESUMEN GENERAL", 24, "center", true),
            "feed|1",
            // The closure's payments: the float is in no expected amount.
            row2("Ventas Totales:", "57,000.00"),
            row2("Fondo Apertura:", "10,000.00"),
            row2("Ingresos (+):", "5,000.00"),
            row2("Retiros (-):", "2,000.00"),
            "separator",
            row2("Total Esperado:", "60,000.00", true),
            row2("Total Reportado:", "60,500.00"),
            row2("Diferencia:", "500.00", true),
            "separator",
            text("MÉTODOS DE PAGO", 24, "center", true),
            "feed|1",
            "row|Método:5:24:left:bold|Esp.:3:24:right:bold|Rep.:4:24:right:bold",
            "row|Efectivo:5:24:left|40,000.00:3:24:right|40,500.00:4:24:right:bold",
            "row|Tarjeta:5:24:left|20,000.00:3:24:right|20,000.00:4:24:right",
            "separator",
            text("MOVIMIENTOS DE CAJA", 24, "center", true),
            "feed|1",
            "row|Tipo:3:24:left:bold|Detalle:6:24:left:bold|Monto:3:24:right:bold",
            "separator",
            "row|Ingreso:3:24:left|Cambio:6:24:left|5,000.00:3:24:right",
            "row|Retiro:3:24:left|Proveedor:6:24:left|2,000.00:3:24:right",
            "separator",
            text("OBSERVACIONES:", 24, "left", true),
            text("Todo bien", 24, "left"),
            "feed|1",
            "feed|1",
            text("*** FIN REPORTE ***"),
        } +
        kFinish;
    EXPECT_EQ(print(baseData(), baseSettings()), expected);
}

// Each case changes one aspect of the base report and names the lines that must and must not
// appear. All of them have to reach the end of the ticket: incomplete or odd values here are
// replaced or skipped and stop nothing. The last case shows that an empty business name still
// prints its line, while an empty address or phone prints none.
TEST(SunmiClosureTemplate, ReadsTheDataLeniently) {
    struct Case {
        const char* name;
        std::function<void(ClosingReportData&, ClosingPreviewModel&)> change;
        QStringList present;
        QStringList absent;
    };
    const std::vector<Case> cases = {
        {"missing keys take their fallbacks",
         [](ClosingReportData& d, ClosingPreviewModel&) {
             // Without "totalReported" the reported sum is 0, so the difference becomes 0 - 60,000
             // = -60,000.00. Erasing "reportTitle", which the base data lacks, changes nothing,
             // and missing observations drop their whole block.
             for (const char* key : {"closingNumber", "date", "userClose", "openTime", "closeTime", "reportTitle",
                                     "observations", "openingAmount", "totalReported"})
                 d.erase(key);
         },
         {text("# ---", 24, "center", true), text("Fecha: --/--/----"), row2("Cajero:", "admin"),
          row2("Inicio:", "--:--"), row2("Fin:", "--:--"), text("REPORTE CAJA", 28, "center", true),
          row2("Fondo Apertura:", "0.00"), row2("Total Reportado:", "0.00"), row2("Diferencia:", "-60,000.00", true)},
         {text("OBSERVACIONES:", 24, "left", true)}},
        {"an empty closing number",
         [](ClosingReportData& d, ClosingPreviewModel&) { d["closingNumber"] = ""; },
         {text("# ---", 24, "center", true)},
         {}},
        {"its own title",
         [](ClosingReportData& d, ClosingPreviewModel&) { d["reportTitle"] = "REIMPRESIÓN CAJA"; },
         {text("REIMPRESIÓN CAJA", 28, "center", true)},
         {text("REPORTE CAJA", 28, "center", true)}},
        {"no movements: the map's totals",
         [](ClosingReportData& d, ClosingPreviewModel&) {
             // With no list to add up, the two totals are taken from the map's own keys, and the
             // movements table with its heading is left out.
             d.erase("movementsList");
             d["additions"] = "150.00";
             d["withdrawals"] = "20.00";
         },
         {row2("Ingresos (+):", "150.00"), row2("Retiros (-):", "20.00")},
         {text("MOVIMIENTOS DE CAJA", 24, "center", true)}},
        {"movements of both kinds: the map's totals ignored",
         [](ClosingReportData& d, ClosingPreviewModel&) {
             // The list wins over the same two keys when it is there: 5,000.00 and 2,000.00 are
             // printed, not 150.00 and 20.00.
             d["additions"] = "150.00";
             d["withdrawals"] = "20.00";
         },
         {row2("Ingresos (+):", "5,000.00"), row2("Retiros (-):", "2,000.00")},
         {row2("Ingresos (+):", "150.00")}},
        {"anything without ingreso or add is a withdrawal",
         [](ClosingReportData& d, ClosingPreviewModel&) {
             // Upper and lower case make no difference to the type. The additions are 1 + 2 = 3;
             // the rest, including an empty and a missing type, gives 10 + 20 + 40 + 80 + 160 =
             // 310. A movement without type and detail still gets its row, with those two columns
             // empty.
             d["movementsList"] = ordered_json::parse(R"([
                 {"type": "add", "amount": "1.00"}, {"type": "INGRESO", "amount": "2.00"},
                 {"type": "retiro", "amount": "10.00"}, {"type": "withdraw", "amount": "20.00"},
                 {"type": "", "amount": "40.00"}, {"amount": "80.00"}, {"type": "gasto", "amount": "160.00"}])");
         },
         {row2("Ingresos (+):", "3.00"), row2("Retiros (-):", "310.00"), "row|:3:24:left|:6:24:left|80.00:3:24:right"},
         {}},
        {"a method at 0 and 0 gets no row",
         [](ClosingReportData& d, ClosingPreviewModel&) {
             // "0" and "0.00" are compared as numbers, so both count as zero and the row is
             // dropped.
             d["paymentMethods"].push_back({{"name", "SINPE"}, {"expected", "0"}, {"amount", "0.00"}});
             // An entry that is not a map is passed over here, whereas one in the movements list
             // ends the ticket, as the next test shows.
             d["paymentMethods"].push_back("no es un mapa");
             // A method without a name is kept because its amounts are not zero, and it prints as
             // N/A.
             d["paymentMethods"].push_back({{"expected", "5.00"}, {"amount", "5.00"}});
         },
         {text("MÉTODOS DE PAGO", 24, "center", true), "row|N/A:5:24:left|5.00:3:24:right|5.00:4:24:right"},
         {"row|SINPE:5:24:left|0.00:3:24:right|0.00:4:24:right"}},
        {"no method with a row: no table",
         [](ClosingReportData& d, ClosingPreviewModel&) {
             // "x" is no number and reads as 0, so the only method has zero on both sides. With no
             // row left, the heading and the column titles go too.
             d["paymentMethods"] = ordered_json::parse(R"([{"name": "Efectivo", "expected": "0", "amount": "x"}])");
         },
         {},
         {text("MÉTODOS DE PAGO", 24, "center", true),
          "row|Método:5:24:left:bold|Esp.:3:24:right:bold|Rep.:4:24:right:bold"}},
        {"the difference mark: 0.005 no, 0.02 above and below yes",
         [](ClosingReportData& d, ClosingPreviewModel&) {
             // Small rounding remainders must not be marked: 0.005 too much stays plain and prints
             // as 100.00, while 0.02 is bold in either direction. The limit itself lies between
             // these two values and is not pinned down here.
             d["paymentMethods"] = ordered_json::parse(R"([
                 {"name": "A", "expected": "100.00", "amount": "100.005"},
                 {"name": "B", "expected": "100.00", "amount": "100.02"},
                 {"name": "C", "expected": "100.00", "amount": "99.98"}])");
         },
         {"row|A:5:24:left|100.00:3:24:right|100.00:4:24:right",
          "row|B:5:24:left|100.00:3:24:right|100.02:4:24:right:bold",
          "row|C:5:24:left|100.00:3:24:right|99.98:4:24:right:bold"},
         {}},
        {"every show flag off",
         [](ClosingReportData&, ClosingPreviewModel& s) {
             // Hiding a block does not take it out of the sums: the expected total is still
             // 60,000.00 although the methods table it comes from is not printed.
             s.showClosingNumber = s.showUsers = s.showOpenCloseTime = s.showTotalSales = s.showOpeningAmount =
                 s.showTotalReported = s.showDifference = s.showPaymentMethodsDetail = s.showMovementsDetail =
                     s.showObservations = s.showAdditions = s.showWithdrawals = false;
         },
         // The additions and withdrawals rows have no switch on the device.
         {row2("Ingresos (+):", "5,000.00"), row2("Retiros (-):", "2,000.00"),
          row2("Total Esperado:", "60,000.00", true)},
         {text("# 42", 24, "center", true), row2("Cajero:", "María"), row2("Inicio:", "08:00 a. m."),
          row2("Ventas Totales:", "57,000.00"), row2("Fondo Apertura:", "10,000.00"),
          row2("Total Reportado:", "60,500.00"), row2("Diferencia:", "500.00", true),
          text("MÉTODOS DE PAGO", 24, "center", true), text("MOVIMIENTOS DE CAJA", 24, "center", true),
          text("OBSERVACIONES:", 24, "left", true)}},
        {"an empty heading",
         [](ClosingReportData&, ClosingPreviewModel& s) { s.businessName = s.address = s.phone = QString(); },
         {text("", 34, "center", true)},
         {text("", 24), text("Tel: ")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh copies for each case, so that one change does not carry over into the next.
        ClosingReportData data = baseData();
        ClosingPreviewModel settings = baseSettings();
        c.change(data, settings);
        const QStringList ops = print(data, settings);
        // Lines are compared as whole operations, with size, alignment and bold, so the right text
        // in another style counts as absent.
        for (const QString& line : c.present) EXPECT_TRUE(ops.contains(line)) << line.toStdString();
        for (const QString& line : c.absent) EXPECT_FALSE(ops.contains(line)) << line.toStdString();
        // The last four operations are the closing line and the three of kFinish, which proves
        // that the ticket was printed to its end and cut.
        EXPECT_EQ(ops.mid(ops.size() - 4), QStringList{text("*** FIN REPORTE ***")} + kFinish);
    }
}

// Unlike the lenient cases above, these values end the ticket with an exception. The number of
// operations shows how far it came, and a ticket broken off like this must not be cut.
TEST(SunmiClosureTemplate, AValueOfTheWrongKindOrAFailingDeviceEndsIt) {
    struct Case {
        const char* name;
        std::function<void(ClosingReportData&, ClosingPreviewModel&, RecordingDevicePrinter&)> change;
        int operations;  // how many reached the device
    };
    // The counts follow the order of the full ticket. The movements are added up before anything
    // is sent, so a bad list gives 0. A bad title fails after initialise, three heading lines and
    // a feed, so 5; a bad cashier comes after title, number, date and separator as well, so 9.
    const std::vector<Case> cases = {
        {"movements not a list",
         [](ClosingReportData& d, ClosingPreviewModel&, RecordingDevicePrinter&) { d["movementsList"] = "ninguno"; },
         0},
        {"a movement that is not a map",
         [](ClosingReportData& d, ClosingPreviewModel&, RecordingDevicePrinter&) { d["movementsList"].push_back(5); },
         0},
        {"a title that is not a text",
         [](ClosingReportData& d, ClosingPreviewModel&, RecordingDevicePrinter&) { d["reportTitle"] = 7; }, 5},
        {"a cashier that is not a text",
         [](ClosingReportData& d, ClosingPreviewModel&, RecordingDevicePrinter&) { d["userClose"] = 1; }, 9},
        {"the device fails in the middle",
         [](ClosingReportData&, ClosingPreviewModel&, RecordingDevicePrinter& device) { device.failAt(12); }, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is built here and not through print(), because the device has to be prepared
        // beforehand and asked afterwards. After a throw run() returns no list.
        DeviceTicketFixture f;
        ClosingReportData data = baseData();
        ClosingPreviewModel settings = baseSettings();
        c.change(data, settings, f.device);
        EXPECT_ANY_THROW(f.run(SunmiClosureTemplate::printClosure(f.printer, data, settings)));
        EXPECT_EQ(f.device.count(), c.operations);
        EXPECT_FALSE(f.device.operations().contains("cut"));
    }

    // A cashier of the wrong kind is harmless while its line is off.
    DeviceTicketFixture f;
    ClosingReportData data = baseData();
    data["userClose"] = 1;
    ClosingPreviewModel settings = baseSettings();
    // A hidden line's value is not read at all, so the same wrong cashier that stopped the ticket
    // above now lets it run through to the cut.
    settings.showUsers = false;
    EXPECT_TRUE(f.run(SunmiClosureTemplate::printClosure(f.printer, data, settings)).contains("cut"));
}
