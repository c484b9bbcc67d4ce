/*
 * Runs sales through CheckoutProcessor and checks what each one leaves: rows in the shop file, the
 * cart and the chosen customer, the toast, message or dialog, calls to the cloud and print jobs.
 * The tables of cases name a way to pay, a session or some settings, and the test body turns them
 * into a cart and a result. Their expected amounts follow from the fixture's prices and the
 * quantities the body adds, so a change to either means working the tables out again. The
 * unlocking of sales by password and the stock check before a product is added are tested here as
 * well.
 */
#include "infrastructure/database/daos/payment_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/sales/checkout_fixture.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/screens/widgets/ventas/checkout_utils.h"
#include "presentation/screens/widgets/ventas/sale_unlock_flow.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <cstring>
#include <functional>

namespace {

// One way to pay for the same cart of 12000, and the rows it should leave. `payments` holds the
// money taken at the till; a part on credit shows in `balance` instead, so an advance of 5000
// leaves one payment and a balance of 7000.
struct StoredCase {
    const char* name;
    CheckoutTest::Pay pay;
    QStringList payments;  // "method amount received change"
    bool credit;
    double balance;
    QStringList creditRows;  // "method|amount|note|customer|closure"
};

class CheckoutSales : public CheckoutTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(CheckoutSales, StoresTheSaleWhole) {
    const StoredCase c = GetParam();
    const qint64 client = customer(42, QStringLiteral("Doña Ana"));
    // The credit cases of pay() name customer 42 outright, so the row must have been stored under
    // that id.
    ASSERT_EQ(client, 42);
    add(7, 2);  // 3000
    add(8, 3);  // 9000
    // Checked before paying, because pay() works from this total and the table's amounts rest on
    // it: 2 x 1500 + 3 x 3000 = 12000.
    ASSERT_DOUBLE_EQ(total(), 12000.0);
    checkout(pay(c.pay));

