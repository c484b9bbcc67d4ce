/*
 * Checks the payment method list and the payments kept per invoice, over the fixture's shop
 * database. The providers only queue their first load when they are read, so each test calls
 * settle() before it looks at the lists. The invoice test counts change signals to tell a database
 * read from an answer out of the cache.
 */
#include "presentation/sales/sales_fixture.h"

#include <gtest/gtest.h>

namespace {

class PaymentStateTest : public SalesTest {};

TEST_F(PaymentStateTest, AnEmptyTableGetsTheTwoDefaultMethodsOnTheFirstRead) {
    // The fixture's constructor has already seeded both methods, so they are deleted to let the
    // first read meet an empty table.
    db.connection().execute(QStringLiteral("DELETE FROM payment_methods"));
    PaymentMethodNotifier& methods = context.read(paymentMethodProvider);
    EXPECT_TRUE(methods.state().methods.empty());  // loaded on the next turn
    settle();
    ASSERT_EQ(methods.state().methods.size(), 2u);
    const PaymentMethodModel& first = methods.state().methods[0];
    const PaymentMethodModel& second = methods.state().methods[1];
    EXPECT_EQ(first.name, QStringLiteral("Efectivo"));
    EXPECT_TRUE(first.acceptsChange);
    EXPECT_EQ(second.name, QStringLiteral("Tarjeta"));
    EXPECT_FALSE(second.acceptsChange);
    EXPECT_TRUE(first.isActive && second.isActive);
    EXPECT_FALSE(methods.state().isLoading);
}

TEST_F(PaymentStateTest, AddAndUpdateReloadTheListWithInactiveMethodsKept) {
    PaymentMethodNotifier& methods = context.read(paymentMethodProvider);
    settle();
    methods.addMethod({0, QStringLiteral("SINPE Móvil"), true, false});
    ASSERT_EQ(methods.state().methods.size(), 3u);
    // Taken as a copy: the update below reloads the list, and a reference into the old one could
    // dangle.
    PaymentMethodModel sinpe = methods.state().methods.back();
    methods.updateMethod(sinpe.copyWith({.isActive = false}));
    ASSERT_EQ(methods.state().methods.size(), 3u);
    EXPECT_FALSE(methods.state().methods.back().isActive);
    EXPECT_EQ(methods.state().nameOf(sinpe.id), QStringLiteral("SINPE Móvil"));
}

TEST_F(PaymentStateTest, AnInvoicesPaymentsAreReadOnceAndKeptAfterItsVoid) {
    openRegister();
    // Without lines the sale is worth its payments, 800 + 200 = 1000, and each of the two becomes
    // a payment row.
    const qint64 id = sell({}, {paid(cash, 800.0), paid(card, 200.0)});
    PaymentNotifier& payments = context.read(paymentProvider);
    int reads = 0;
    QObject::connect(&payments, &NotifierBase::changed, [&] { ++reads; });
    // Three asks before the first read finished: one read.
    auto a = payments.loadPaymentsByInvoice(id);
    auto b = payments.loadPaymentsByInvoice(id);
    test_support::drive(payments.loadPaymentsByInvoice(id), timers);
    settle();
    ASSERT_NE(payments.state().of(id), nullptr);
    EXPECT_EQ(payments.state().of(id)->size(), 2u);
    const int afterFirst = reads;
    // Asking again after the load has to come from the cache: no change is signalled, so the count
    // stands still.
    test_support::drive(payments.loadPaymentsByInvoice(id), timers);
    EXPECT_EQ(reads, afterFirst);

    voidSale(id);
    EXPECT_EQ(payments.state().of(id)->size(), 2u);  // the cache is never emptied
}

}  // namespace
