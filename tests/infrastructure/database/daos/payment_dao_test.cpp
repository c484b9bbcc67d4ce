/*
 * Checks payments and payment methods: what an insert fills in, how payments are found by sale,
 * closure or shift, the live figure for the last change given, and the seeding of default methods.
 * Every test starts with the seeded methods, whose ids SetUp keeps in two members. A sale has to
 * exist before its payments, since foreign keys refuse a payment without one.
 */
#include "infrastructure/database/daos/payment_dao.h"
#include "infrastructure/database/daos/invoice_dao.h"
#include "infrastructure/database/daos/payment_method_dao.h"
#include "infrastructure/database/daos/sales_database_fixture.h"

#include <sqlite3.h>

class PaymentDaoTest : public SalesDatabaseTest {
protected:
    // The base class goes first because it provides the database that the seeding writes to.
    void SetUp() override {
        SalesDatabaseTest::SetUp();
        PaymentMethodDao(*db).seedDefaultMethods();
        // Whatever is not named "Efectivo" lands in card. That works because seeding an empty
        // table gives exactly two methods.
        for (const PaymentMethodModel& m : PaymentMethodDao(*db).getAllMethods())
            (m.name == "Efectivo" ? cash : card) = m.id;
    }

    // A sale without a shift is found through its closure but not through a shift.
    qint64 sell(qint64 closure, std::optional<qint64> shift = std::nullopt) {
        InvoiceModel model = sale(morning);
        model.fiscalCloseId = closure;
        model.workShiftId = shift;
        return InvoiceDao(*db).insertInvoiceModel(model);
    }

    // Received amount and change stay empty here, so the insert has to fill them: the amount
    // itself and 0.
    PaymentModel payment(qint64 invoice, qint64 method, double amount, const QDateTime& at) {
        return {0, invoice, method, amount, std::nullopt, std::nullopt, at, std::nullopt};
    }

    const QDateTime morning{QDate(2024, 3, 1), QTime(9, 0)};
    qint64 cash = 0;
    qint64 card = 0;
};

TEST_F(PaymentDaoTest, StoredPaymentsFillReceivedAndChange) {
    PaymentDao payments(*db);
    const qint64 sale = sell(closureId);
    payments.insertPayment(payment(sale, cash, 600.0, morning));
    PaymentModel withChange = payment(sale, card, 400.0, morning);
    // The figures fit together: 1000 received less 600 change is the amount of 400. Given values
    // are stored as they are.
    withChange.receivedAmount = 1000.0;
    withChange.changeGiven = 600.0;
    withChange.note = QStringLiteral("voucher 12");
    payments.insertPayment(withChange);

    auto stored = payments.getPaymentsByInvoice(sale);
    ASSERT_EQ(stored.size(), 2u);
    // Sorted by id, so the checks do not rely on the order of the query.
    std::sort(stored.begin(), stored.end(), [](auto& a, auto& b) { return a.id < b.id; });
    EXPECT_EQ(stored[0].receivedAmount, 600.0);
    EXPECT_EQ(stored[0].changeGiven, 0.0);
    EXPECT_EQ(stored[0].date, morning);
    EXPECT_EQ(stored[1].receivedAmount, 1000.0);
    EXPECT_EQ(stored[1].changeGiven, 600.0);
    EXPECT_EQ(stored[1].note, "voucher 12");

    const auto withMethods = payments.getPaymentsWithMethodsByInvoice(sale);
    ASSERT_EQ(withMethods.size(), 2u);
    for (const PaymentWithMethod& p : withMethods) EXPECT_EQ(p.method.id, p.payment.methodId);
    EXPECT_THROW(payments.insertPayment(payment(9999, cash, 1.0, morning)), SqliteError);
}

