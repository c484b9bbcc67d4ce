// The invoice ticket on the recording device printer.

#include "presentation/screens/settings/printing/sunmi_templates/sunmi_invoice_template.h"

#include "billing_test_support.h"
#include "core/clock.h"
#include "core/manual_timers.h"
#include "infrastructure/services/printing/sunmi_printer_service.h"
#include "support/drive_task.h"
#include "support/fakes/recording_device_printer.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace billing_test;

namespace {

// The order of the members matters: timers takes the clock, and service takes the device, the
// timers and the clock, so each must be declared before what uses it.
struct TicketFixture {
    ManualClock clock{QDateTime(QDate(2026, 3, 7), QTime(9, 0))};
    ManualTimers timers{&clock};
    RecordingDevicePrinter device;
    SunmiPrinterService service{device, timers, clock, [](const QString&) {}};

    // Runs the whole ticket to its end before returning, so the recorded operations are complete
    // when a test reads them. An error from the device comes out of this call.
    void print(const BillingPreviewModel& d, std::vector<ordered_json> items, std::vector<ordered_json> pays = {},
               InvoiceModel invoice = sale()) {
        test_support::drive(SunmiInvoiceTemplate::printInvoice(service, QStringLiteral("₡"), invoice, std::move(items),
                                                               d, std::move(pays)),
                            timers);
    }
};

}  // namespace

TEST(SunmiInvoiceTemplate, PrintsTheSaleOperationByOperation) {
    TicketFixture f;
    BillingPreviewModel d = design("80mm");
    d.showColumnHeaders = true;
    // The second line has no stored total, so its last cell must be worked out as 1 × 1300.
    f.print(d, {line("Pan baguette", 2, 850, 1700), line("Queque", 1, 1300, std::nullopt)},
            payments({"Efectivo", "Tarjeta"}));
    // A text is recorded with its content, size and alignment, and a row with its cells divided by
    // bars. Labels such as "Subtotal:" end in a colon themselves, hence the double colon before
    // the next field. The fixture's clock stands at 9:00, yet the ticket shows 02:05 p. m., the
    // sale's own 14:05.
    const QStringList expected{
        "initialise",
        "text|Panadería La Espiga|34|center|bold",
        "text|Tel: 2222-3333|24|center",
        "text|San José, Costa Rica|24|center",
        "text|Factura N° 4821|28|center|bold",
        "separator",
        QStringLiteral("text|Fecha: 07/03/2026 02:05 %1|24|left").arg(pm()),
        "text|Cliente: Ana Mora|24|left",
        "text|Cajero: maria|24|left",
        "text|Pago: Efectivo + Tarjeta|24|left|bold",
        "separator",
        "row|Producto:5:24:left:bold|Cant:2:24:center:bold|Precio:3:24:center:bold|Total:3:24:right:bold",
        "row|Pan baguette:5:24:left|2:2:24:center|₡850.00:3:24:center|₡1,700.00:3:24:right",
        "row|Queque:5:24:left|1:2:24:center|₡1,300.00:3:24:center|₡1,300.00:3:24:right",
        "separator",
        "row|Subtotal::6:24:left|₡3,000.00:6:24:right",
        "row|IVA (13%)::6:24:left|₡390.00:6:24:right",
        "row|TOTAL::5:30:left:bold|₡3,390.00:7:30:right:bold",
        "separator",
        "text|¡GRACIAS POR SU COMPRA!|24|center",
        "text|Factura generada por Tolvano POS|24|center|bold",
        "feed|3",
        "cut",
        "initialise",
    };
    // The whole list is compared, so an extra, missing or misplaced operation fails the test,
    // including the second "initialise" after the cut.
    EXPECT_EQ(s(f.device.operations()), s(expected));
}

TEST(SunmiInvoiceTemplate, AlternativeKeysPrintLikeTheUsualOnesAndTheFirstFormWins) {
    // Prints one ticket and returns only its product rows.
    const auto rows = [](std::vector<ordered_json> items) {
        TicketFixture f;
        f.print(design("80mm"), std::move(items));
        QStringList found;
        // The totals are rows too, but their labels end in a colon and so give "::" in the record,
        // which is how they are left out.
        for (const QString& op : f.device.operations())
            if (op.startsWith(QStringLiteral("row|")) && !op.contains(QStringLiteral("::"))) found << op;
        return found;
    };
    const QStringList usual = rows({line("Bolillo", 3, 200, 600)});
    EXPECT_EQ(s(usual), s(QStringList{"row|Bolillo:5:24:left|3:2:24:center|₡200.00:3:24:center|₡600.00:3:24:right"}));
    EXPECT_EQ(rows({{{"prod", "Bolillo"}, {"cant", 3}, {"precio", 200}, {"total", 600}}}), usual);
    // Both spellings are present with different values. If the English keys won, the row would
    // read "Otro", 9 and ₡1.00 instead of matching the usual one.
    EXPECT_EQ(rows({{{"prod", "Bolillo"},
                     {"name", "Otro"},
                     {"cant", 3},
                     {"quantity", 9},
                     {"precio", 200},
                     {"price", 1},
                     {"total", 600}}}),
              usual);
    // No name, no quantity, no price, no total: "Producto", 1, 0 and 1 × 0.
    EXPECT_EQ(rows({ordered_json::object()}),
              QStringList{"row|Producto:5:24:left|1:2:24:center|₡0.00:3:24:center|₡0.00:3:24:right"});
}

