// Sales killed at any moment are whole or absent. The child is this test
// program itself, started again on CheckoutCrashChild with the file in its
// environment: it sells (and now and then voids) through the real checkout
// until the parent kills it with SIGKILL at a random moment. After each kill
// the parent reopens the file and checks every sale, the stock against its
// ledger, and the file's integrity and foreign keys.
// TOLVANO_CHECKOUT_CRASH_ROUNDS sets the number of kills (default 10, held
// to about 30 s); more rounds run longer.

#include "core/manual_timers.h"
#include "core/password_hasher.h"
#include "core/providers/time_providers.h"
#include "infrastructure/database/daos/customer_dao.h"
#include "infrastructure/database/daos/fiscal_closure_dao.h"
#include "infrastructure/database/daos/payment_method_dao.h"
#include "infrastructure/database/daos/products_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/catalogue/catalogue_providers.h"
#include "presentation/providers/sales/checkout_providers.h"
#include "presentation/providers/sales/sales_providers.h"
#include "presentation/providers/settings/print_settings_providers.h"
#include "presentation/sales/recording_invoice_printer.h"
#include "presentation/screens/ventas/ventas_screen_deps.h"
#include "presentation/screens/widgets/ventas/checkout_processor.h"
#include "support/database_fixture.h"
#include "support/drive_task.h"
#include "support/fakes/recording_cloud_sync.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <random>