    ASSERT_EQ(count(QStringLiteral("invoices")), 1) << logged.join(u'\n').toStdString();
    // Needs no condition, since the count above has just shown a single invoice.
    const qint64 id = number(db.connection(), QStringLiteral("SELECT id FROM invoices"));
    const Invoice invoice = db.invoiceDao().getInvoiceById(id).value();
    EXPECT_EQ(invoice.total, 12000.0);
    EXPECT_EQ(invoice.fiscalCloseId, closure);
    // Customer 42 exists in each case but is not chosen, so a sale without credit falls to the
    // default customer, 1.
    EXPECT_EQ(invoice.customerId, c.credit ? 42 : 1);
    EXPECT_EQ(invoice.isCredit, c.credit);
    EXPECT_EQ(invoice.balance, c.balance);
    QStringList payments;
    // A missing received amount or change would read -1. The rows of the table therefore also say
    // that both are stored for a plain payment, as in "2 7000 7000 0" for the card.
    for (const PaymentModel& p : db.paymentDao().getPaymentsByInvoice(id))
        payments << QStringLiteral("%1 %2 %3 %4")
                        .arg(p.methodId)
                        .arg(p.amount)
                        .arg(p.receivedAmount.value_or(-1))
                        .arg(p.changeGiven.value_or(-1));
    EXPECT_EQ(payments, c.payments);
    // Credit payments record money paid towards a debt. The advance is the first of them; a credit
    // sale without one leaves this table empty.
    EXPECT_EQ(DatabaseFixture::rows(db.connection(), QStringLiteral("SELECT method_id, amount, note, customer_id, "
                                                                    "fiscal_close_id FROM credit_payments")),
              c.creditRows);
    EXPECT_EQ(DatabaseFixture::rows(db.connection(),
                                    QStringLiteral("SELECT product_id, quantity, price, total FROM invoice_items "
                                                   "ORDER BY id")),
              (QStringList{"7|2|1500.0|3000.0", "8|3|3000.0|9000.0"}));
    // The cart and the chosen customer start again; the message shows.
    EXPECT_TRUE(cart().state().empty());
    EXPECT_FALSE(context.read(selectedCustomerProvider).state());
    EXPECT_EQ(context.read(topMessageProvider).state(), QStringLiteral("Venta #%1 guardada correctamente").arg(id));
    // The flag is static and so outlives the fixture; it has to be down again after a sale that
    // was stored as after one that was refused.
    EXPECT_FALSE(CheckoutProcessor::isProcessing());
}

// With change, 15000 is received for 12000 and 3000 goes back. Split, 5000 in cash leaves 7000 for
// the card. With an advance, the 5000 is stored twice, as a payment and as a credit payment whose
// last two fields are customer 42 and closure 1. The function at the end names each test after its
// case; GoogleTest wants such names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckoutSales,
    ::testing::Values(
        StoredCase{"cashWithChange", CheckoutTest::Pay::cashWithChange, {"1 12000 15000 3000"}, false, 0.0, {}},
        StoredCase{"split", CheckoutTest::Pay::split, {"1 5000 5000 0", "2 7000 7000 0"}, false, 0.0, {}},
        StoredCase{"creditWithAdvance",
                   CheckoutTest::Pay::creditWithAdvance,
                   {"1 5000 5000 0"},
                   true,
                   7000.0,
                   {"1|5000.0|Prima / Adelanto inicial|42|1"}},
        StoredCase{"creditWithoutAdvance", CheckoutTest::Pay::creditWithoutAdvance, {}, true, 12000.0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Selling 3 of a stock of 2 leaves -1: the checkout itself does not hold a sale back for lack of
// stock. That is the work of canSellProduct, which add() does not call.
TEST_F(CheckoutTest, WithInventoryTheStockGoesDownEvenBelowZero) {
    inventory(true);
    add(9, 3);  // stock 2
    checkout(confirmed({inCash(3.30)}));
    EXPECT_EQ(stockOf(9), -1);
    EXPECT_EQ(DatabaseFixture::rows(db.connection(),
                                    QStringLiteral("SELECT type, quantity, previous_stock, new_stock, user_id "
                                                   "FROM stock_movements")),
              QStringList{QStringLiteral("sale|3|2|-1|%1").arg(context.read(authProvider).state().user->id)});
    // In doubles 3 x 1.10 is 3.3000000000000003, and the total must still be stored as 3.3.
    EXPECT_EQ(DatabaseFixture::rows(db.connection(), QStringLiteral("SELECT total FROM invoices")), QStringList{"3.3"});
    // The catalogue shows the new stock soon after.
    settle();
    for (const ProductModel& p : context.read(productsProvider).state())
        if (p.id == 9) {
            EXPECT_EQ(p.stock, -1);
        }

    // Inventory off: no movement.
    inventory(false);
    add(7);
    checkout(confirmed({inCash(1500.0)}));
    EXPECT_EQ(stockOf(7), 20);
    // The one movement is that of the first sale.
    EXPECT_EQ(count(QStringLiteral("stock_movements")), 1);
}

// Each case spoils one thing, either the session or the payment, so that the message can be traced
// to it.
struct RefusalCase {
    const char* name;
    CheckoutTest::Session session;
    CheckoutTest::Pay pay;
    const char* message;
};

class CheckoutRefusals : public CheckoutTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(CheckoutRefusals, StoreNothingAndKeepTheCart) {
    const RefusalCase c = GetParam();
    customer(42, QStringLiteral("Doña Ana"));
    add(7, 2);
    // Chosen by hand so that there is a choice to lose: a stored sale clears it, a refusal must
    // not.
    CustomerModel chosen;
    chosen.id = 42;
    chosen.name = QStringLiteral("Doña Ana");
    context.read(selectedCustomerProvider).set(chosen);
    // Comes after the cart and the customer are set, so the checks below also cover them across a
    // logout or another user's login.
    session(c.session);
    checkout(pay(c.pay));

    EXPECT_EQ(count(QStringLiteral("invoices")), 0);
    EXPECT_EQ(count(QStringLiteral("payments")), 0);
    EXPECT_EQ(cart().unitsOf(7), 2);
    EXPECT_TRUE(context.read(selectedCustomerProvider).state());
    EXPECT_EQ(toastText(), QString::fromUtf8(c.message));
    EXPECT_EQ(toast->kind(), ToastKind::error);
    EXPECT_FALSE(CheckoutProcessor::isProcessing());
}

using Who = CheckoutTest::Session;
using Pay = CheckoutTest::Pay;
// The cart is 2 x 1500 = 3000. The advance above it is 3000.01, a cent too much, and the negative
// one is -100 with 3100 on credit. The session cases pay the exact 3000 in cash, so nothing in the
// payment can be the cause.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckoutRefusals,
    ::testing::Values(
        RefusalCase{"administratorSession", Who::administratorSession, Pay::cash, CheckoutProcessor::kAdminSession},
        RefusalCase{"nobodyLoggedIn", Who::nobody, Pay::cash, CheckoutProcessor::kNoUser},
        RefusalCase{"withoutTheRight", Who::withoutTheRight, Pay::cash, SalePermission::kDenied},
        RefusalCase{"creditForTheDefaultCustomer", Who::seller, Pay::creditToDefault,
                    CheckoutProcessor::kCreditToDefault},
        RefusalCase{"advanceAboveTheTotal", Who::seller, Pay::advanceAboveTotal, CheckoutProcessor::kAdvanceAboveTotal},
        RefusalCase{"negativeAdvance", Who::seller, Pay::negativeAdvance, CheckoutProcessor::kNegativeAdvance}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckoutTest, AnUnconfirmedResultOrAGoneScreenDoesNothing) {
    add(7);
    PaymentResult cancelled = confirmed({inCash(1500.0)});
    // The payments stay in the result; the flag alone makes it a cancelled one.
    cancelled.confirmed = false;
    checkout(cancelled);
    {
        // The task is driven directly here, because checkout() would put the page in place of a
        // null widget. The QPointer turns null when the widget is deleted, where a plain pointer
        // would dangle.
        auto* gone = new QWidget(window.get());
        QPointer<QWidget> watch(gone);
        delete gone;
        test_support::drive(
            CheckoutProcessor::processPaymentResult(watch, confirmed({inCash(1500.0)}), ventasScreenDeps(context)),
            timers);
    }
    EXPECT_EQ(count(QStringLiteral("invoices")), 0);
    EXPECT_EQ(cart().unitsOf(7), 1);
    // Shows that the second run stopped at its check for the screen; the empty tables alone would
    // not tell why.
    EXPECT_TRUE(loggedLine(QStringLiteral("❌ Contexto desmontado al inicio. Abortando.")));
}

TEST_F(CheckoutTest, WithoutGeneralSettingsNothingIsStored) {
    // With foreign keys on, SQLite deletes a table's rows before dropping it, and references to
    // them can make the drop fail. They go back on so that the checkout runs under the usual
    // rules.
    db.connection().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db.connection().execute(QStringLiteral("DROP TABLE general_settings_table"));
    db.connection().execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    // The fixture's own context has already been used to set the shop up and may hold settings it
    // has read. A new one has to go to the database, which it shares with the fixture along with
    // the timers and the cloud.
    AppContext fresh;
    fresh.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(db); });
    fresh.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
    fresh.override(cloudSyncServiceProvider,
                   [this](AppContext&) { return AppContext::borrowed<CloudSyncService>(cloud); });
    fresh.read(cartProvider).addProduct(product(7));
    PaymentResult result = confirmed({inCash(1500.0)});
    test_support::drive(CheckoutProcessor::processPaymentResult(page, result, ventasScreenDeps(fresh)), timers);
    settle();
    EXPECT_EQ(count(QStringLiteral("invoices")), 0);
    EXPECT_EQ(toastText(), QString::fromUtf8(CheckoutProcessor::kNoSettings));
    // The cart looked at is the one of the new context; the fixture's cart takes no part in this
    // test.
    EXPECT_EQ(fresh.read(cartProvider).unitsOf(7), 1);
}

TEST_F(CheckoutTest, TheChosenCustomerIsBookedAndTheDefaultOneOtherwise) {
    customer(42, QStringLiteral("Doña Ana"));
    CustomerModel chosen;
    chosen.id = 42;
    chosen.name = QStringLiteral("Doña Ana");
    context.read(selectedCustomerProvider).set(chosen);
    add(7);
    checkout(confirmed({inCash(1500.0)}));
    // No customer is chosen again for this sale: the first one cleared the choice, so this one
    // goes to customer 1.
    add(7);
    checkout(confirmed({inCash(1500.0)}));
    EXPECT_EQ(DatabaseFixture::rows(db.connection(), QStringLiteral("SELECT customer_id FROM invoices ORDER BY id")),
              (QStringList{"42", "1"}));
    EXPECT_TRUE(loggedLine(QStringLiteral("Datos listos. Cliente: Doña Ana. Total: 1500.00.")));
    EXPECT_TRUE(loggedLine(QStringLiteral("Datos listos. Cliente: Consumidor final. Total: 1500.00.")));
}

TEST_F(CheckoutTest, ACreditSaleKeepsItsCustomerIdWhateverTheLookupFinds) {
    // No such customer: the name says so and the store refuses the sale.
    add(7);
    // Customer 77 was never inserted. The log line comes before the store is asked, so it appears
    // although the sale then fails.
    checkout(onCredit(77, 0.0, 1500.0));
    EXPECT_TRUE(loggedLine(QStringLiteral("Datos listos. Cliente: Cliente Crédito.")));
    EXPECT_EQ(count(QStringLiteral("invoices")), 0);
    EXPECT_NE(saveErrorText().indexOf(QStringLiteral("Detalle: ")), -1);
    EXPECT_EQ(cart().unitsOf(7), 1);
}

TEST_F(CheckoutTest, WithoutAnOpenRegisterTheStoresRefusalIsShown) {
    context.read(fiscalClosureProvider)
        .updateClosure(closure, clock.now(), QStringLiteral("ok"));  // the register closed meanwhile
    add(7);
    // The fixture opened a register in SetUp(), so it has to be closed above for the store to find
    // none. The checkout does not notice beforehand; the refusal comes from the store.
    checkout(confirmed({inCash(1500.0)}));
    EXPECT_EQ(count(QStringLiteral("invoices")), 0);
    EXPECT_NE(saveErrorText().indexOf(QStringLiteral("Error al Guardar")), -1);
    // The store's own sentence stands after "Detalle: ", so a change to its wording shows up here.
    EXPECT_NE(saveErrorText().indexOf(QStringLiteral("Detalle: No hay una caja abierta.")), -1);
    EXPECT_TRUE(loggedLine(QStringLiteral("🔥 ERROR CRÍTICO CHECKOUT")));
    // A tap beside it does not close it; OK does.
    ASSERT_FALSE(host->top()->options().barrierDismissible);
    click(inDialog<QPushButton>("appDialogConfirm"));
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(cart().unitsOf(7), 1);
}

// SQLite's "database or disk is full" never reaches the cashier: the message
// says it in Spanish, the cart waits, and once there is room the sale goes.
TEST_F(CheckoutTest, AFullDiskIsToldInSpanishAndTheSaleGoesOnceThereIsRoom) {
    // Put in the cart once for both attempts: the failed sale keeps it, and the second checkout
    // sells the same unit.
    add(7);
    // Every sale needs a new page, and the file may not grow.
    db.connection().execute(QStringLiteral("CREATE TABLE filler (x BLOB)"));
    // Each new invoice first brings 200000 bytes with it, about 49 pages at 4096 bytes a page, so
    // free space inside existing pages cannot take the sale.
    db.connection().execute(QStringLiteral(
        "CREATE TRIGGER fill BEFORE INSERT ON invoices BEGIN INSERT INTO filler VALUES (zeroblob(200000)); END"));
    // Read after the table and the trigger are created, so their pages are counted. The limit then
    // equals the present size, and the next page asked for is one too many. SQLite keeps this
    // limit per connection, which is why it is set on the one the sale uses.
    const qint64 pages = number(db.connection(), QStringLiteral("PRAGMA page_count"));
    db.connection().execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
    checkout(confirmed({inCash(1500.0)}));
    EXPECT_EQ(count(QStringLiteral("invoices")), 0);
    EXPECT_NE(saveErrorText().indexOf(QStringLiteral("El disco está lleno y la venta no se guardó.")), -1)
        << saveErrorText().toStdString();
    // The words of the database layer must not show through. The check above has already made sure
    // that the save error is the dialog being read.
    EXPECT_EQ(saveErrorText().indexOf(QStringLiteral("Sqlite")), -1);
    click(inDialog<QPushButton>("appDialogConfirm"));
    EXPECT_EQ(topDialog(), nullptr);
    EXPECT_EQ(cart().unitsOf(7), 1);

    // The trigger stays, so the second attempt needs as much room as the first; the lifted limit
    // is the one thing that differs.
    db.connection().execute(QStringLiteral("PRAGMA max_page_count = 1073741823"));
    checkout(confirmed({inCash(1500.0)}));
    EXPECT_EQ(count(QStringLiteral("invoices")), 1);
}

// A write refused by the file itself, at each step of the sale.
class CheckoutFailures : public CheckoutTest, public ::testing::WithParamInterface<const char*> {};

// The parameter is the table whose insert is refused. RAISE(ABORT) undoes the failing statement
// but leaves an open transaction and its earlier writes standing, so empty tables show that the
// checkout rolled the whole sale back. Inventory is on and the payment has an advance so that the
// sale writes to each table in the list.
TEST_P(CheckoutFailures, AFailedWriteLeavesNothing) {
    inventory(true);
    customer(42, QStringLiteral("Doña Ana"));
    CustomerModel chosen;
    chosen.id = 42;
    chosen.name = QStringLiteral("Doña Ana");
    context.read(selectedCustomerProvider).set(chosen);
    // The list is loaded before the sale, so an invoice added to it in memory and not taken back
    // would be seen below.
    InvoiceNotifier& invoices = context.read(invoiceProvider);
    waitForList();
    db.connection().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN "
                                           "SELECT RAISE(ABORT, 'disco lleno'); END")
                                .arg(QString::fromLatin1(GetParam())));
    // 2 x 1500 + 3000 = 6000, paid with 1000 in cash and 5000 on credit.
    add(7, 2);
    add(8);
    checkout(onCredit(42, 1000.0, 6000.0));
    waitForList();

    // All the tables are counted whichever one refused, since rows may be left by the steps before
    // it.
    for (const char* table : {"invoices", "payments", "invoice_items", "stock_movements", "credit_payments"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
    EXPECT_EQ(stockOf(7), 20);
    EXPECT_EQ(stockOf(8), 5);
    EXPECT_TRUE(invoices.state().invoices.empty());
    EXPECT_EQ(cart().unitsOf(7), 2);
    EXPECT_EQ(cart().unitsOf(8), 1);
    EXPECT_EQ(context.read(selectedCustomerProvider).state()->id, 42);
    EXPECT_NE(saveErrorText().indexOf(QStringLiteral("la venta no se guardó")), -1);
    EXPECT_TRUE(cloud.calls.isEmpty());
    EXPECT_TRUE(printer.jobs.empty());
}

// Without a naming function the tests are numbered from 0 in this order, so a new table is best
// added at the end.
INSTANTIATE_TEST_SUITE_P(Writes, CheckoutFailures,
                         ::testing::Values("payments", "credit_payments", "invoice_items", "stock_movements"));

TEST_F(CheckoutTest, TheSaleGoesToTheCloudAndIsMarkedOnlyWhenSent) {
    cloudSync(true);
    add(7);
    checkout(onCredit(1, 0.0, 1500.0));  // refused: nothing sent
    EXPECT_TRUE(cloud.calls.isEmpty());
    customer(42, QStringLiteral("Doña Ana"));
    // Sells the bread still in the cart after the refusal, so nothing is added here. 500 in cash
    // leaves 1000 on credit, which the cloud receives under "Desconocido".
    checkout(onCredit(42, 500.0, 1500.0));
    const qint64 first = number(db.connection(), QStringLiteral("SELECT MAX(id) FROM invoices"));
    // Stops the test if there is no call, since front() on an empty list is undefined.
    ASSERT_EQ(cloud.calls.size(), 1);
    EXPECT_EQ(
        cloud.calls.front(),
        QStringLiteral("sale panaderia-sol #%1 i%2 9h cajera 1500.00 lines=1 [Efectivo=500.00,Desconocido=1000.00]")
            .arg(closure)
            .arg(first));
    EXPECT_TRUE(db.invoiceDao().getInvoiceById(first)->isSynced);

    // No cloud user: stored, left for the catch-up, logged.
    cloud.signedIn = false;
    add(7);
    // Being signed out of the cloud must not cost the sale: it is stored as usual, and the mark
    // left at false tells it apart from one that was sent.
    checkout(confirmed({inCash(1500.0)}));
    const qint64 second = number(db.connection(), QStringLiteral("SELECT MAX(id) FROM invoices"));
    EXPECT_NE(second, first);
    EXPECT_FALSE(db.invoiceDao().getInvoiceById(second)->isSynced);
    EXPECT_TRUE(loggedLine(QStringLiteral("⚠️ Falló subida a nube en background: Sin sesión de Firebase Auth.")));
}

// The id "ab" set beforehand is not kept: the first sale puts one made from the business name in
// its place, in small letters and without the accent. What follows "panaderia-" is left open.
TEST_F(CheckoutTest, TheFirstCloudSaleStoresAGeneratedBusinessIdAndLaterOnesReuseIt) {
    auto& settings = context.read(generalSettingsProvider);
    ASSERT_TRUE(settings.updateCloudSyncEnabled(true).ok());
    ASSERT_TRUE(settings.updateCloudBusinessId(QStringLiteral("ab")).ok());
    // A copy of the present settings with one field changed, so that saving it leaves the others
    // as they were.
    ClosingPreviewModel closing = *context.read(closingSettingsProvider).state().value();
    closing.businessName = QStringLiteral("Panadería La Espiga");
    ASSERT_TRUE(context.read(closingSettingsProvider).save(closing).ok());

    add(7);
    checkout(confirmed({inCash(1500.0)}));
    // Kept by value, so the check after the second sale compares with the id as the first one left
    // it.
    const std::optional<QString> stored = settings.state().value()->cloudBusinessId;
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->startsWith(QStringLiteral("panaderia-"))) << stored->toStdString();
    add(8);
    checkout(confirmed({inCash(3000.0)}));
    EXPECT_EQ(settings.state().value()->cloudBusinessId, stored);
    ASSERT_EQ(cloud.calls.size(), 2);
    for (const QString& call : cloud.calls) EXPECT_TRUE(call.startsWith(QStringLiteral("sale ") + *stored));
}

