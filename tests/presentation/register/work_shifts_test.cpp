/*
 * Checks a cashier's work shift in the database: the money it should hold per payment method, what
 * closing it stores, and which shift counts as current. Opening a fiscal closure while a user is
 * logged in also opens that user's shift, and the tests then add sales and movements to it.
 * Results are read from the repository, from the stored rows as text with their columns joined by
 * bars, or from the providers. Logging in or out and opening or closing through the notifier
 * update the providers, while a sale written straight to the database needs a refresh.
 */
#include "presentation/register/register_fixture.h"

#include "core/app_error.h"

#include <functional>

namespace {

class WorkShiftsTest : public RegisterFixture {
protected:
    // Ordered by id, so a comparison also fixes the order in which the count rows were written.
    QStringList detailRows(qint64 shiftId) {
        return rows(db.connection(), QStringLiteral("SELECT payment_method, expected_amount, counted_amount, "
                                                    "difference FROM work_shift_details WHERE work_shift_id = %1 "
                                                    "ORDER BY id")
                                         .arg(shiftId));
    }
    // The end time is reduced to 1 or 0, which lets a whole row be compared without knowing the
    // moment of closing. A shift that does not exist gives an empty string.
    QString shiftRow(qint64 shiftId) {
        return rows(db.connection(),
                    QStringLiteral("SELECT status, reported_cash, difference, observations, end_time IS NOT NULL "
                                   "FROM work_shifts WHERE id = %1")
                        .arg(shiftId))
            .value(0);
    }
};

TEST_F(WorkShiftsTest, TheBreakdownAddsOpeningSalesAndSignedMovementsPerMethodInCents) {
    // `fill` puts the sales and movements into a shift that is already open with `opening` in
    // cash.
    struct Case {
        const char* name;
        double opening;
        std::function<void(WorkShiftsTest&, qint64 closure, qint64 shift)> fill;
        MethodAmounts expected;
    };
    // The deleted-method case takes a method away, so it runs last.
    const std::vector<Case> cases = {
        {"sales and a withdrawal",
         20000.0,
         [](WorkShiftsTest& t, qint64 closure, qint64 shift) {
             // Cash comes to 20000 + 1500 + 2500 - 500 = 23500. The card gives 3000, since the 999
             // belongs elsewhere.
             t.sale(closure, {{t.cash, 1500.0}}, shift);
             t.sale(closure, {{t.cash, 2500.0}}, shift);
             t.sale(closure, {{t.card, 3000.0}}, shift);
             t.sale(closure, {{t.card, 999.0}});  // another shift's sale
             t.movement(closure, t.cash, -500.0, shift);
         },
         {{"Efectivo", 23500.0}, {"Tarjeta", 3000.0}}},
        {"opening 0 alone", 0.0, [](WorkShiftsTest&, qint64, qint64) {}, {{"Efectivo", 0.0}}},
        {"a method cancelling to 0",
         100.0,
         [](WorkShiftsTest& t, qint64 closure, qint64 shift) {
             // In doubles 0.1 + 0.2 - 0.3 leaves about 0.00000000000000006, so without counting in
             // cents the card would stay in the result. At exactly zero it is dropped, while cash
             // is kept even at 0, as the case before shows. Cash here is 100 + 10.10 + 1250.35 =
             // 1360.45.
             t.sale(closure, {{t.card, 0.1}, {t.cash, 10.10}}, shift);
             t.sale(closure, {{t.card, 0.2}, {t.cash, 1250.35}}, shift);
             t.movement(closure, t.card, -0.3, shift);
         },
         {{"Efectivo", 1360.45}}},
        {"a deleted method",
         0.0,
         [](WorkShiftsTest& t, qint64 closure, qint64 shift) {
             // Once the method's row is gone its payments have no name to go under; the 700 is
             // kept under "Desconocido" rather than lost.
             const qint64 sinpe = t.addMethod(QStringLiteral("Sinpe"));
             t.sale(closure, {{sinpe, 700.0}}, shift);
             t.deleteMethodBehindTheirBack(sinpe);
         },
         {{"Efectivo", 0.0}, {"Desconocido", 700.0}}},
    };
    // The cases share one closure, so each opens a shift for a new user to keep its amounts apart.
    const qint64 closure = closures().openClosure(0.0);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 user = addUser(QStringLiteral("cajero%1").arg(++n));
        const qint64 shift = shifts().openShift(closure, QStringLiteral("prueba"), user, c.opening);
        c.fill(*this, closure, shift);
        const MethodAmounts breakdown = shifts().getShiftTotalsBreakdown(shift);
        EXPECT_EQ(breakdown.toText(), c.expected.toText());
        EXPECT_EQ(breakdown, c.expected);
    }
}

