// Each document family printed right after its paper and printer were
// changed the way the settings pages change them, with every settings
// notifier of the run already loaded: what comes out of the private CUPS
// queue has the new width, without a restar

#include "infrastructure/database/daos/employees_dao.h"
#include "infrastructure/database/daos/general_settings_dao.h"
#include "infrastructure/database/daos/invoice_dao.h"
#include "infrastructure/domain/repositories/employees/employees_repository_providers.h"
#include "infrastructure/domain/repositories/users/users_repository_providers.h"
#include "platform/plugin_registry.h"
#include "platform/printing.h"
#include "presentation/app_scope.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/platform/plugin_registry_provider.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/register/register_fixture.h"
#include "presentation/screens/home/home_screen_deps.h"
#include "presentation/screens/payroll/report/movement_printer_helper.h"
#include "presentation/screens/production/helpers/production_order_printer_helper.h"
#include "presentation/screens/reports/inventory/pdf/report_printer_helper.h"
#include "presentation/screens/settings/printing/helpers/closing_print/closure_reprint_service.h"
#include "presentation/screens/settings/printing/helpers/movement_pdf/movement_printer_helper.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/screens/widgets/home/invoice_reprint_service.h"
#include "presentation/screens/widgets/ventas/checkout_printer_service.h"
#include "support/cups_printing.h"

#include <QDateTime>
#include <QWidget>
#include <functional>

namespace {

using namespace std::chrono_literals;

// Holds what the families of documents share: helpers that save paper, printer and header name
// through the settings notifiers, and helpers that store the rows a print needs. The context stays
// the same for the whole test, so a value that a notifier or a service kept from an earlier choice
// would show up as a wrong width.
class PrintingFollowsSettingsOnCups : public RegisterFixture {
public:
    void SetUp() override {
        REQUIRE_CUPS_PRINTING(cups);
        usePluginRegistry(context, &cups.registry);
        // AppScope keeps a global pointer to this fixture's context, for code that is not handed
        // one. TearDown clears it before the context is destroyed.
        AppScope::set(&context);
        // Makes sure the general settings row exists before the first provider reads it.
        db.generalSettingsDao().ensureInitialized();
        // Loaded as the start-up loads them, before anything is changed.
        context.read(generalSettingsProvider);
        context.read(billingSettingsProvider);
        context.read(billingPreviewProvider);
        context.read(closingSettingsProvider);
        window.resize(900, 600);
        window.show();
    }
    void TearDown() override { AppScope::set(nullptr); }

    // A short name no other test prints, so that our file is found among theirs.
    static QString marker() { return test_support::shortMarker(QStringLiteral("Espiga")); }
    // For the helpers that take their outputs as an argument: with the device gone, the PDF queue
    // is the only one left.
    PrintOutputs pdfOnly() {
        PrintOutputs outputs = PrintOutputs::of(context);
        outputs.device = nullptr;
        return outputs;
    }
    // For tasks that return nothing, where the file in the queue is the only evidence of the
    // print.
    void run(QCoro::Task<void> task) { test_support::drive(std::move(task), timers, 90s); }

    // What the invoicing page stores for a paper and printer choice.
    void chooseInvoicePrinting(const QString& paper) {
        BillingSettingsNotifier& billing = context.read(billingSettingsProvider);
        // Paper and printer are saved in two steps, and each step copies the state as it is at
        // that moment. One copy taken before both saves would bring the old paper back with the
        // second.
        ASSERT_TRUE(billing.saveSettings(billing.state().value()->copyWith({.paperSize = paper})).ok());
        // The device address is emptied along with naming the queue, so the record no longer
        // points to a receipt device.
        ASSERT_TRUE(billing
                        .saveSettings(billing.state().value()->copyWith(
                            {.printerMacAddress = QString(), .printerName = queue.name}))
                        .ok());
    }
    // What the cash-register page stores.
    void chooseCashPrinting(const QString& paper) {
        // The same two steps as for the invoices, on the record that also holds the business name
        // of the cash documents. copyWith carries a name saved earlier through both saves.
        ClosingSettingsNotifier& closing = context.read(closingSettingsProvider);
        ASSERT_TRUE(closing.save(closing.state().value()->copyWith({.paperSize = paper})).ok());
        ASSERT_TRUE(
            closing.save(closing.state().value()->copyWith({.printerName = queue.name, .printerMacAddress = QString()}))
                .ok());
    }
    // What the inventory page stores.
    void chooseInventoryPrinting(const QString& paper) {
        // Inventory printing has no record of its own: its paper and printer are single fields of
        // the general settings, each with its own update method.
        GeneralSettingsNotifier& general = context.read(generalSettingsProvider);
        ASSERT_TRUE(general.updateInventoryPaperSize(paper).ok());
        ASSERT_TRUE(general.updateInventoryPrinterName(queue.name).ok());
    }
    // The name each header prints, changed through the pages that own i
    void nameInvoices(const QString& name) {
        BillingPreviewNotifier& design = context.read(billingPreviewProvider);
        ASSERT_TRUE(design.save(design.state().value()->copyWith({.businessName = name})).ok());
    }
    void nameCashDocuments(const QString& name) {
        ClosingSettingsNotifier& closing = context.read(closingSettingsProvider);
        ASSERT_TRUE(closing.save(closing.state().value()->copyWith({.businessName = name})).ok());
    }