TEST_F(CheckoutTest, LeavingTheScreenDuringTheCheckoutStoresAndSendsButShowsAndPrintsNothing) {
    cloudSync(true);
    // Added before the connection below is made, because adding changes the cart too and would
    // delete the page too early.
    add(7);
    PaymentResult result = confirmed({inCash(1500.0)});
    // A receipt is asked for outright, so that an idle printer can be put down to the missing
    // screen.
    result.printReceipt = true;
    // The screen goes as soon as the stored sale empties the cart.
    QObject::connect(&cart(), &NotifierBase::changed, page, [this] { delete page; });
    // The page is also the connection's context object, so its deletion ends the connection and a
    // later change of the cart cannot delete it twice.
    checkout(result, page);
    EXPECT_EQ(count(QStringLiteral("invoices")), 1);
    EXPECT_EQ(cloud.calls.size(), 1);
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_FALSE(context.read(topMessageProvider).state());
    EXPECT_TRUE(loggedLine(QStringLiteral("⚠️ Usuario navegó fuera. Se omite notificación e impresión.")));
}

// The second sale must start the four seconds anew. It comes about 2 s after the first; 3 s later
// its message still shows, though a timer left from the first sale would have run out at 4 s.
// Another 1.1 s makes 4.1 s since the second sale, and the message is gone.
TEST_F(CheckoutTest, TheMessageStaysFourSecondsAfterTheLastSale) {
    auto& message = context.read(topMessageProvider);
    add(7);
    checkout(confirmed({inCash(1500.0)}));
    const QString first = *message.state();
    // A condition that is never met makes advanceUntil run through the whole span.
    test_support::advanceUntil(
        timers, [] { return false; }, std::chrono::milliseconds(2000));
    add(7);
    checkout(confirmed({inCash(1500.0)}));
    const QString second = *message.state();
    EXPECT_NE(first, second);
    test_support::advanceUntil(
        timers, [] { return false; }, std::chrono::milliseconds(3000));
    EXPECT_EQ(message.state(), second);  // 5 s after the first sale
    test_support::advanceUntil(
        timers, [] { return false; }, std::chrono::milliseconds(1100));
    EXPECT_FALSE(message.state());
}

