/*
 * Checks how sales are stored and voided, and how the lists and figures built on them follow.
 * Sales go in through the fixture's helper or directly through the invoice notifier, and the tests
 * then compare the database rows with the state the providers publish. Stock, payments, status and
 * the report to the cloud are checked together for a void, since they must change together or not
 * at all. Loads finish asynchronously, so a test waits for the list or settles before it reads a
 * published state or starts to count changes.
 */
#include "core/app_error.h"
#include "infrastructure/database/daos/payment_dao.h"
#include "infrastructure/database/daos/stock_movements_dao.h"
#include "infrastructure/database/daos/work_shifts_dao.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/sales/sales_fixture.h"

#include <gtest/gtest.h>

namespace {

class InvoiceStoreTest : public SalesTest {};

// An empty table gives 1, and 41 sales give 42. The provider is held by reference, so the second
// check reads its updated state and not a copy taken at the start.
TEST_F(InvoiceStoreTest, NextNumberIsOneOnAnEmptyTableAndFollowsTheHighestId) {
    openRegister();
    auto& next = context.read(nextInvoiceNumberStreamProvider);
    EXPECT_EQ(next.state(), 1);
    for (int i = 0; i < 41; ++i) sell({}, {paid(cash, 500.0)});
    EXPECT_EQ(next.state(), 42);
}

// Two sellers sell in the same closure but only the first has a shift open. The second sale must
// be stored without a shift instead of borrowing the colleague's.
TEST_F(InvoiceStoreTest, ASaleCarriesTheOpenClosureAndTheSellersOpenShiftOnly) {
    const qint64 closure = openRegister();
    const qint64 seller = account(QStringLiteral("cajera"));
    const qint64 other = account(QStringLiteral("otra"));
    const qint64 shift =
        context.read(workShiftRepositoryProvider).openShift(closure, QStringLiteral("turno"), seller, 0.0);

    InvoiceModel model;
    model.customerId = 1;
    model.date = clock.now();
    model.fiscalCloseId = 999;  // what the model says is never taken
    const qint64 withShift = context.read(invoiceProvider).addInvoice(model, {paid(cash, 1.0)}, seller);
    const qint64 withoutShift = context.read(invoiceProvider).addInvoice(model, {paid(cash, 1.0)}, other);

    const Invoice a = db.invoiceDao().getInvoiceById(withShift).value();
    const Invoice b = db.invoiceDao().getInvoiceById(withoutShift).value();
    EXPECT_EQ(a.fiscalCloseId, closure);
    EXPECT_EQ(a.workShiftId, shift);
    EXPECT_EQ(a.userId, seller);
    EXPECT_EQ(b.fiscalCloseId, closure);
    EXPECT_EQ(b.workShiftId, std::nullopt);
}

// A payment given with just method and amount counts as received in full with no change: the
// card's 300 is stored as 300 received and 0 back. Values that are given are kept as they are.
TEST_F(InvoiceStoreTest, PaymentsTakeTheirDefaultsAndAWrongEntryStoresNothing) {
    openRegister();
    QVariantMap full = paid(cash, 1500.0);
    full.insert(QStringLiteral("receivedAmount"), 2000.0);
    full.insert(QStringLiteral("changeGiven"), 500.0);
    const qint64 id = sell({}, {full, paid(card, 300.0)});
    const std::vector<PaymentModel> payments = db.paymentDao().getPaymentsByInvoice(id);
    ASSERT_EQ(payments.size(), 2u);
    EXPECT_EQ(payments[0].receivedAmount, 2000.0);
    EXPECT_EQ(payments[0].changeGiven, 500.0);
    EXPECT_EQ(payments[1].receivedAmount, 300.0);
    EXPECT_EQ(payments[1].changeGiven, 0.0);

    const qint64 before = count(QStringLiteral("invoices"));
    QVariantMap wrong = paid(cash, 10.0);
    // The method id is text where a number is expected. The entry before it is valid, which shows
    // that a bad second payment also keeps the invoice and the good payment out.
    wrong.insert(QStringLiteral("methodId"), QStringLiteral("uno"));
    InvoiceModel model;
    model.customerId = 1;
    model.date = clock.now();
    EXPECT_THROW(context.read(invoiceProvider).addInvoice(model, {paid(cash, 5.0), wrong}, 1), std::invalid_argument);
    EXPECT_EQ(count(QStringLiteral("invoices")), before);
    // Still the two payments of the first sale.
    EXPECT_EQ(count(QStringLiteral("payments")), 2);
}

// The message is compared word for word, which EXPECT_THROW cannot do, hence the try block. FAIL
// leaves the function if the sale goes through.
TEST_F(InvoiceStoreTest, WithoutAnOpenRegisterTheSaleIsRefused) {
    InvoiceModel model;
    model.customerId = 1;
    model.date = clock.now();
    try {
        context.read(invoiceProvider).addInvoice(model, {paid(cash, 5.0)}, 1);
        FAIL() << "stored without a register";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "No hay una caja abierta. Abra la caja antes de vender.");
    }
    EXPECT_EQ(count(QStringLiteral("invoices")), 0);
}