namespace {

// Carries the shop file to the child. An empty or missing value is what makes the child test skip
// itself in a normal run.
constexpr const char* kFileVariable = "TOLVANO_CHECKOUT_CHILD_FILE";
// The child prints this once its setup is done, and the parent starts its random wait when it sees
// it.
constexpr const char* kReady = "CHECKOUT-CHILD-READY";
constexpr const char* kPassword = "135790";
// Products have the ids 1 to this number, and the child draws from the same range.
constexpr int kProducts = 12;
// The stock rules count from this figure, so the seed and the checks must share it.
constexpr qint64 kStartingStock = 40;
constexpr qint64 kCreditCustomer = 42;

qint64 number(SqliteConnection& db, const QString& sql) { return DatabaseFixture::number(db, sql); }

// The shop the children sell in: twelve products, a credit customer, an open
// register, inventory on, and the administrator's password known.
void seedShop(const QString& file) {
    AppDatabase db(AppDatabaseConnection::atPath(file));
    // The child pays with methods 1 and 2, so these rows must exist before it sells.
    db.paymentMethodDao().seedDefaultMethods();
    for (int id = 1; id <= kProducts; ++id) {
        // Prices carry cents, as in 200.35 for product 2, so splitting a total into thirds or
        // quarters needs rounding.
        ProductsCompanion values = ProductsCompanion::insert(QStringLiteral("Producto %1").arg(id), 100.0 * id + 0.35);
        // The id is set by hand because the child looks products up by number and takes the result
        // without checking for a missing one.
        values.id = id;
        values.stock = kStartingStock;
        db.productsDao().addProduct(values);
    }
    CustomersCompanion customer;
    customer.id = kCreditCustomer;
    customer.name = QStringLiteral("Cliente fiado");
    customer.customerType = QStringLiteral("regular");
    customer.createdAt = QDateTime::currentDateTime();
    db.customerDao().insertClient(customer);
    db.fiscalClosureDao().openClosure(5000.0);
    db.connection().execute(QStringLiteral("UPDATE general_settings_table SET enable_inventory = 1"), {},
                            {QStringLiteral("general_settings_table")});
    // The child logs in as this user with the same constant, so the stored hash must be made from
    // it.
    db.connection().execute(QStringLiteral("UPDATE users SET password_hash = ? WHERE username = 'admin'"),
                            {PasswordHasher::hash(QString::fromLatin1(kPassword))}, {QStringLiteral("users")});
    db.close();
}

// Every broken rule as one line; empty when the file is sound.
QStringList faultsIn(const QString& file, qint64* sales) {
    // Opening the file after a kill makes SQLite roll back or recover what was left unfinished, so
    // the rules judge what the next start of the program would find.
    AppDatabase db(AppDatabaseConnection::atPath(file));
    SqliteConnection& c = db.connection();
    QStringList faults;
    // A rule is a query for its offenders, so no rows means that it holds. Otherwise the fault
    // names the rule and lists what was found, such as "sale without lines: 7,9".
    const auto none = [&](const char* rule, const QString& sql) {
        const QStringList found = DatabaseFixture::rows(c, sql);
        if (!found.isEmpty()) faults << QString::fromLatin1(rule) + QStringLiteral(": ") + found.join(u',');
    };
    const QStringList integrity = DatabaseFixture::rows(c, QStringLiteral("PRAGMA integrity_check"));
    // SQLite answers a sound file with the single row "ok", so unlike the other rules this one
    // must return something.
    if (integrity != QStringList{QStringLiteral("ok")}) faults << QStringLiteral("integrity: ") + integrity.join(u',');
    none("foreign keys", QStringLiteral("PRAGMA foreign_key_check"));

    // The sum over no payments is NULL, and a comparison with NULL is not true, so without
    // COALESCE an unpaid sale would slip through. Both fragments expect the invoice under the
    // alias i.
    const QString paid = QStringLiteral("COALESCE((SELECT SUM(amount) FROM payments p WHERE p.invoice_id = i.id), 0)");
    const QString advance =
        QStringLiteral("COALESCE((SELECT SUM(amount) FROM credit_payments k WHERE k.invoice_id = i.id), 0)");
    none("sale without lines", QStringLiteral("SELECT id FROM invoices i WHERE NOT EXISTS "
                                              "(SELECT 1 FROM invoice_items WHERE invoice_id = i.id)"));
    // A sale without lines has a NULL sum and is not reported here, which is why the rule above
    // looks for it. Half a cent is allowed for sums of floating-point amounts.
    none("lines that do not add up", QStringLiteral("SELECT id FROM invoices i WHERE ABS(i.total - (SELECT SUM(total) "
                                                    "FROM invoice_items WHERE invoice_id = i.id)) > 0.005"));
    // Voided sales are left out here and have a rule of their own.
    none("cash sale not paid in full",
         QStringLiteral("SELECT id FROM invoices i WHERE status = 'active' AND is_credit = 0 AND ABS(%1 - i.total) > "
                        "0.005")
             .arg(paid));
    // What is still owed and what was paid must make up the total, and the advance must stand in
    // both payment tables alike. For 200.35 with 50.09 paid now, the balance is 150.26 and each
    // table sums to 50.09.
    none("credit sale that does not add up",
         QStringLiteral("SELECT id FROM invoices i WHERE status = 'active' AND is_credit = 1 AND "
                        "(ABS(i.balance + %1 - i.total) > 0.005 OR ABS(%2 - %1) > 0.005)")
             .arg(paid, advance));
    none("credit sale without its customer",
         QStringLiteral("SELECT id FROM invoices WHERE is_credit = 1 AND customer_id != %1").arg(kCreditCustomer));
    // A void has to clear both sides, so a kill between them would leave a payment or a debt
    // behind.
    none("voided sale with payments or debt",
         QStringLiteral("SELECT id FROM invoices i WHERE status = 'voided' AND (%1 != 0 OR balance != 0)").arg(paid));
    // This counts on a product having a single line per invoice, which the cart ensures by merging
    // repeats. Two equal lines of one product would find two movements each and be reported.
    none("line without its one sale movement",
         QStringLiteral("SELECT ii.id FROM invoice_items ii WHERE (SELECT COUNT(*) FROM stock_movements m WHERE "
                        "m.reference_invoice_id = ii.invoice_id AND m.product_id = ii.product_id AND m.type = 'sale' "
                        "AND m.quantity = ii.quantity) != 1"));
    // An active sale must have no reversal and a voided one exactly one per line, with the same
    // quantity. Either half of a void without the other breaks the rule.
    none("reversals that do not match the status",
         QStringLiteral("SELECT ii.id FROM invoice_items ii JOIN invoices i ON i.id = ii.invoice_id WHERE "
                        "(SELECT COUNT(*) FROM stock_movements m WHERE m.reference_invoice_id = ii.invoice_id AND "
                        "m.product_id = ii.product_id AND m.type = 'sale_reversal' AND m.quantity = ii.quantity) != "
                        "(CASE WHEN i.status = 'voided' THEN 1 ELSE 0 END)"));
    // A movement that refers to no invoice at all is reported too, since NULL matches no id.
    none("movement of no stored sale", QStringLiteral("SELECT id FROM stock_movements m WHERE NOT EXISTS "
                                                      "(SELECT 1 FROM invoices WHERE id = m.reference_invoice_id)"));
    // Quantities are positive in both kinds of movement, so sales are subtracted and reversals
    // added: with 7 sold and 3 reversed, 40 must have become 36.
    none("stock that is not its start minus sold plus reversed",
         QStringLiteral("SELECT p.id FROM products p WHERE p.stock != %1 - "
                        "COALESCE((SELECT SUM(quantity) FROM stock_movements WHERE product_id = p.id AND type = "
                        "'sale'), 0) + COALESCE((SELECT SUM(quantity) FROM stock_movements WHERE product_id = p.id "
                        "AND type = 'sale_reversal'), 0)")
             .arg(kStartingStock));
    // Products that have not moved are passed over, since they have no last row to compare with.
    none("stock that is not its last ledger row",
         QStringLiteral("SELECT p.id FROM products p WHERE EXISTS (SELECT 1 FROM stock_movements WHERE product_id = "
                        "p.id) AND p.stock != (SELECT new_stock FROM stock_movements WHERE product_id = p.id ORDER BY "
                        "id DESC LIMIT 1)"));
    // A row must start from the stock where the product's previous row ended, and a product's
    // first row from the starting stock. A missing or overwritten step shows up as a gap even when
    // the final figure happens to fit.
    none("ledger row that does not follow the one before",
         QStringLiteral("SELECT m.id FROM stock_movements m WHERE m.previous_stock != COALESCE((SELECT new_stock FROM "
                        "stock_movements b WHERE b.product_id = m.product_id AND b.id < m.id ORDER BY b.id DESC LIMIT "
                        "1), %1)")
             .arg(kStartingStock));
    *sales = number(c, QStringLiteral("SELECT COUNT(*) FROM invoices"));
    return faults;
}

// An unset variable, text that is no number, zero and negative numbers all give the default.
int rounds() {
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("TOLVANO_CHECKOUT_CRASH_ROUNDS", &ok);
    return ok && asked > 0 ? asked : 10;
}

}  // namespace