    // Stores a new closed closure and a sale in it at each call, and returns the sale's id.
    qint64 storedSale() {
        const qint64 closure = closedClosure(clock.now().addSecs(-60), clock.now());
        return sale(closure, {{cash, 2500.0}});
    }
    // Expected and counted are equal, so the closing report has one payment line and no
    // difference.
    qint64 closedClosureWithALine() {
        const qint64 id = closedClosure(clock.now().addSecs(-3600), clock.now());
        FiscalClosureDetailsCompanion line = FiscalClosureDetailsCompanion::insert(id, QStringLiteral("Efectivo"));
        line.expectedAmount = 1000.0;
        line.countedAmount = 1000.0;
        db.fiscalClosureDetails().insert(line);
        return id;
    }
    // The insert returns only the id, while the voucher needs the whole model, so the employee is
    // looked up again. The match is by id because each call stores another employee of the same
    // name.
    EmployeeModel storedEmployee() {
        const qint64 id = db.employeesDao().insertEmployee(EmployeesCompanion::insert(QStringLiteral("Ana Mora")));
        for (const EmployeeModel& e : context.read(employeesRepositoryProvider).getAllEmployees())
            if (e.id == id) return e;
        throw std::runtime_error("no employee");
    }

    test_support::CupsPrinting cups;
    // Refers into `cups`, so it must stay declared after it. It needs no filling in SetUp: the
    // name is read at the moment it is used.
    test_support::TestPrintQueue& queue = cups.queue;
    QWidget window;
    Toast* toast = new Toast(&window, timers);
};

// The paper as the settings store it, with the width in millimetres that the printed page must
// then have.
struct Paper {
    const char* size;
    double widthMm;
};

// One row of the test's table. The settings steps are pointers to members of the fixture and are
// called on the running test; the print step is a lambda, since each family needs its own data.
struct FamilyCase {
    const char* family;
    // Stores the paper and the queue as the family's settings page does.
    void (PrintingFollowsSettingsOnCups::*choose)(const QString& paper);
    // Puts `marker` in the header the family prints; none: `print` prints i
    void (PrintingFollowsSettingsOnCups::*name)(const QString& marker);
    // Prints one document the way the screens of the family do.
    std::function<void(const QString& marker)> print;
    // Two choices one after the other, each different from the stored defaul
    Paper first, second;
};

}  // namespace