TEST_F(InvoiceStoreTest, InsideARolledBackCheckoutNothingIsStoredOrPublished) {
    openRegister();
    InvoiceNotifier& invoices = context.read(invoiceProvider);
    // The first load has to finish before the counters are connected, or its own change would be
    // counted as a publication.
    waitForList();
    int published = 0;
    QObject::connect(&invoices, &NotifierBase::changed, [&] { ++published; });
    int summaries = 0;
    QObject::connect(&context.read(currentClosureProvider), &NotifierBase::changed, [&] { ++summaries; });
    InvoiceModel model;
    model.customerId = 1;
    model.date = clock.now();
    EXPECT_THROW(db.connection().transaction([&] {
        invoices.addInvoice(model, {paid(cash, 5.0)}, 1);
        // Thrown after addInvoice has returned, so the sale had already been written inside the
        // outer transaction when that is rolled back.
        throw std::runtime_error("la impresora de líneas falló");
    }),
                 std::runtime_error);
    waitForList();
    EXPECT_EQ(count(QStringLiteral("invoices")), 0);
    EXPECT_EQ(count(QStringLiteral("payments")), 0);
    EXPECT_EQ(published, 0);
    EXPECT_EQ(summaries, 0);

    // The same sale committed: published once the outer transaction is done.
    db.connection().transaction([&] {
        invoices.addInvoice(model, {paid(cash, 5.0)}, 1);
        // The sale has been added but the outer transaction is still open, so no listener may hear
        // of it yet.
        EXPECT_EQ(published, 0);
    });
    waitForList();
    EXPECT_GT(published, 0);
    ASSERT_EQ(invoices.state().invoices.size(), 1u);
}

TEST_F(InvoiceStoreTest, ReloadsAskedWhileOneRunsAreServedByOneMoreRead) {
    openRegister();
    InvoiceNotifier& invoices = context.read(invoiceProvider);
    waitForList();
    sell({}, {paid(cash, 1.0)});
    // Three asks in one turn: the one running and one more read.
    invoices.loadInvoices();
    invoices.loadInvoices();
    invoices.loadInvoices();
    waitForList();
    EXPECT_EQ(invoices.state().invoices.size(), 1u);
    EXPECT_FALSE(invoices.state().isLoading);
}

// Four sales arrive around the first read and three after it. A sale that is both read from the
// table and added on its own must not appear twice.
TEST_F(InvoiceStoreTest, SalesStoredWhileTheListLoadsJoinItOnceInIdOrder) {
    openRegister();
    InvoiceNotifier& invoices = context.read(invoiceProvider);
    std::vector<qint64> ids;
    // The first read is still running for the first of these.
    for (int i = 0; i < 4; ++i) ids.push_back(sell({}, {paid(cash, 1.0)}));
    waitForList();
    for (int i = 0; i < 3; ++i) ids.push_back(sell({}, {paid(cash, 2.0)}));
    // Index 5 is the second sale of the later group, so the mark has to land in the middle of the
    // list and not on its last entry.
    invoices.markAsSynced(ids[5]);
    waitForList();

    std::vector<qint64> listed;
    for (const InvoiceModel& invoice : invoices.state().invoices) {
        listed.push_back(invoice.id);
        EXPECT_EQ(invoice.isSynced, invoice.id == ids[5]) << invoice.id;
    }
    // Comparing the whole vector proves order, completeness and the absence of duplicates in one
    // step.
    EXPECT_EQ(listed, ids);
    // What a fresh read gives.
    invoices.loadInvoices();
    waitForList();
    ASSERT_EQ(invoices.state().invoices.size(), ids.size());
    EXPECT_EQ(invoices.state().invoices.back().id, ids.back());
    EXPECT_TRUE(invoices.state().invoices[5].isSynced);
}