// The child: sells until it is killed. Skipped in a normal run.
TEST(CheckoutCrashChild, SellsUntilKilled) {
    const QString file = qEnvironmentVariable(kFileVariable);
    if (file.isEmpty()) GTEST_SKIP() << "runs only as the crash test's child";
    ManualClock clock{QDateTime::currentDateTime()};
    ManualTimers timers{&clock};
    AppDatabase db(AppDatabaseConnection::atPath(file));
    RecordingCloudSync cloud;
    RecordingInvoicePrinter printer;
    // The overrides below lend out objects owned by this function. They are declared before the
    // context, so they outlive it.
    AppContext context;
    context.override(appDatabaseProvider, [&](AppContext&) { return AppContext::borrowed(db); });
    context.override(clockProvider, [&](AppContext&) { return AppContext::borrowed<Clock>(clock); });
    context.override(timersProvider, [&](AppContext&) { return AppContext::borrowed<Timers>(timers); });
    context.override(cloudSyncServiceProvider,
                     [&](AppContext&) { return AppContext::borrowed<CloudSyncService>(cloud); });
    context.override(invoicePrinterProvider,
                     [&](AppContext&) { return AppContext::borrowed<InvoicePrinter>(printer); });
    // The login is driven to its end first, because the sales need a signed-in user.
    test_support::drive(context.read(authProvider).login(QStringLiteral("admin"), QString::fromLatin1(kPassword)),
                        timers);
    ASSERT_TRUE(context.read(authProvider).state().user);
    // The value is not used: reading the provider brings it into being before the first sale, and
    // the event pass lets its queued work run.
    context.read(paymentMethodProvider);
    QCoreApplication::processEvents();
    QWidget screen;

    // Seeded afresh in each child, so the rounds do not repeat the same sales.
    std::mt19937 random(std::random_device{}());
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    std::printf("%s\n", kReady);
    // Output to a pipe is buffered, so without the flush the line could stay in this process while
    // the parent waits in vain.
    std::fflush(stdout);
    CartNotifier& cart = context.read(cartProvider);
    // There is no way out of this loop; the parent's signal ends it.
    for (;;) {
        cart.clearCart();
        for (int line = pick(1, 5); line > 0; --line) {
            // The same product may be drawn more than once; the cart then adds the units to the
            // line it already has.
            ProductModel product = context.read(productRepositoryProvider).getProductById(pick(1, kProducts)).value();
            cart.addProductMultiple(product, pick(1, 4));
        }
        // Read after the cart is filled, because the payments below are cut from it.
        const double total = context.read(cartTotalProvider).state();
        PaymentResult result;
        result.confirmed = true;
        result.printReceipt = false;
        // Four ways to pay: cash, cash and card, a card advance with the rest on credit, and
        // credit alone.
        switch (pick(0, 3)) {
            case 0:
                result.payments = {PaymentEntry::paid(1, QStringLiteral("Efectivo"), total)};
                break;
            case 1:
                // The second part is the total less the rounded first part, so no cent is lost:
                // 200.35 splits into 66.78 and 133.57.
                result.payments = {PaymentEntry::paid(1, QStringLiteral("Efectivo"), Money::roundToCents(total / 3)),
                                   PaymentEntry::paid(2, QStringLiteral("Tarjeta"),
                                                      Money::roundToCents(total - Money::roundToCents(total / 3)))};
                break;
            case 2: {
                // A quarter is paid now: 200.35 gives 50.09, and 150.26 goes on credit.
                const double advance = Money::roundToCents(total / 4);
                result.payments = {PaymentEntry::paid(2, QStringLiteral("Tarjeta"), advance),
                                   PaymentEntry::credit(Money::roundToCents(total - advance))};
                result.customerId = kCreditCustomer;
                break;
            }
            default:
                result.payments = {PaymentEntry::credit(total)};
                result.customerId = kCreditCustomer;
        }
        // Runs one checkout to its end before the next begins, so a kill interrupts at most one
        // sale.
        test_support::drive(CheckoutProcessor::processPaymentResult(&screen, result, ventasScreenDeps(context)),
                            timers);
        // About one round in six also voids a random active sale, so a kill can land inside a void
        // as well.
        if (pick(0, 5) == 0) {
            const qint64 id = number(db.connection(), QStringLiteral("SELECT id FROM invoices WHERE status = "
                                                                     "'active' ORDER BY RANDOM() LIMIT 1"));
            // Passes over the void when there is no active sale to pick.
            if (id > 0)
                test_support::drive(context.read(invoiceProvider).voidInvoiceWithReversal(id, std::nullopt), timers);
        }
    }
}

