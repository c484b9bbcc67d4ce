// The device payroll report.

#include "presentation/screens/settings/printing/sunmi_templates/sunmi_payroll_template.h"
#include "device_ticket_fixture.h"
#include "support/qstring_printer.h"

#include <QVariantMap>

using namespace device_ops;

namespace {

// Wraps the employees in a fixed report. The total is set here and not added up from them, which
// is why both tests expect 250,000.00, even the one with an empty list.
SunmiPayrollReport report(QVariantList employees) {
    SunmiPayrollReport r;
    r.address = QStringLiteral("San José");
    r.businessName = QStringLiteral("Panadería La Espiga");
    r.employees = std::move(employees);
    r.startDate = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    // Just the day reaches the paper: 23:59 on the 15th prints as "Corte: 15/12/2026".
    r.endDate = QDateTime(QDate(2026, 12, 15), QTime(23, 59));
    r.periodId = 7;
    r.phone = QStringLiteral("2222-3333");
    r.total = 250000;
    return r;
}

// The opening lines common to both tests, up to the period number. The dates and the employee
// count follow in each test, because the count depends on the list passed in.
const QStringList kHeading{
    "initialise", text("Panadería La Espiga", 34, "center", true), text("San José"),   text("Tel: 2222-3333"),
    "feed|1",     text("REPORTE DE PLANILLA", 28, "center", true), text("Periodo #7"),
};

}  // namespace

// With an empty list there is a single separator between the count and the total, and no
// placeholder text for the missing employees.
TEST(SunmiPayrollTemplate, NoEmployeesPrintsTheHeadingAndTheTotal) {
    DeviceTicketFixture f;
    const QStringList expected = kHeading +
                                 QStringList{text("Inicio: 01/12/2026  ·  Corte: 15/12/2026", 22),
                                             text("Colaboradores: 0", 22),
                                             "separator",
                                             row2("TOTAL PLANILLA:", "250,000.00", true),
                                             "feed|1",
                                             text("*** FIN REPORTE ***")} +
                                 kFinish;
    EXPECT_EQ(f.run(SunmiPayrollTemplate::printPayroll(f.printer, report({}))), expected);
}

// Each employee's block ends with its own separator, and the last of these also sets off the
// total, so no second one is expected there.
TEST(SunmiPayrollTemplate, EmployeeBlocksWithTheirMovements) {
    // Amounts are stored without a sign and the flag supplies it: 20000 with isNegative prints
    // "-20,000.00", and 5000 without the flag prints "+5,000.00". The net pay is printed as given:
    // 300000 - 20000 + 5000 would be 285000, yet the row shows the stored 280,000.00.
    const QVariantMap ana{
        {"name", "Ana Mora"},
        {"position", "Panadera"},
        {"baseSalary", 300000.0},
        {"finalPay", 280000.0},
        {"movements",
         QVariantList{
             QVariantMap{{"type", "Vale"},
                         {"note", "Adelanto"},
                         {"amount", 20000.0},
                         {"isNegative", true},
                         {"date", QDateTime(QDate(2026, 12, 3), QTime(9, 5))}},
             // No sign flag: money for the employee; a date as text prints no date line.
             QVariantMap{{"type", "Bono"}, {"note", "Extra"}, {"amount", 5000.0}, {"date", "03/12/2026"}},
         }},
    };
    // An empty position leaves its line out, and without movements the "Movimientos:" heading and
    // the feed before it go too. The two money rows stay, with the missing amounts read as 0.00.
    const QVariantMap luis{{"name", "Luis"}, {"position", ""}};  // no salary, no movements
    DeviceTicketFixture f;
    const QStringList expected = kHeading +
                                 QStringList{
                                     text("Inicio: 01/12/2026  ·  Corte: 15/12/2026", 22),
                                     text("Colaboradores: 2", 22),
                                     "separator",
                                     text("ANA MORA", 26, "left", true),
                                     text("Panadera", 22, "left"),
                                     row2("Salario Base:", "300,000.00"),
                                     "feed|1",
                                     text("Movimientos:", 22, "left", true),
                                     "row|Vale:3:22:left|Adelanto:6:22:left|-20,000.00:3:22:right",
                                     text("03/12 09:05", 18, "left"),
                                     "row|Bono:3:22:left|Extra:6:22:left|+5,000.00:3:22:right",
                                     row2("NETO A PAGAR:", "280,000.00", true),
                                     "separator",
                                     text("LUIS", 26, "left", true),
                                     row2("Salario Base:", "0.00"),
                                     row2("NETO A PAGAR:", "0.00", true),
                                     "separator",
                                     row2("TOTAL PLANILLA:", "250,000.00", true),
                                     "feed|1",
                                     text("*** FIN REPORTE ***"),
                                 } +
                                 kFinish;
    // Blocks follow the order of the list, and names are printed in capitals: "Ana Mora" becomes
    // "ANA MORA".
    EXPECT_EQ(f.run(SunmiPayrollTemplate::printPayroll(f.printer, report({ana, luis}))), expected);
}