// The expected amounts decide the rows. The card was not counted, so it is stored as 0 with a
// difference of -3000, and Sinpe, counted but not expected, gets no row.
TEST_F(WorkShiftsTest, ClosingAShiftStoresOneCountRowPerExpectedMethod) {
    const qint64 user = logIn();
    const qint64 closure = closures().openClosure(20000.0);
    // No shift is opened by hand: opening the closure has already made one for the logged-in user.
    const qint64 shift = shifts().getOpenShiftByUser(closure, user)->id;
    EXPECT_TRUE(*context.read(anyActiveShiftProvider).state().value());

    // An hour passes, so the end time checked below cannot be mistaken for the opening time.
    clock.advance(3600 * 1000);
    // The -3500 is the sum of the two differences, -500 and -3000, worked out by the caller and
    // stored as given.
    closures().closeCurrentShift({{"Efectivo", 23000.0}, {"Sinpe", 50.0}}, {{"Efectivo", 23500.0}, {"Tarjeta", 3000.0}},
                                 QStringLiteral("Faltó efectivo"), shift, -3500.0, 23000.0);

    EXPECT_EQ(detailRows(shift), QStringList({"Efectivo|23500.0|23000.0|-500.0", "Tarjeta|3000.0|0.0|-3000.0"}));
    EXPECT_EQ(shiftRow(shift), QStringLiteral("closed|23000.0|-3500.0|Faltó efectivo|1"));
    EXPECT_EQ(shifts().getShiftById(shift)->endTime->toSecsSinceEpoch(), clock.now().toSecsSinceEpoch());
    // The star reaches the optional inside the loaded state, so this checks that there is no
    // shift, not that the state has no value.
    EXPECT_FALSE(*context.read(currentWorkShiftProvider).state().value());
    EXPECT_FALSE(*context.read(anyActiveShiftProvider).state().value());
    EXPECT_TRUE(context.read(currentShiftTotalsProvider).state().value()->empty());
}

// Closing is all or nothing, and it happens once.
TEST_F(WorkShiftsTest, AFailingCountRowLeavesTheShiftOpenAndASecondCloseWritesNothing) {
    const qint64 user = logIn();
    const qint64 closure = closures().openClosure(0.0);
    const qint64 shift = shifts().getOpenShiftByUser(closure, user)->id;

    // A method name over 50 characters is refused, and with it the whole close.
    EXPECT_ANY_THROW(closures().closeCurrentShift({}, {{"Efectivo", 10.0}, {QString(51, u'x'), 1.0}}, {}, shift, 0, 0));
    // The row reads as it did after opening, and the valid cash row is not left behind either.
    EXPECT_EQ(shiftRow(shift), QStringLiteral("open|0.0|0.0|Apertura automática al iniciar caja|0"));
    EXPECT_TRUE(detailRows(shift).isEmpty());
    EXPECT_TRUE(*context.read(currentWorkShiftProvider).state().value());

    closures().closeCurrentShift({{"Efectivo", 10.0}}, {{"Efectivo", 10.0}}, {}, shift, 0, 10.0);
    const QString closed = shiftRow(shift);
    clock.advance(60 * 1000);
    try {
        // Amounts and note differ from the first close, so an overwrite would show in the stored
        // rows.
        closures().closeCurrentShift({{"Efectivo", 99.0}}, {{"Efectivo", 10.0}}, QStringLiteral("otra vez"), shift,
                                     89.0, 99.0);
        ADD_FAILURE() << "a closed shift was closed again";
    } catch (const std::exception& error) {
        EXPECT_EQ(exceptionMessage(error), QStringLiteral("El turno ya estaba cerrado."));
    }
    EXPECT_EQ(shiftRow(shift), closed);
    EXPECT_EQ(detailRows(shift), QStringList({"Efectivo|10.0|10.0|0.0"}));
}

// Both providers are held from the start, so the same two objects must follow each change of user
// and closure.
TEST_F(WorkShiftsTest, TheCurrentShiftFollowsTheUserAndTheOpenClosure) {
    auto& current = context.read(currentWorkShiftProvider);
    auto& totals = context.read(currentShiftTotalsProvider);
    EXPECT_FALSE(*current.state().value());
    EXPECT_TRUE(totals.state().value()->empty());

    const qint64 ana = logIn(QStringLiteral("ana"));
    EXPECT_FALSE(*current.state().value());  // no open closure
    const qint64 closure = closures().openClosure(1000.0);
    const qint64 shift = shifts().getOpenShiftByUser(closure, ana)->id;
    ASSERT_TRUE(*current.state().value());
    EXPECT_EQ((*current.state().value())->id, shift);
    EXPECT_EQ(*totals.state().value(), MethodAmounts({{"Efectivo", 1000.0}}));

    // The sale goes straight into the database and tells no provider, so the totals show it only
    // after the refresh.
    sale(closure, {{card, 250.0}}, shift);
    totals.refresh();
    EXPECT_EQ(*totals.state().value(), MethodAmounts({{"Efectivo", 1000.0}, {"Tarjeta", 250.0}}));

    logOut();
    EXPECT_FALSE(*current.state().value());
    EXPECT_TRUE(totals.state().value()->empty());
}

}  // namespace