TEST_F(InvoiceStoreTest, TheListHoldsTheOpenRegistersSalesNotTheHistory) {
    const qint64 earlier = openRegister();
    InvoiceNotifier& invoices = context.read(invoiceProvider);
    const qint64 old = sell({}, {paid(cash, 1.0)});
    waitForList();
    // Closed by a direct update, without the application's own closing steps, so the list is told
    // to load again by hand below. With no register open it must come out empty, although the old
    // sale is still stored.
    db.connection().execute(QStringLiteral("UPDATE fiscal_closures SET status = 'closed' WHERE id = ?"), {earlier},
                            {QStringLiteral("fiscal_closures")});
    invoices.loadInvoices();
    waitForList();
    EXPECT_TRUE(invoices.state().invoices.empty());

    openRegister();
    std::vector<qint64> ids;
    for (int i = 0; i < 3; ++i) ids.push_back(sell({}, {paid(cash, 2.0)}));
    invoices.loadInvoices();
    waitForList();
    std::vector<qint64> listed;
    for (const InvoiceModel& invoice : invoices.state().invoices) listed.push_back(invoice.id);
    EXPECT_EQ(listed, ids);
    EXPECT_NE(listed.front(), old);
}

// One row of the void table. Inventory alone decides the reversal rows, two for the two lines
// sold. The cloud is told only when the sale had been uploaded and syncing is on, so either one
// missing is enough for silence.
struct VoidCase {
    const char* name;
    bool inventory;
    bool uploaded;
    bool cloudOn;
    int movements;  // reversal rows written
    bool sent;      // the cloud is told
};

class VoidTest : public SalesTest, public ::testing::WithParamInterface<VoidCase> {};