// Checks the checker: were faultsIn() blind, the crash test would pass whatever the kills did to
// the file.
TEST(CheckoutCrash, TheChecksSeeAHalfStoredSale) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shop.sqlite"));
    seedShop(file);
    {
        // Writes behind the application's back in a block of its own, so this connection is closed
        // before the file is checked.
        SqliteConnection db(file);
        db.execute(
            QStringLiteral("INSERT INTO invoices (customer_id, fiscal_close_id, user_id, date, subtotal, total) "
                           "VALUES (1, 1, 1, 0, 500, 500)"));
        // Takes a unit without a ledger row, which leaves product 3 at 39 while its movements
        // still say 40.
        db.execute(QStringLiteral("UPDATE products SET stock = stock - 1 WHERE id = 3"));
    }
    qint64 sales = 0;
    const QString faults = faultsIn(file, &sales).join(u'\n');
    // Looks for the expected faults inside the text rather than comparing all of it, since one
    // half-stored sale may break further rules too.
    EXPECT_NE(faults.indexOf(QStringLiteral("sale without lines")), -1) << faults.toStdString();
    EXPECT_NE(faults.indexOf(QStringLiteral("cash sale not paid in full")), -1) << faults.toStdString();
    EXPECT_NE(faults.indexOf(QStringLiteral("stock that is not its start minus sold plus reversed: 3")), -1)
        << faults.toStdString();
    EXPECT_EQ(sales, 1);
}

