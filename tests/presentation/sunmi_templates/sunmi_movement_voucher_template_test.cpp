// The device voucher of an employee movement.

#include "presentation/screens/settings/printing/sunmi_templates/sunmi_movement_voucher_template.h"
#include "core/format/locale_format.h"
#include "device_ticket_fixture.h"
#include "support/qstring_printer.h"

using namespace device_ops;

namespace {

// Builds the recorded form of a two-cell row, with 4 for the label and 8 for the value. The bold
// mark is placed twice, since both cells take it: a bold "MONTO:" gives
// "row|MONTO::4:22:left:bold|" and then the value cell. The three-argument arg() fills the places
// in one pass, so a percent sign inside a value is not taken for a placeholder.
QString vrow(const QString& label, const QString& value, bool bold = false) {
    const QString b = bold ? QStringLiteral(":bold") : QString();
    return QStringLiteral("row|%1:4:22:left%3|%2:8:22:left%3").arg(label, value, b);
}

// Baseline voucher; the kind decides the title and whether the figure is money or hours. Salary
// and amount belong together: 240000 gives 3000 an overtime hour, so 15000 comes out as 5.0 hours
// in the table below. Changing one of them changes that result.
SunmiEmployeeVoucher voucher(MovementType kind) {
    SunmiEmployeeVoucher v;
    v.authorizer = QStringLiteral("admin");
    v.businessName = QStringLiteral("La Espiga");
    v.currencySymbol = QStringLiteral("₡");
    v.employee.name = QStringLiteral("Ana Mora");
    v.employee.position = QStringLiteral("Panadera");
    v.employee.baseSalary = 240000;
    v.note = QStringLiteral("Adelanto de quincena");
    v.amount = 15000;
    v.phone = QStringLiteral("2222-3333");
    v.kind = kind;
    return v;
}

// Shared by the employee's and the manager's signature lines, which must have the same length.
const QString kLine(25, QChar(u'_'));

}  // namespace

// Checks the full order for a "vale". The business name is given as "La Espiga" and expected in
// capitals, while the employee's name keeps its case.
TEST(SunmiMovementVoucherTemplate, PrintsTheVoucherInOrder) {
    DeviceTicketFixture f;
    const QStringList expected =
        QStringList{
            "initialise",
            text("LA ESPIGA", 30, "center", true),
            text("Tel: 2222-3333", 22),
            text("VALE", 26, "center", true),
            "separator",
            vrow("Fecha:", "15/12/2026 02:30 p. m."),
            vrow("Empleado:", "Ana Mora", true),
            vrow("Cargo:", "Panadera"),
            vrow("Autoriza:", "admin"),
            "feed|1",
            text("Detalle:", 22, "left", true),
            text("Adelanto de quincena", 22, "left"),
            "separator",
            vrow("MONTO:", "₡15,000.00", true),
            "separator",
            "feed|3",
            text(kLine, 22),
            text("Firma Empleado", 18),
            "feed|2",
            text(kLine, 22),
            text("Firma Encargado", 18),
        } +
        kFinish;
    const QStringList ops =
        f.run(SunmiMovementVoucherTemplate::printVoucher(f.printer, voucher(MovementType::vale), f.clock));
    // The day-period text is the locale's.
    QStringList shown = expected;
    // Index 5 is the date row, counted from zero: initialise, name, phone, title, separator, date.
    // A line added above it moves the index. The clock is read again after printing, so it must
    // stand still between the two.
    shown[5] = vrow("Fecha:", LocaleFormat::date(f.clock.now(), QStringLiteral("dd/MM/yyyy hh:mm a")));
    EXPECT_EQ(ops, shown);
}

// Overtime ("bono") shows a quantity of hours in place of the amount. The hours come from the note
// if it names them, then from the amount divided by the hourly rate, and are "N/A" when neither
// works. In the note case the salary would have given 5.0, so the expected 2.5 shows that the note
// wins.
TEST(SunmiMovementVoucherTemplate, TitlesAndFigures) {
    struct Case {
        const char* name;
        MovementType kind;
        bool copy;
        QString note;
        double baseSalary;
        // No value here prints "N/A" as the position; the row itself stays.
        std::optional<QString> position;
        QString title;
        QString figure;
        QString cargo;
    };
    const std::vector<Case> cases = {
        {"the copy", MovementType::abono, true, "Abono", 240000, "Panadera", "ABONO (COPIA)",
         vrow("MONTO:", "₡15,000.00", true), vrow("Cargo:", "Panadera")},
        {"payroll payment", MovementType::pagoNomina, false, "Quincena", 240000, "Panadera", "NÓMINA",
         vrow("MONTO:", "₡15,000.00", true), vrow("Cargo:", "Panadera")},
        {"deduction without a position", MovementType::deduccion, false, "Uniforme", 240000, std::nullopt, "DEDUCCIÓN",
         vrow("MONTO:", "₡15,000.00", true), vrow("Cargo:", "N/A")},
        {"overtime hours from the note", MovementType::bono, false, "Trabajó 2.5 HORAS el sábado", 240000, "Panadera",
         "TIEMPO EXTRA", vrow("CANTIDAD:", "2.5 Horas", true), vrow("Cargo:", "Panadera")},
        // 240000 * 2 / 30 / 8 * 1.5 = 3000 an hour: 15000 is 5 hours.
        {"overtime hours from the salary", MovementType::bono, false, "Sábado", 240000, "Panadera", "TIEMPO EXTRA",
         vrow("CANTIDAD:", "5.0 Horas", true), vrow("Cargo:", "Panadera")},
        {"overtime without hours nor salary", MovementType::bono, false, "Sábado", 0, "Panadera", "TIEMPO EXTRA",
         vrow("CANTIDAD:", "N/A", true), vrow("Cargo:", "Panadera")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceTicketFixture f;
        SunmiEmployeeVoucher v = voucher(c.kind);
        v.isCopy = c.copy;
        v.note = c.note;
        v.employee.baseSalary = c.baseSalary;
        v.employee.position = c.position;
        const QStringList ops = f.run(SunmiMovementVoucherTemplate::printVoucher(f.printer, v, f.clock));
        // The title is fourth because the baseline has both a name and a phone. value() gives an
        // empty string when the list is too short, so the check then fails without stopping the
        // run.
        EXPECT_EQ(ops.value(3), text(c.title, 26, "center", true));
        EXPECT_TRUE(ops.contains(c.figure)) << c.figure.toStdString();
        EXPECT_TRUE(ops.contains(c.cargo)) << c.cargo.toStdString();
    }
}