// One body serves all the cases: the settings are put in place, a sale of two products with two
// payments is stored, and the void is compared with what the case expects.
TEST_P(VoidTest, VoidsWithItsReversalAndCloudReport) {
    const VoidCase c = GetParam();
    inventory(c.inventory);
    cloudSync(c.cloudOn);
    openRegister();
    storedProduct(7, QStringLiteral("Pan"), 20);
    storedProduct(8, QStringLiteral("Leche"), 5);
    const qint64 id = sell({{7, 2}, {8, 1}}, {paid(cash, 2000.0), paid(card, 1000.0)});
    if (c.uploaded) context.read(invoiceProvider).markAsSynced(id);
    settle();
    context.read(paymentMethodProvider);
    settle();
    // Storing and marking the sale may have reached the cloud already, so the record is emptied to
    // leave just what the void sends.
    cloud.calls.clear();

    voidSale(id, 1);

    EXPECT_EQ(status(id), QStringLiteral("voided"));
    // The payments are deleted by the void but the sold lines stay, so the voided sale can still
    // be shown with its contents.
    EXPECT_EQ(count(QStringLiteral("payments"), QStringLiteral("invoice_id = %1").arg(id)), 0);
    EXPECT_EQ(count(QStringLiteral("invoice_items"), QStringLiteral("invoice_id = %1").arg(id)), 2);
    EXPECT_EQ(count(QStringLiteral("stock_movements"), QStringLiteral("type = 'sale_reversal'")), c.movements);
    if (c.inventory) {
        // The helper's sale takes nothing from stock, so the reversal raises it above the start:
        // 20 + 2 = 22 and 5 + 1 = 6.
        EXPECT_EQ(stockOf(7), 22);
        EXPECT_EQ(stockOf(8), 6);
        // A single arg fills both places, as QString replaces every occurrence of the lowest
        // marker. The note and the reference must name the same sale.
        EXPECT_EQ(count(QStringLiteral("stock_movements"),
                        QStringLiteral("note = 'Reversión por anulación de factura #%1' AND reference_invoice_id = %1")
                            .arg(id)),
                  2);
    } else {
        EXPECT_EQ(stockOf(7), 20);
    }
    if (c.sent) {
        ASSERT_EQ(cloud.calls.size(), 1);
        // The report still says two payments and 3000.00 although the payment rows are gone by
        // now, so those figures must be gathered before the deletion. In the text "#1" is literal,
        // and just %1 is replaced.
        EXPECT_EQ(cloud.calls.front(), QStringLiteral("void panaderia-sol #1 i%1 3000.00 payments=2").arg(id));
    } else {
        EXPECT_TRUE(cloud.calls.isEmpty()) << cloud.calls.join(u'|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, VoidTest,
                         ::testing::Values(VoidCase{"inventoryOff", false, true, true, 0, true},
                                           VoidCase{"inventoryOn", true, true, true, 2, true},
                                           VoidCase{"neverUploaded", true, false, true, 2, false},
                                           VoidCase{"cloudOff", false, true, false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InvoiceStoreTest, ASecondVoidIsRefusedAndWritesNothing) {
    inventory(true);
    cloudSync(true);
    openRegister();
    storedProduct(7, QStringLiteral("Pan"), 20);
    const qint64 id = sell({{7, 3}}, {paid(cash, 3000.0)});
    context.read(invoiceProvider).markAsSynced(id);
    voidSale(id);
    cloud.calls.clear();
    // Taken after the first void, so the reversal it wrote is part of the baseline and any further
    // row would show.
    const qint64 movements = count(QStringLiteral("stock_movements"));

    try {
        voidSale(id);
        FAIL() << "voided twice";
    } catch (const InvoiceAlreadyVoidedError& error) {
        EXPECT_EQ(exceptionMessage(error), QStringLiteral("La venta #%1 ya estaba anulada.").arg(id));
    }
    EXPECT_EQ(stockOf(7), 23);  // given back once (the helper's sale took none)
    EXPECT_EQ(count(QStringLiteral("stock_movements")), movements);
    EXPECT_TRUE(cloud.calls.isEmpty());
}

// Voiding clears the balance but leaves the credit flag and the credit payment row, unlike the
// ordinary payments, which a void removes.
TEST_F(InvoiceStoreTest, AVoidedCreditSaleOwesNothingAndKeepsItsCreditRows) {
    openRegister();
    const qint64 id = sell({}, {paid(cash, 1000.0)}, 1, true);
    db.creditPayments().insert(CreditPaymentsCompanion::insert(1, id, cash, 1, 1000.0));
    voidSale(id);
    const Invoice row = db.invoiceDao().getInvoiceById(id).value();
    EXPECT_TRUE(row.isCredit);
    EXPECT_EQ(row.balance, 0.0);
    EXPECT_EQ(count(QStringLiteral("credit_payments"), QStringLiteral("invoice_id = %1").arg(id)), 1);
}

// Shows that the void is one transaction: when a late write fails, the returned stock, the deleted
// payments and the reversal rows are all undone and the sale stays active.
TEST_F(InvoiceStoreTest, AFailureInsideTheVoidLeavesStockAndPayments) {
    inventory(true);
    openRegister();
    storedProduct(7, QStringLiteral("Pan"), 20);
    const qint64 id = sell({{7, 2}}, {paid(cash, 2000.0)});
    // The status write fails after the stock went back up.
    db.connection().execute(QStringLiteral(
        "CREATE TRIGGER no_void BEFORE UPDATE OF status ON invoices BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    EXPECT_ANY_THROW(voidSale(id));
    EXPECT_EQ(stockOf(7), 20);
    EXPECT_EQ(count(QStringLiteral("payments"), QStringLiteral("invoice_id = %1").arg(id)), 1);
    EXPECT_EQ(count(QStringLiteral("stock_movements"), QStringLiteral("type = 'sale_reversal'")), 0);
    EXPECT_EQ(status(id), QStringLiteral("active"));
}

TEST_F(InvoiceStoreTest, TheVoidWaitsForTheSettingsAndFailsWithoutAny) {
    openRegister();
    const qint64 id = sell({}, {paid(cash, 1.0)});
    // Settings that cannot be read at all.
    db.connection().execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db.connection().execute(QStringLiteral("DROP TABLE general_settings_table"));
    // A second context that has not loaded any settings, as the fixture's own may hold them from
    // earlier. It borrows the database, timers and cloud, which the fixture goes on owning.
    AppContext fresh;
    fresh.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(db); });
    fresh.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
    fresh.override(cloudSyncServiceProvider,
                   [this](AppContext&) { return AppContext::borrowed<CloudSyncService>(cloud); });
    try {
        // The error surfaces while the timers drive the void to its end. The sale must then still
        // be active: without settings it is not known whether stock is to be returned.
        test_support::drive(fresh.read(invoiceProvider).voidInvoiceWithReversal(id, 1), timers);
        FAIL() << "voided without settings";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(exceptionMessage(error).indexOf(QStringLiteral("configuración general")), -1);
    }
    EXPECT_EQ(status(id), QStringLiteral("active"));
}

// The value goes from none to 500 with the second sale (2000 received for 1500), then back to the
// 200 of the first once the second is voided and its payment removed.
TEST_F(InvoiceStoreTest, LastChangeFollowsTheDaysPaymentsThroughAVoid) {
    openRegister();
    LastChangeNotifier& change = context.read(lastChangeProvider);
    EXPECT_EQ(change.state(), std::nullopt);
    QVariantMap first = paid(cash, 1000.0);
    first.insert(QStringLiteral("changeGiven"), 200.0);
    sell({}, {first});
    QVariantMap second = paid(cash, 1500.0);
    second.insert(QStringLiteral("receivedAmount"), 2000.0);
    second.insert(QStringLiteral("changeGiven"), 500.0);
    const qint64 id = sell({}, {second});
    settle();
    EXPECT_EQ(change.state(), 500.0);
    voidSale(id);
    // Read straight after the void, with no settling in between.
    EXPECT_EQ(change.state(), 200.0);
}

TEST_F(InvoiceStoreTest, TheOpenClosuresListFollowsSalesAndVoids) {
    openRegister();
    auto& today = context.read(todayInvoicesStreamProvider);
    settle();
    // An empty list has to be loaded data, which is not the same as a list still loading.
    ASSERT_TRUE(today.state().isData());
    EXPECT_TRUE(today.state().value()->empty());
    const qint64 id = sell({}, {paid(cash, 1.0)});
    settle();
    ASSERT_EQ(today.state().value()->size(), 1u);
    EXPECT_EQ(today.state().value()->front().userName, QStringLiteral("admin"));
    voidSale(id);
    settle();
    // The voided sale stays in the day's list and is only marked.
    EXPECT_TRUE(today.state().value()->front().isVoided());
}

// A sale changes the day's list once; a cash movement changes the summary
// the list follows, and the list not at all (it read the whole day again
// after each).
TEST_F(InvoiceStoreTest, TheOpenClosuresListChangesOncePerSaleAndNotForACashMovement) {
    loginAsAdmin();  // a cash movement is someone's
    const qint64 closure = openRegister();
    auto& today = context.read(todayInvoicesStreamProvider);
    auto& summary = context.read(currentClosureProvider);
    // Lets the first loads finish before the counters are connected, so that they start from a
    // quiet state.
    settle();
    int lists = 0;
    int summaries = 0;
    // Receiver for both connections. It is declared after the counters and so destroyed before
    // them, which cuts the connections while the integers they write to still exist.
    QObject counting;
    QObject::connect(&today, &NotifierBase::changed, &counting, [&] { ++lists; });
    QObject::connect(&summary, &NotifierBase::changed, &counting, [&] { ++summaries; });
    sell({}, {paid(cash, 1.0)});
    waitForList();
    EXPECT_EQ(lists, 1);
    ASSERT_EQ(today.state().value()->size(), 1u);
    // The sale may change the summary more than once, so the test keeps the count reached and asks
    // just for an increase after the cash movement. The list's count, by contrast, must stay at
    // exactly 1.
    const int summariesAfterSale = summaries;
    EXPECT_GT(summariesAfterSale, 0);
    context.read(cashMovementProvider).addMovement(closure, std::nullopt, false, cash, 300, QStringLiteral("add"));
    waitForList();
    EXPECT_GT(summaries, summariesAfterSale);
    EXPECT_EQ(lists, 1);
    ASSERT_EQ(today.state().value()->size(), 1u);
}

}  // namespace