// A value in printReceipt decides by itself; autoPrint counts when there is none.
struct PrintCase {
    const char* name;
    std::optional<bool> printReceipt;
    bool autoPrint;
    bool printed;
};

class CheckoutPrinting : public CheckoutTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(CheckoutPrinting, FollowsTheResultThenTheSettings) {
    const PrintCase c = GetParam();
    BillingSettingsModel settings = *context.read(billingSettingsProvider).state().value();
    settings.autoPrint = c.autoPrint;
    ASSERT_TRUE(context.read(billingSettingsProvider).saveSettings(settings).ok());
    add(7);
    PaymentResult result = confirmed({inCash(1500.0)});
    // Replaces the false that confirmed() sets, also by no value at all.
    result.printReceipt = c.printReceipt;
    checkout(result);
    EXPECT_EQ(printer.jobs.size(), c.printed ? 1u : 0u);
    if (!c.printed) {
        // The line says "autoPrint: false" in falseWithAutoPrint too, where the setting is true:
        // what it reports is the outcome.
        EXPECT_TRUE(loggedLine(QStringLiteral("🖨️ Impresión omitida por configuración (autoPrint: false)")));
    }
}

// The first two cases set the result against the setting and the result wins; in the last two the
// setting decides.
INSTANTIATE_TEST_SUITE_P(Cases, CheckoutPrinting,
                         ::testing::Values(PrintCase{"falseWithAutoPrint", false, true, false},
                                           PrintCase{"trueWithoutAutoPrint", true, false, true},
                                           PrintCase{"absentWithAutoPrint", std::nullopt, true, true},
                                           PrintCase{"absentWithoutAutoPrint", std::nullopt, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckoutTest, TheReceiptCarriesTheSaleAndNamesTheCreditPart) {
    customer(42, QStringLiteral("Doña Ana"));
    // Set to another currency so that the symbol on the receipt is seen to follow the settings.
    ASSERT_TRUE(context.read(generalSettingsProvider).updateCurrencyCode(QStringLiteral("USD")).ok());
    add(7, 2);
    PaymentResult result = onCredit(42, 1000.0, 3000.0);
    result.printReceipt = true;
    checkout(result);
    ASSERT_EQ(printer.jobs.size(), 1u);
    const InvoicePrintJob& job = printer.jobs.front();
    EXPECT_EQ(job.currencySymbol, QStringLiteral("$"));
    EXPECT_EQ(job.invoice.customerName, QStringLiteral("Doña Ana"));
    EXPECT_EQ(job.invoice.userName, QStringLiteral("cajera"));
    ASSERT_EQ(job.items.size(), 1u);
    // Compared as text, so the order of the keys counts, and so does the form of the numbers: 2 is
    // whole, 1500.0 is not. The two units make one line.
    EXPECT_EQ(job.items[0].dump(), R"({"name":"Pan","quantity":2,"price":1500.0,"total":3000.0})");
    ASSERT_EQ(job.payments.size(), 2u);
    EXPECT_EQ(job.payments[0].dump(), R"({"method":"Efectivo","amount":1000.0})");
    // 3000 less the advance of 1000. The customer's debt is listed as a payment under its own
    // name, so the amounts on the receipt add up to the total.
    EXPECT_EQ(job.payments[1].dump(), R"({"method":"Crédito / Cuenta por Cobrar","amount":2000.0})");
}

TEST_F(CheckoutTest, RefusalsShowNearTheTopAcrossTheMiddle) {
    // The expected position is worked out for this width, so the window must have settled at it
    // before the toast appears.
    window->resize(1366, 768);
    settle();
    CheckoutUtils::showErrorSnackBar(page, QStringLiteral("No se puede"));
    ASSERT_TRUE(toast->isVisible());
    EXPECT_EQ(toast->geometry().left(), 458);
    // QRect::right() is left + width - 1, hence the extra 1. With 458 free on both sides of 1366,
    // the toast is 450 wide.
    EXPECT_EQ(window->width() - toast->geometry().right() - 1, 458);
    EXPECT_LE(toast->geometry().bottom(), 130);
}

TEST_F(CheckoutTest, TheAdministratorsPasswordLetsASellerSellForThisVisitOnly) {
    context.read(userRepositoryProvider).updateAdminPassword(QString::fromLatin1(kPassword));
    account(QStringLiteral("ayudante"));
    login(QStringLiteral("ayudante"));
    // Asks for the unlock and answers its dialog with `password`, returning whether selling was
    // granted. It needs the dialog to open, so it is used while the user cannot sell.
    const auto unlock = [this](const QString& password) {
        bool done = false;
        bool granted = false;
        // The coroutine reaches its captures through the lambda object, so `runner` is a named
        // local that lives until the task has finished; a temporary would be gone at the first
        // suspension.
        auto runner = [&]() -> QCoro::Task<void> {
            auto asking = requestSaleUnlock(page, ventasScreenDeps(context));
            granted = co_await std::move(asking);
            done = true;
        };
        auto running = runner();
        test_support::advanceUntil(timers, [&] { return inDialog<QLineEdit>("adminUnlockPassword") != nullptr; });
        inDialog<QLineEdit>("adminUnlockPassword")->setText(password);
        click(inDialog<QPushButton>("adminUnlockConfirm"));
        // The condition also acts: a wrong password leaves the dialog open with its error, so it
        // presses cancel to let the request end. `done` is tested first, to leave the dialog alone
        // once the request is over.
        test_support::advanceUntil(timers, [&] {
            if (!done && inDialog<QLabel>("adminUnlockError") && inDialog<QLabel>("adminUnlockError")->isVisible())
                click(inDialog<QPushButton>("adminUnlockCancel"));
            return done;
        });
        return granted;
    };
    // Tries one sale of 1500 and tells whether an invoice came of it. The cart is emptied
    // afterwards because a refused sale keeps it, and the next try would then hold 3000 against a
    // payment of 1500.
    const auto sells = [this] {
        add(7);
        const qint64 before = count(QStringLiteral("invoices"));
        checkout(confirmed({inCash(1500.0)}));
        const bool stored = count(QStringLiteral("invoices")) == before + 1;
        cart().clearCart();
        return stored;
    };

    EXPECT_FALSE(sells());
    EXPECT_EQ(toastText(), QString::fromLatin1(SalePermission::kDenied));
    EXPECT_FALSE(unlock(QStringLiteral("000000")));
    EXPECT_FALSE(sells());
    EXPECT_TRUE(unlock(QString::fromLatin1(kPassword)));
    EXPECT_TRUE(sells());
    // A second sale without asking again: the grant is not used up by the first.
    EXPECT_TRUE(sells());
    // Leaving the sales screen ends it.
    context.read(saleUnlockProvider).endVisit();
    EXPECT_FALSE(sells());
    // So does another user taking the session.
    EXPECT_TRUE(unlock(QString::fromLatin1(kPassword)));
    // The grant must not wait for its user: the same helper, back after the other login, is
    // refused again.
    login(QStringLiteral("cajera"));
    login(QStringLiteral("ayudante"));
    EXPECT_FALSE(sells());
    // The sales are booked to the helper who made them; the administrator's password gives leave
    // to sell but does not change whose sale it is.
    EXPECT_EQ(DatabaseFixture::rows(db.connection(), QStringLiteral("SELECT DISTINCT user_id FROM invoices")),
              QStringList{QString::number(context.read(authProvider).state().user->id)});
}

// What is left is `stock` less `inCart`, and `asked` is what the cashier wants to add on top. The
// first two flags must both be on for the guard to refuse.
struct GuardCase {
    const char* name;
    bool inventory;
    bool block;
    qint64 stock;
    qint64 inCart;
    qint64 asked;
    bool allowed;
    const char* message;
};

class StockGuard : public CheckoutTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(StockGuard, CountsTheCart) {
    const GuardCase c = GetParam();
    inventory(c.inventory);
    ASSERT_TRUE(context.read(generalSettingsProvider).updateBlockSaleWhenOutOfStock(c.block).ok());
    // A changed copy; the stored product keeps its stock of 20. The guard is thus seen to count
    // from the product it is given.
    ProductModel pan = product(7);
    pan.stock = c.stock;
    if (c.inCart > 0) cart().addProductMultiple(pan, c.inCart);
    // A toast left from the preparations would otherwise be read as the guard's answer.
    clearToast();
    EXPECT_EQ(canSellProduct(page, ventasScreenDeps(context), pan, c.asked), c.allowed);
    EXPECT_EQ(toastText(), QString::fromUtf8(c.message));
}

// With 5 in stock and 3 in the cart, 2 are left: asking for 3 is refused with that 2 in the
// message, asking for 2 is allowed. With 1 in stock and 1 in the cart nothing is left, and the
// message is the one for no stock at all. The first two cases have no stock either, and pass
// because one of the two settings is off.
INSTANTIATE_TEST_SUITE_P(
    Cases, StockGuard,
    ::testing::Values(GuardCase{"inventoryOff", false, true, 0, 0, 1, true, ""},
                      GuardCase{"blockOff", true, false, 0, 0, 1, true, ""},
                      GuardCase{"noStock", true, true, 0, 0, 1, false, "Pan no tiene stock disponible."},
                      GuardCase{"lastUnit", true, true, 1, 0, 1, true, ""},
                      GuardCase{"lastUnitInTheCart", true, true, 1, 1, 1, false, "Pan no tiene stock disponible."},
                      GuardCase{"moreThanLeft", true, true, 5, 3, 3, false, "Solo hay 2 unidades disponibles de Pan."},
                      GuardCase{"exactlyWhatIsLeft", true, true, 5, 3, 2, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
