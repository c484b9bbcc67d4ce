// The device voucher of a cash movement.

#include "presentation/screens/settings/printing/sunmi_templates/sunmi_movement_template.h"
#include "device_ticket_fixture.h"
#include "support/qstring_printer.h"

using namespace device_ops;

namespace {

// Baseline ticket for both tests, with a value in each field so that no optional line is left out.
// The cases below change this copy, so a changed value here must be followed in the expected
// lines: an amount of 1500 is looked for as "1,500.00".
SunmiMovementTicket withdrawal() {
    SunmiMovementTicket t;
    t.address = QStringLiteral("San José");
    t.businessName = QStringLiteral("Panadería La Espiga");
    t.cashier = QStringLiteral("María");
    t.closureId = 12;
    t.dateText = QStringLiteral("15/12/2026 02:30 p. m.");
    t.description = QStringLiteral("Pago a proveedor");
    t.amount = 1500;
    t.methodName = QStringLiteral("Efectivo");
    t.phone = QStringLiteral("2222-3333");
    t.type = QStringLiteral("withdraw");
    t.workShiftId = 3;
    return t;
}

}  // namespace

// Compares the whole recorded list, so a moved, missing or extra feed or separator fails as surely
// as a wrong text. The type "withdraw" gives the title "RETIRO DE CAJA", and the name of the
// method becomes the label of the amount row.
TEST(SunmiMovementTemplate, PrintsTheVoucherInOrder) {
    DeviceTicketFixture f;
    const QStringList expected =
        QStringList{
            "initialise",
            text("Panadería La Espiga", 34, "center", true),
            text("Tel: 2222-3333"),
            text("San José"),
            "separator",
            text("RETIRO DE CAJA", 28, "center", true),
            "feed|1",
            row2("Cierre #:", "12"),
            row2("Turno #:", "3"),
            row2("Cajero:", "María"),
            row2("Fecha:", "15/12/2026 02:30 p. m."),
            "separator",
            row2("Efectivo", "1,500.00", true),
            "separator",
            text("Motivo:", 24, "left", true),
            text("Pago a proveedor", 24, "left"),
            "feed|2",
            text("Firma Cajero: __________________", 22),
            "feed|1",
            text("Recibo generado por Tolvano POS", 18),
        } +
        kFinish;
    EXPECT_EQ(f.run(SunmiMovementTemplate::printMovement(f.printer, withdrawal())), expected);
}

// Starts from the same withdrawal for each case and looks for single lines, wherever they stand;
// their order is the concern of the test above. A match needs the entire recorded line, with its
// size, alignment and weight, not just the words.
TEST(SunmiMovementTemplate, TitleHeadingAndBlanks) {
    struct Case {
        const char* name;
        // Edits the ticket in place before it is printed.
        std::function<void(SunmiMovementTicket&)> change;
        QStringList present;
        QStringList absent;
    };
    const std::vector<Case> cases = {
        {"money in",
         [](SunmiMovementTicket& t) { t.type = QStringLiteral("add"); },
         {text("INGRESO DE CAJA", 28, "center", true)},
         {}},
        {"retiro and other types are money out",
         [](SunmiMovementTicket& t) { t.type = QStringLiteral("retiro"); },
         {text("RETIRO DE CAJA", 28, "center", true)},
         {}},
        {"Add in capitals is not money in",
         [](SunmiMovementTicket& t) { t.type = QStringLiteral("Add"); },
         {text("RETIRO DE CAJA", 28, "center", true)},
         {}},
        {"no shift, no method",
         [](SunmiMovementTicket& t) {
             // An absent shift drops its row, whereas an absent method keeps the amount and falls
             // back to the label "General".
             t.workShiftId.reset();
             t.methodName.clear();
         },
         {row2("General", "1,500.00", true)},
         {row2("Turno #:", "3")}},
        {"a blanks-only description",
         [](SunmiMovementTicket& t) { t.description = QStringLiteral("   "); },
         {text("SIN DESCRIPCIÓN", 24, "left")},
         {}},
        {"an empty heading",
         [](SunmiMovementTicket& t) { t.businessName = t.phone = t.address = QString(); },
         {},
         {text("", 34, "center", true), text("Tel: "), text("")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case keeps the lines recorded for one ticket from satisfying the
        // checks of the next.
        DeviceTicketFixture f;
        SunmiMovementTicket ticket = withdrawal();
        c.change(ticket);
        const QStringList ops = f.run(SunmiMovementTemplate::printMovement(f.printer, ticket));
        for (const QString& line : c.present) EXPECT_TRUE(ops.contains(line)) << line.toStdString();
        for (const QString& line : c.absent) EXPECT_FALSE(ops.contains(line)) << line.toStdString();
    }
}