// For each family and each of its two papers: save the name and the choice, print, find the new
// file by its marker and measure it. The second paper is the real point, because by then the
// family has already printed with another one.
TEST_F(PrintingFollowsSettingsOnCups, EveryFamilyPrintsOnThePaperAndPrinterChosenLast) {
    using F = PrintingFollowsSettingsOnCups;
    const FamilyCase cases[] = {
        {"factura al vender",
         &F::chooseInvoicePrinting,
         &F::nameInvoices,
         [this](const QString&) {
             // A confirmed payment with the receipt asked for, as the checkout hands it over when
             // the sale is to be printed.
             PaymentResult paid;
             paid.confirmed = true;
             paid.printReceipt = true;
             run(CheckoutPrinterService::handleAutoPrint(&window, QStringLiteral("Cliente"), storedSale(), paid,
                                                         ventasScreenDeps(context)));
         },
         {"A4", 210},
         {"58mm", 58}},
        {"reimpresión",
         &F::chooseInvoicePrinting,
         &F::nameInvoices,
         [this](const QString&) {
             // Only the sale's id goes in, so paper, printer and header all have to come from the
             // settings.
             run(InvoiceReprintService::reprint(&window, storedSale(), homeScreenDeps(context)));
         },
         {"44mm", 44},
         {"A4", 210}},
        {"vale de planilla",
         &F::chooseInvoicePrinting,
         nullptr,
         [this](const QString& marker) {
             // The voucher prints the business name in capitals: the marker goes in the detail.
             run(payroll::MovementPrinterHelper::printTicket(QStringLiteral("Gerencia"), &window, storedEmployee(),
                                                             marker, payrollScreenDeps(context), MovementType::vale,
                                                             5000, pdfOnly()));
         },
         {"58mm", 58},
         {"44mm", 44}},
        {"ticket de producción",
         &F::chooseInvoicePrinting,
         nullptr,
         [this](const QString& marker) {
             // The order is not stored: the calibration and the single line live only here, and
             // the marker takes the place of the product's name.
             ProductionMassTypeCalibration massType;
             massType.id = QStringLiteral("m1");
             massType.name = QStringLiteral("Danesa");
             // Derived from the invoice settings inside the lambda, so it is worked out after the
             // new paper was chosen. Taken outside, it would keep the paper of an earlier choice.
             const BillingSettingsModel settings = productionTicketSettings(context.read(billingSettingsProvider));
             const PrintSmartResult sent = test_support::drive(
                 ProductionOrderPrinterHelper::printOrder(settings, {{marker, 4, QStringLiteral("unidad")}},
                                                          std::nullopt, massType, 2.5, pdfOnly()),
                 timers, 90s);
             // This helper returns its result, so an error is shown with its own text before the
             // search for the file begins.
             EXPECT_EQ(sent.outcome, PrintOutcome::sent) << sent.error.toStdString();
         },
         {"58mm", 58},
         {"44mm", 44}},
        {"reporte de cierre",
         &F::chooseCashPrinting,
         &F::nameCashDocuments,
         [this](const QString&) {
             // Each print gets a closure of its own, stored just before it.
             test_support::drive(
                 ClosureReprintService::reprint(closedClosureWithALine(), &window, closureReprintDeps(context)), timers,
                 90s);
         },
         {"A4", 210},
         {"58mm", 58}},
        {"vale de caja",
         &F::chooseCashPrinting,
         &F::nameCashDocuments,
         [this](const QString&) {
             // The movement is handed over as a model and needs no row in the database. Its
             // negative amount and its type both say that cash was taken out.
             CashMovementModel movement;
             movement.id = 3;
             movement.closureId = 1;
             movement.methodName = QStringLiteral("Efectivo");
             movement.amount = -500;
             movement.type = QStringLiteral("withdraw");
             movement.date = clock.now();
             // The voucher gets its settings through the repository and not from the notifier, so
             // this case also shows that the choice was really stored.
             run(MovementPrinterHelper::printMovement(
                 MovementVoucherSources::of(context.read(closingSettingsRepositoryProvider),
                                            context.read(userRepositoryProvider)),
                 movement, pdfOnly()));
         },
         {"58mm", 58},
         {"80mm", 80}},
        {"reporte de inventario",
         &F::chooseInventoryPrinting,
         &F::nameCashDocuments,
         [this](const QString&) {
             // Paper and printer come from the inventory settings but the business name from the
             // cash documents' record, which is why this case pairs chooseInventoryPrinting with
             // nameCashDocuments.
             test_support::drive(
                 ReportPrinterHelper::printReport({QStringLiteral("Producto")}, &window, reportOutputDeps(context),
                                                  {{QStringLiteral("Pan")}}, QStringLiteral("Hoy"),
                                                  QStringLiteral("Reporte de Inventario")),
                 timers, 90s);
         },
         {"58mm", 58},
         {"A4", 210}},
    };
    for (const FamilyCase& c : cases) {
        // The stored settings are not reset between rows, so each print starts from what the one
        // before left behind.
        for (const Paper& paper : {c.first, c.second}) {
            SCOPED_TRACE(std::string(c.family) + " " + paper.size);
            // A new marker for each print, so that the second file of a family cannot be confused
            // with the first.
            const QString name = marker();
            // Families without a naming step print the marker in their body, where `print` puts
            // it. The name goes first, so the saves that follow must also keep it.
            if (c.name) (this->*c.name)(name);
            (this->*c.choose)(QString::fromLatin1(paper.size));
            // Taken last before the print, so that only files that appear from here on are
            // candidates.
            const QStringList before = test_support::printedFiles(queue);
            c.print(name);
            const test_support::PrintedDocument printed = test_support::printedAfter(queue, before, name);
            ASSERT_FALSE(printed.path.isEmpty()) << "nothing came out of " << queue.name.toStdString();
            // The closest papers in the table, 58 mm and 44 mm, lie 14 mm apart, so one millimetre
            // of tolerance cannot hide the wrong one.
            EXPECT_NEAR(printed.widthMm(), paper.widthMm, 1.0);
            // Removes the message of this print, so that the next one starts with an empty toast.
            toast->clear();
        }
    }
}