TEST(CheckoutCrash, EverySaleIsWholeOrAbsentAfterAKillAtAnyMoment) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("shop.sqlite"));
    // Seeded once, before the rounds. A child goes on from the file the last one left, so the
    // ledger grows across the kills.
    seedShop(file);
    std::mt19937 random(std::random_device{}());
    const int asked = rounds();
    // Setting the variable at all lifts the time limit, even with a value that rounds() turns into
    // the default.
    const bool bounded = !qEnvironmentVariableIsSet("TOLVANO_CHECKOUT_CRASH_ROUNDS");
    QElapsedTimer spent;
    spent.start();
    qint64 sales = 0;
    int done = 0;
    // Without the variable at least three rounds run, and after that no new one starts once 30
    // seconds have passed. The time is checked between rounds, so the last may run over.
    for (; done < asked && !(bounded && done >= 3 && spent.elapsed() > 30000); ++done) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kFileVariable), file);
        child.setProcessEnvironment(environment);
        // Keeps errors out of the text searched for the ready line and available for the failure
        // message.
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=CheckoutCrashChild.SellsUntilKilled")});
        ASSERT_TRUE(child.waitForStarted(20000));
        QByteArray out;
        QElapsedTimer waiting;
        waiting.start();
        // The output is gathered across reads because the test framework prints first and the
        // ready line may arrive in pieces. The wait also ends if the child stops or a minute
        // passes.
        while (!out.contains(kReady) && child.state() == QProcess::Running && waiting.elapsed() < 60000) {
            child.waitForReadyRead(100);
            out += child.readAllStandardOutput();
        }
        ASSERT_TRUE(out.contains(kReady)) << out.toStdString() << child.readAllStandardError().toStdString();
        // The kill comes 0 to 400 ms after the child is ready, so it may fall before, inside or
        // between transactions.
        QThread::msleep(std::uniform_int_distribution<int>(0, 400)(random));
        // The child's loop has no end, so a child that is already gone failed on its own and this
        // round would prove nothing.
        ASSERT_EQ(child.state(), QProcess::Running) << "the child stopped selling by itself";
        // SIGKILL cannot be caught: no destructor runs and the database is not closed, so the file
        // stays just as the signal found it.
        child.kill();
        // The process must be gone before the file is reopened, or its locks could still be in the
        // way.
        ASSERT_TRUE(child.waitForFinished(20000));

        qint64 stored = 0;
        const QStringList faults = faultsIn(file, &stored);
        // Fatal, because later children would build on the damaged file and blur which round broke
        // it.
        ASSERT_TRUE(faults.isEmpty()) << "after kill " << done + 1 << ":\n" << faults.join(u'\n').toStdString();
        // The count includes voided sales, which stay as rows, so a lower number would mean that a
        // stored sale has vanished.
        EXPECT_GE(stored, sales);
        sales = stored;
    }
    // An empty shop passes the rules too, so this makes sure that the rounds stored something to
    // judge.
    EXPECT_GT(sales, 0) << "no sale was stored in " << done << " rounds";
    RecordProperty("rounds", done);
    RecordProperty("sales", int(sales));
}
