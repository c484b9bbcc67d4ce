/*
 * Drives the cash movement and accumulated invoice operations through the register's providers and
 * checks where each write ends up: in the returned model, the notifier's state, the closure and
 * shift totals, the tables and the recorded cloud calls. Database, clock, session and cloud
 * recorder come from the fixture and are shared by the steps of one test. A test therefore opens
 * its closure first, logs in where a user is needed, and clears the recorded calls just before the
 * action whose calls it compares.
 */
#include "presentation/register/register_fixture.h"

#include "core/app_error.h"

#include <functional>

namespace {

class CashMovementsTest : public RegisterFixture {
protected:
    // Runs the action and returns the text of the exception it threw, or an empty string if it
    // threw none. Comparing the result with a message thus also proves that the call failed.
    QString what(const std::function<void()>& action) {
        try {
            action();
        } catch (const std::exception& error) {
            return exceptionMessage(error);
        }
        return {};
    }
};

TEST_F(CashMovementsTest, AWithdrawalIsStoredNegativeOnTheUsersShiftAndLowersExpectedCash) {
    cloudSync(true, QStringLiteral("tienda01"));
    const qint64 user = logIn();
    const qint64 closure = closures().openClosure(20000.0);
    const qint64 shift = shifts().getOpenShiftByUser(closure, user)->id;
    // Cash on the shift before the withdrawal: 20000 opening plus 10000 sold.
    sale(closure, {{cash, 10000.0}}, shift);
    // Drops whatever the setup sent, so the comparison below sees the withdrawal's call alone.
    cloud.calls.clear();

    const CashMovementModel stored =
        movements().addMovement(closure, QStringLiteral("Pago a proveedor"), false, cash, -5000.0, "withdraw");
    settle();
    EXPECT_EQ(stored.amount, -5000.0);
    EXPECT_EQ(stored.workShiftId, shift);
    EXPECT_EQ(stored.userId, user);
    EXPECT_EQ(stored.methodName, QStringLiteral("Efectivo"));
    EXPECT_EQ(cloud.calls, QStringList({QStringLiteral("movement tienda01 #%1 m%2 Efectivo withdraw -5000.00 "
                                                       "Pago a proveedor cajera caja")
                                            .arg(closure)
                                            .arg(stored.id)}));
    // The two totals differ by the opening amount. The closure's Efectivo is 10000 - 5000 = 5000,
    // while the shift's breakdown adds the 20000 it opened with and gives 25000.
    EXPECT_EQ(context.read(currentClosureProvider).state().value()->totals.value("Efectivo"), 5000.0);
    EXPECT_EQ(shifts().getShiftTotalsBreakdown(shift).value("Efectivo"), 25000.0);
    ASSERT_TRUE(movements().state().isData());
    ASSERT_EQ(movements().state().value()->size(), 1u);
    EXPECT_EQ(movements().state().value()->front(), stored);
}

TEST_F(CashMovementsTest, WithoutAUserOrWithAnUnknownMethodNothingIsStored) {
    const qint64 closure = closures().openClosure(0.0);
    EXPECT_EQ(what([&] { movements().addMovement(closure, {}, false, cash, 100.0, "add"); }),
              QStringLiteral("Usuario no autenticado — userId null"));
    // The refusal is thrown to the caller and also kept as the notifier's error state, so both
    // have to be checked.
    EXPECT_TRUE(movements().state().isError());

    // With a user present the next attempt gets past the first check and fails on the method id,
    // which no method has.
    logIn();
    EXPECT_EQ(what([&] { movements().addMovement(closure, {}, false, 999, 100.0, "add"); }),
              QStringLiteral("Método de pago no encontrado."));
    EXPECT_EQ(count("cash_movements"), 0);
    EXPECT_EQ(closures().state().openClosure->totalCash, 0.0);
}

TEST_F(CashMovementsTest, TheStoredCashTotalIsTheSignedSumOfEveryMovement) {
    logIn();
    const qint64 closure = closures().openClosure(0.0);
    // The stored signs are simply added: 100 - 40 = 60, and the card withdrawal of 10 below brings
    // it to 50.
    movements().addMovement(closure, {}, false, cash, 100.0, "add");
    movements().addMovement(closure, {}, false, cash, -40.0, "withdraw");
    EXPECT_EQ(closures().state().openClosure->totalCash, 60.0);
    // Every method counts, as stored; the column is not the cash held.
    movements().addMovement(closure, {}, false, card, -10.0, "withdraw");
    EXPECT_EQ(closures().getClosureById(closure)->totalCash, 50.0);

    // A closure no longer open is left as it is.
    closures().updateClosure(closure, clock.now());
    closures().refreshCurrentClosureTotals(closure);
    EXPECT_EQ(closures().getClosureById(closure)->totalCash, 50.0);
}

TEST_F(CashMovementsTest, ListedNamesComeFromTheMethodOrFallBack) {
    const qint64 closure = closures().openClosure(0.0);
    const qint64 sinpe = addMethod(QStringLiteral("Sinpe"));
    // Covers the three ways a name is found: no method id gives Desconocido, an id whose method
    // has been deleted falls back to Efectivo, and an existing method gives its own name.
    movement(closure, std::nullopt, 10.0);
    movement(closure, sinpe, 20.0);
    movement(closure, card, 30.0);
    deleteMethodBehindTheirBack(sinpe);

    QStringList names;
    for (const CashMovementModel& m : movements().getMovementsByClosure(closure))
        names << QStringLiteral("%1 %2").arg(m.amount).arg(m.methodName);
    // Makes the check independent of the order in which the movements are listed.
    names.sort();
    EXPECT_EQ(names, QStringList({"10 Desconocido", "20 Efectivo", "30 Tarjeta"}));

    // With the table gone the query must fail. The caller gets an empty list instead of an
    // exception, and the notifier's state does not turn into an error.
    db.connection().execute(QStringLiteral("ALTER TABLE cash_movements RENAME TO aside"));
    EXPECT_TRUE(movements().getMovementsByClosure(closure).empty());
    EXPECT_TRUE(movements().state().isData());
}

TEST_F(CashMovementsTest, ThePersonalExpenseFlagIsStoredReportedAndReloaded) {
    cloudSync(true, QStringLiteral("tienda01"));
    logIn();
    const qint64 closure = closures().openClosure(0.0);
    const CashMovementModel stored = movements().addMovement(closure, {}, false, cash, -800.0, "withdraw");
    cloud.calls.clear();
    // The flag is sent to the cloud as a call of its own, and the list held by the notifier is
    // already up to date when the call returns.
    movements().setPersonalExpense(stored, true);
    EXPECT_EQ(cloud.calls, QStringList({QStringLiteral("flag tienda01 #%1 m%2 personal").arg(closure).arg(stored.id)}));
    EXPECT_TRUE(movements().state().value()->front().isPersonalExpense);

    // Two characters are no business id: nothing goes to the cloud.
    cloudSync(true, QStringLiteral("ab"));
    cloud.calls.clear();
    movements().addMovement(closure, {}, false, cash, 5.0, "add");
    movements().setPersonalExpense(stored, false);
    EXPECT_TRUE(cloud.calls.isEmpty());
}

TEST_F(CashMovementsTest, AccumulatedInvoicesAreCleanedListedNewestFirstAndReadAgainAfterEachWrite) {
    const qint64 user = logIn();
    const qint64 closure = closures().openClosure(0.0);
    // Keeping this handle keeps the list watched, so the later checks can read the effect of each
    // write through it without asking again.
    auto list = context.read(accumulatedInvoicesProvider).watch(closure);
    EXPECT_TRUE(list->state().value()->empty());

    const AccumulatedInvoiceModel first =
        addAccumulatedInvoice(context, closure, QStringLiteral("  Factura 12  "), 1500.0);
    // Gives the second invoice a later creation time; without it the newest-first order would have
    // nothing to sort by.
    clock.advance(60 * 1000);
    const AccumulatedInvoiceModel blank = addAccumulatedInvoice(context, closure, QStringLiteral("   "), 250.0);
    EXPECT_EQ(first.description, QStringLiteral("Factura 12"));
    EXPECT_EQ(first.userId, user);
    // A description of nothing but spaces is stored as no description, not as an empty text.
    EXPECT_FALSE(blank.description);
    ASSERT_EQ(list->state().value()->size(), 2u);
    EXPECT_EQ(list->state().value()->front().id, blank.id);

    // The edit trims its text like the insert does and keeps the creation time, so an edited
    // invoice does not move in the list.
    updateAccumulatedInvoice(context, QStringLiteral(" Factura 13 "), first, 1600.0);
    deleteAccumulatedInvoice(context, blank);
    ASSERT_EQ(list->state().value()->size(), 1u);
    EXPECT_EQ(list->state().value()->front().amount, 1600.0);
    EXPECT_EQ(list->state().value()->front().description, QStringLiteral("Factura 13"));
    EXPECT_EQ(list->state().value()->front().createdAt, first.createdAt);

    // Let go, the list is read afresh when watched again.
    list.reset();
    // Written straight to the table, past the helpers that refresh the list. Only a new read can
    // find it beside the one remaining invoice, which makes two.
    db.accumulatedInvoices().insert(AccumulatedInvoicesCompanion::insert(closure, 5.0));
    EXPECT_EQ(context.read(accumulatedInvoicesProvider).watch(closure)->state().value()->size(), 2u);

    logOut();
    // Unlike a cash movement, an invoice can be added with nobody logged in; it just carries no
    // user.
    EXPECT_FALSE(addAccumulatedInvoice(context, closure, {}, 1.0).userId);
    // Accumulated invoices are kept apart from the register's money: none of the writes above made
    // a movement or changed the closure's total.
    EXPECT_EQ(count("cash_movements"), 0);
    EXPECT_EQ(context.read(currentClosureProvider).state().value()->totalGeneral, 0.0);
}

}  // namespace