TEST_F(PaymentDaoTest, PaymentsOfAClosureAndOfAShift) {
    PaymentDao payments(*db);
    int statements = 0;
    // SQLite calls back each time a statement starts to run. The comma expression raises the
    // counter and then yields the 0 that the callback should return.
    sqlite3_trace_v2(
        connection().handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* count, void*, void*) { return ++*static_cast<int*>(count), 0; }, &statements);
    EXPECT_TRUE(payments.getPaymentsByClosure(closureId).empty());
    // One statement answers the question even for a closure without sales, so the sales are not
    // fetched first in a query of their own.
    EXPECT_EQ(statements, 1);
    // Tracing ends here because the connection lives longer than the counter it points to.
    sqlite3_trace_v2(connection().handle(), 0, nullptr, nullptr);

    const qint64 shift = db->workShifts().insert(WorkShiftsCompanion::insert(closureId, sellerId, morning));
    const qint64 first = sell(closureId, shift);
    // This sale has a closure but no shift, so the closure finds three payments and the shift just
    // one.
    const qint64 second = sell(closureId);
    payments.insertPayment(payment(first, cash, 1000.0, morning));
    payments.insertPayment(payment(second, cash, 500.0, morning));
    payments.insertPayment(payment(second, card, 500.0, morning));
    EXPECT_EQ(payments.getPaymentsByClosure(closureId).size(), 3u);
    EXPECT_EQ(payments.getPaymentsByWorkShift(shift).size(), 1u);
    EXPECT_TRUE(payments.getPaymentsByWorkShift(shift + 1).empty());

    // A void removes the sale's payments first.
    payments.deletePaymentsByInvoice(second);
    InvoiceDao(*db).voidInvoice(second);
    const auto left = payments.getPaymentsByClosure(closureId);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].invoiceId, first);
}

TEST_F(PaymentDaoTest, LastChangeOfTheDayFollowsTheNewestPayment) {
    PaymentDao payments(*db);
    const QDateTime midnight(QDate(2024, 3, 1), QTime(0, 0));
    auto watch = payments.watchLastChangeGiven(midnight);
    int deliveries = 0;
    QObject::connect(watch.get(), &WatchedQueryBase::changed, [&] { ++deliveries; });
    ASSERT_TRUE(watch->value());
    // There are two levels of optional: the outer one says that the query has a result, the inner
    // one that no change is known for the day.
    EXPECT_EQ(*watch->value(), std::nullopt);

    const qint64 sale = sell(closureId);
    // One second before midnight, so its change of 900 must not appear.
    PaymentModel yesterday = payment(sale, cash, 100.0, midnight.addSecs(-1));
    yesterday.changeGiven = 900.0;
    payments.insertPayment(yesterday);
    EXPECT_EQ(*watch->value(), std::nullopt);

    PaymentModel late = payment(sale, cash, 100.0, midnight.addSecs(20 * 3600));
    late.changeGiven = 400.0;
    payments.insertPayment(late);
    EXPECT_EQ(*watch->value(), 400.0);
    // Newest by id, even when dated earlier.
    PaymentModel early = payment(sale, cash, 100.0, midnight.addSecs(8 * 3600));
    early.changeGiven = 250.0;
    payments.insertPayment(early);
    EXPECT_EQ(*watch->value(), 250.0);
    // Yesterday's payment counts as a delivery too, although the value stayed empty: the watch
    // reports commits to its table, not just new values.
    EXPECT_EQ(deliveries, 3);
}

TEST_F(PaymentDaoTest, DefaultMethodsAreSeededOnceIntoAnEmptyTable) {
    PaymentMethodDao methods(*db);
    auto all = methods.getAllMethods();
    ASSERT_EQ(all.size(), 2u);
    std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.id < b.id; });
    EXPECT_EQ(all[0].name, "Efectivo");
    EXPECT_TRUE(all[0].acceptsChange);
    EXPECT_TRUE(all[0].isActive);
    EXPECT_EQ(all[1].name, "Tarjeta");
    EXPECT_FALSE(all[1].acceptsChange);
    methods.seedDefaultMethods();
    EXPECT_EQ(methods.getAllMethods().size(), 2u);

    // A business whose only method is inactive keeps its own list.
    db->paymentMethods().deleteWhere({});
    methods.insertPaymentMethod({0, "Sinpe", false, false});
    methods.seedDefaultMethods();
    all = methods.getAllMethods();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_FALSE(all[0].isActive);

    // copyWith changes the named field alone. The update tells whether a row with that id was
    // there; for 404 it returns false and inserts nothing.
    EXPECT_TRUE(methods.updatePaymentMethod(all[0].copyWith({.isActive = true})));
    EXPECT_TRUE(methods.getAllMethods()[0].isActive);
    EXPECT_FALSE(methods.updatePaymentMethod({404, "Nada", true, false}));
    EXPECT_EQ(methods.getAllMethods().size(), 1u);
}