// Operation 0 is "initialise", 1 to 4 are the header block, 5 is the separator and 6 the date, so
// index 7 is the first customer line, which stays on the left.
TEST(SunmiInvoiceTemplate, RightAlignmentMovesOnlyTheHeader) {
    TicketFixture f;
    BillingPreviewModel d = design("80mm");
    d.alignment = QStringLiteral("right");
    f.print(d, {line("Pan", 1, 100, 100)});
    const QStringList ops = f.device.operations();
    EXPECT_EQ(ops[1], QStringLiteral("text|Panadería La Espiga|34|right|bold"));
    EXPECT_EQ(ops[2], QStringLiteral("text|Tel: 2222-3333|24|right"));
    EXPECT_EQ(ops[3], QStringLiteral("text|San José, Costa Rica|24|right"));
    EXPECT_EQ(ops[4], QStringLiteral("text|Factura N° 4821|28|right|bold"));
    EXPECT_EQ(ops[7], QStringLiteral("text|Cliente: Ana Mora|24|left"));
}

// The shortest ticket possible. Empty phone and address lines are skipped, not printed blank, and
// the name, customer, cashier and payment get their standing texts.
TEST(SunmiInvoiceTemplate, EmptyFooterNoLinesAndEverySwitchOff) {
    TicketFixture f;
    BillingPreviewModel d = allOff(design("80mm"));
    d.footerMessage.clear();
    d.businessName.clear();
    d.phone.clear();
    d.address.clear();
    InvoiceModel nameless = sale();
    nameless.customerName.reset();
    nameless.userName.reset();
    f.print(d, {}, {}, nameless);
    // An empty footer prints no thanks at all here, while the PDF puts "¡Gracias por su compra!"
    // in its place. The subtotal and tax rows are gone with their switches, but customer and
    // cashier remain.
    const QStringList expected{
        "initialise",
        "text|TU NEGOCIO|34|center|bold",
        "text|Factura N° 4821|28|center|bold",
        "separator",
        QStringLiteral("text|Fecha: 07/03/2026 02:05 %1|24|left").arg(pm()),
        "text|Cliente: Consumidor final|24|left",
        "text|Cajero: Administrador|24|left",
        "text|Pago: Efectivo|24|left|bold",
        "separator",
        "text|Sin productos|24|center",
        "separator",
        "row|TOTAL::5:30:left:bold|₡3,390.00:7:30:right:bold",
        "separator",
        "text|Factura generada por Tolvano POS|24|center|bold",
        "feed|3",
        "cut",
        "initialise",
    };
    EXPECT_EQ(s(f.device.operations()), s(expected));
}

TEST(SunmiInvoiceTemplate, AFailingLineStopsTheTicketAndReachesTheCaller) {
    TicketFixture f;
    // The sixth operation falls inside the opening part of the ticket, well before the products.
    f.device.failAt(6);
    EXPECT_THROW(f.print(design("80mm"), {line("Pan", 1, 100, 100)}), platform::DevicePrinterError);
    // The count stays at 6, so nothing more is sent after the failure, not even the closing feed
    // and cut.
    EXPECT_EQ(f.device.count(), 6);
    EXPECT_FALSE(f.device.operations().contains(QStringLiteral("cut")));
}

TEST(SunmiInvoiceTemplate, ACreditSaleShowsWhatWasPaidAndWhatIsOwed) {
    TicketFixture f;
    InvoiceModel credit = sale();
    credit.isCredit = true;
    credit.balance = 2390;
    // payments() gives each method an amount of 100, yet 1,000.00 is expected below. The amount
    // paid is therefore the total less the balance, 3390 − 2390, and not the sum of the payments.
    f.print(design("80mm"), {line("Pan baguette", 2, 850, 1700)}, payments({"Efectivo"}), credit);
    // Kept in a variable so that begin() and end() belong to the same list and the iterator found
    // stays valid.
    const QStringList operations = f.device.operations();
    const auto total = std::find(operations.begin(), operations.end(),
                                 QStringLiteral("row|TOTAL::5:30:left:bold|₡3,390.00:7:30:right:bold"));
    ASSERT_NE(total, operations.end()) << s(operations);
    // Makes sure that two more operations follow the total before the iterator is moved on to
    // them.
    ASSERT_LT(std::distance(operations.begin(), total) + 2, operations.size());
    // The order is fixed: the amount paid comes directly under the total and the amount owed under
    // that.
    EXPECT_EQ(*(total + 1), "row|Abono::6:24:left|₡1,000.00:6:24:right");
    EXPECT_EQ(*(total + 2), "row|Saldo::6:24:left|₡2,390.00:6:24:right");
}
