// The cash movement dialog's decisions: how amounts read, which rows a
// withdrawal offers and refuses, and what a save stores, on the register
// scene's database file.

#include "presentation/screens/register/cash_movements/add_withdraw_controller.h"
#include "infrastructure/domain/repositories/register/cash_movement_repository.h"
#include "presentation/register/cash_screens_fixture.h"

#include <memory>

namespace {

// Each test gets a fresh controller from controller(), gives it amount text per payment method
// name, and then either validates against a set of available amounts or asks for the rows a save
// would write. Building rows works without a user, while saving needs a logged-in one, so the
// tests that store rows call login() first. Method names are resolved against the list loaded in
// controller(). The stored rows are read back from the database through newMovements().
class AddWithdrawControllerTest : public CashScreensTest {
protected:
    // Loads the payment methods before handing the controller over, because typed names are turned
    // into method ids through that list. movementsToSave() throws on a controller that has not
    // loaded it.
    std::unique_ptr<AddWithdrawController> controller(const QString& type) {
        auto made = std::make_unique<AddWithdrawController>(registerScreenDeps(context), scene.closure, type);
        made->loadPaymentMethods();
        return made;
    }
    // Flattens name and amount pairs into text so that one comparison checks rows, order and
    // amounts. arg(double) prints six significant digits and no trailing zeros, so 12700.0 becomes
    // "12700", but a larger amount with cents would be rounded here.
    static QStringList names(const std::vector<std::pair<QString, double>>& rows) {
        QStringList out;
        for (const auto& row : rows) out << QStringLiteral("%1 %2").arg(row.first).arg(row.second);
        return out;
    }
};

// The comma is dropped as a thousands separator and the point is the decimal mark, so "1,250.50"
// gives 1250.5. The 1.2505 case also shows that an amount is stored as read, without rounding to
// cents. Empty, unreadable and zero text yields no row and does not throw.
TEST_F(AddWithdrawControllerTest, AmountsReadByTheSharedRule) {
    const struct {
        const char* text;
        bool enables;
        std::optional<double> stored;
    } cases[] = {
        {"1,250.50", true, 1250.5},
        {"1.250,50", true, 1.2505},  // as the rule reads it: the comma goes, the point
                                     // stays
        {"  300  ", true, 300.0},
        {"", false, std::nullopt},
        {"abc", false, std::nullopt},
        {"0", false, std::nullopt},
    };
    for (const auto& c : cases) {
        auto add = controller(QStringLiteral("add"));
        add->setAmountText(QStringLiteral("Efectivo"), QString::fromUtf8(c.text));
        EXPECT_EQ(add->hasValidAmount(), c.enables) << c.text;
        const std::vector<NewCashMovement> rows = add->movementsToSave(std::nullopt);
        // Has to stop the test on a mismatch, since front() on an empty vector is undefined.
        ASSERT_EQ(rows.size(), c.stored ? 1u : 0u) << c.text;
        if (c.stored) {
            EXPECT_DOUBLE_EQ(rows.front().amount, *c.stored) << c.text;
        }
    }
}

// The largest amount is itself allowed: 999,999,999.99 passes in an addition. In a withdrawal it
// passes that limit too but is more than the method holds, so it gets the other message,
// kExceeded. The limit applies to both modes, the balance only to withdrawals.
TEST_F(AddWithdrawControllerTest, AnAmountAboveTheLargestIsRefusedInBothModesAndKept) {
    login(QStringLiteral("ana"));
    const QString tooLarge = QStringLiteral("El monto no puede ser mayor a ₡999,999,999.99.");
    const struct {
        const char* type;
        const char* text;
        std::optional<QString> error;
    } cases[] = {
        {"add", "99999999999999.99", tooLarge},
        {"add", "1,000,000,000", tooLarge},
        {"add", "999,999,999.99", std::nullopt},
        {"withdraw", "99999999999999.99", tooLarge},
        {"withdraw", "999,999,999.99", QString::fromUtf8(AddWithdrawController::kExceeded)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.text);
        auto dialog = controller(QString::fromUtf8(c.type));
        dialog->setAmountText(QStringLiteral("Efectivo"), QString::fromUtf8(c.text));
        // Also called for additions, because this is the step that reports an amount above the
        // limit in either mode.
        dialog->validateWithdrawals(dialog->availableAmounts());
        EXPECT_EQ(dialog->errorMessage(), c.error);
        // A row above the limit is marked exceeded just like one above the balance, so an addition
        // can have an exceeded row as well.
        EXPECT_EQ(dialog->isExceeded(QStringLiteral("Efectivo")), c.error.has_value());
        EXPECT_EQ(dialog->amountText(QStringLiteral("Efectivo")), QString::fromUtf8(c.text));
    }
}

// Whether the save is enabled depends on the sum of the rows, while what is stored depends on each
// row alone. Here 100 - 30 = 70 is positive, so the save is enabled, yet only the 100 becomes a
// movement and the -30 is dropped.
TEST_F(AddWithdrawControllerTest, ANegativeRowLowersTheSumButIsNeverStored) {
    auto add = controller(QStringLiteral("add"));
    add->setAmountText(QStringLiteral("Efectivo"), QStringLiteral("100"));
    add->setAmountText(QStringLiteral("Tarjeta"), QStringLiteral("-30"));
    EXPECT_TRUE(add->hasValidAmount());
    const std::vector<NewCashMovement> rows = add->movementsToSave(std::nullopt);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().amount, 100.0);
    EXPECT_EQ(rows.front().methodId, scene.cash);

    add->setAmountText(QStringLiteral("Tarjeta"), QStringLiteral("-130"));
    // 100 - 130 = -30, so the positive cash row no longer enables the save by itself.
    EXPECT_FALSE(add->hasValidAmount());
}

// The typed 1260.45 parses to a double slightly above the computed sum, so a plain greater-than
// comparison would refuse taking out everything. The check has to absorb a difference far below a
// cent and still refuse 1260.46.
TEST_F(AddWithdrawControllerTest, AWithdrawalMayTakeAllAMethodHoldsAndNotOneCentMore) {
    // 1250.35 + 10.10 is 1260.4499…, as the register sums it.
    const MethodAmounts available{{QStringLiteral("Efectivo"), 1500.0}, {QStringLiteral("Tarjeta"), 1250.35 + 10.10}};
    // Sinpe is missing from the available amounts and counts as holding zero, so even 0.01 is too
    // much. A negative amount never exceeds a balance.
    const struct {
        const char* method;
        const char* text;
        bool exceeded;
    } cases[] = {
        {"Efectivo", "1500", false},     {"Efectivo", "1500.01", true},
        {"Efectivo", "1,500.00", false}, {"Tarjeta", "1260.45", false},  // 1250.35 + 10.10 as the register sums it
        {"Tarjeta", "1260.46", true},    {"Sinpe", "0.01", true},        // nothing held
        {"Efectivo", "-5000", false},
    };
    for (const auto& c : cases) {
        auto withdraw = controller(QStringLiteral("withdraw"));
        withdraw->setAmountText(QString::fromUtf8(c.method), QString::fromUtf8(c.text));
        withdraw->validateWithdrawals(available);
        EXPECT_EQ(withdraw->isExceeded(QString::fromUtf8(c.method)), c.exceeded) << c.method << " " << c.text;
        EXPECT_EQ(withdraw->hasError(), c.exceeded) << c.text;
        if (c.exceeded) {
            EXPECT_EQ(withdraw->errorMessage(),
                      QStringLiteral("El monto a retirar supera el disponible en ese método"));
        }

        // The same amount is never refused when money goes in.
        auto add = controller(QStringLiteral("add"));
        add->setAmountText(QString::fromUtf8(c.method), QString::fromUtf8(c.text));
        add->validateWithdrawals(available);
        EXPECT_FALSE(add->hasError()) << c.text;
    }
}

// The threshold is strict: 0.01 is left out and 0.02 is offered. Crédito and Desconocido hold
// money but are not among the loaded methods, and Sinpe is loaded but negative, so one row
// remains.
TEST_F(AddWithdrawControllerTest, AWithdrawalOffersOnlyLoadedMethodsHoldingMoreThanACent) {
    auto withdraw = controller(QStringLiteral("withdraw"));
    const MethodAmounts available{{QStringLiteral("Efectivo"), 0.01},
                                  {QStringLiteral("Tarjeta"), 0.02},
                                  {QStringLiteral("Crédito"), 8000.0},
                                  {QStringLiteral("Desconocido"), 50.0},
                                  {QStringLiteral("Sinpe"), -200.0}};
    EXPECT_EQ(names(withdraw->withdrawRows(available)), QStringList{"Tarjeta 0.02"});
    QStringList loaded;
    for (const PaymentMethodModel& method : withdraw->paymentMethods()) loaded << method.name;
    EXPECT_EQ(loaded, QStringList({"Efectivo", "Tarjeta", "Sinpe"}));
}

// One controller is used throughout while the setting and the user change, so availableAmounts()
// must read both at each call and not keep what it saw when it was built.
TEST_F(AddWithdrawControllerTest, WhatAWithdrawalCanTakeFollowsTheShiftSetting) {
    login(QStringLiteral("ana"));
    auto withdraw = controller(QStringLiteral("withdraw"));
    // The closure's totals hold no opening amount.
    EXPECT_EQ(names(withdraw->withdrawRows(withdraw->availableAmounts())),
              QStringList({"Efectivo 12700", "Tarjeta 2500", "Sinpe 1700"}));

    // With shifts on, the amounts come from the logged-in user's own shift. That is why cash goes
    // from 12700 to 27500 and Sinpe from 1700 to 1500 without any new movement.
    ASSERT_TRUE(settings().updateEnableShifts(true).ok());
    EXPECT_EQ(names(withdraw->withdrawRows(withdraw->availableAmounts())),
              QStringList({"Efectivo 27500", "Tarjeta 2500", "Sinpe 1500"}));

    // A user without an open shift has nothing to take.
    account(QStringLiteral("carla"));
    login(QStringLiteral("carla"));
    // The result is empty and does not fall back to the closure's totals, which would offer carla
    // money from other shifts.
    EXPECT_TRUE(withdraw->availableAmounts().empty());
}

// Only "add" is positive. Any other type, such as "gasto", is booked as money going out and keeps
// its own type text in the row.
TEST_F(AddWithdrawControllerTest, TheSignFollowsTheModeAndOnlyAWithdrawalIsAPersonalExpense) {
    for (const QString& type : {QStringLiteral("add"), QStringLiteral("withdraw"), QStringLiteral("gasto")}) {
        auto c = controller(type);
        c->setAmountText(QStringLiteral("Sinpe"), QStringLiteral("250"));
        c->setDescription(QStringLiteral("  Pago de luz  "));
        // Set in all three modes on purpose: for an addition the flag has to be dropped when the
        // rows are built, whatever the caller set before.
        c->setPersonalExpense(true);
        // The shift id is taken from the argument and passed on unchanged, while the description
        // is trimmed on the way into the row.
        const std::vector<NewCashMovement> rows = c->movementsToSave(7);
        ASSERT_EQ(rows.size(), 1u);
        const bool add = type == QLatin1String("add");
        EXPECT_EQ(rows.front().amount, add ? 250.0 : -250.0) << type.toStdString();
        EXPECT_EQ(rows.front().isPersonalExpense, !add) << type.toStdString();
        EXPECT_EQ(rows.front().type, type);
        EXPECT_EQ(rows.front().methodId, scene.sinpe);
        EXPECT_EQ(rows.front().description, QStringLiteral("Pago de luz"));
        EXPECT_EQ(rows.front().workShiftId, 7);
    }
}

// The expected text reads amount, type, trimmed description, user, shift, method and personal
// expense flag. User and shift are never given to the controller by the test; the save fills them
// in from the session.
TEST_F(AddWithdrawControllerTest, ATwoMethodWithdrawalStoresBothRowsTogether) {
    login(QStringLiteral("ana"));
    auto withdraw = controller(QStringLiteral("withdraw"));
    withdraw->setAmountText(QStringLiteral("Efectivo"), QStringLiteral("1,000"));
    withdraw->setAmountText(QStringLiteral("Sinpe"), QStringLiteral("500"));
    withdraw->setDescription(QStringLiteral("  Pago a proveedor "));
    withdraw->saveMovementsWithoutInvalidate();
    EXPECT_EQ(newMovements(), QStringList({QStringLiteral("-1000.0|withdraw|Pago a proveedor|%1|%2|%3|0")
                                               .arg(scene.ana)
                                               .arg(scene.anaShift)
                                               .arg(scene.cash),
                                           QStringLiteral("-500.0|withdraw|Pago a proveedor|%1|%2|%3|0")
                                               .arg(scene.ana)
                                               .arg(scene.anaShift)
                                               .arg(scene.sinpe)}));
    ASSERT_TRUE(withdraw->lastSavedMovement());
    // With several rows, the last saved movement is the final one written and not their total.
    EXPECT_EQ(withdraw->lastSavedMovement()->methodName, QStringLiteral("Sinpe"));
    EXPECT_EQ(withdraw->lastSavedMovement()->amount, -500.0);
    // The register's totals moved by both.
    settle();
    // 12700 held before, less the 1000 withdrawn. The save itself leaves the refreshing of totals
    // out, so settle() has to run before the provider is read.
    EXPECT_EQ(context.read(currentClosureProvider).state().value()->totals.value("Efectivo"), 11700.0);
}

// RAISE(ABORT) undoes only the statement that fired it. The cash row is therefore gone after the
// failure only if both inserts share one transaction that is rolled back.
TEST_F(AddWithdrawControllerTest, AFailingRowStoresNoneAndTheRetryStoresBothOnce) {
    login(QStringLiteral("ana"));
    auto withdraw = controller(QStringLiteral("withdraw"));
    withdraw->setAmountText(QStringLiteral("Efectivo"), QStringLiteral("1000"));
    withdraw->setAmountText(QStringLiteral("Tarjeta"), QStringLiteral("200"));
    // The disk refuses the second row.
    db.connection().execute(
        QStringLiteral("CREATE TEMP TRIGGER refuse_card BEFORE INSERT ON cash_movements WHEN NEW.method_id = %1 "
                       "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
            .arg(scene.card));
    EXPECT_THROW(withdraw->saveMovementsWithoutInvalidate(), std::exception);
    EXPECT_TRUE(newMovements().isEmpty());
    EXPECT_FALSE(withdraw->lastSavedMovement());
    // No cloud call about a movement may go out for rows that were rolled back.
    EXPECT_TRUE(cloud.calls.filter(QStringLiteral("movement")).isEmpty());

    db.connection().execute(QStringLiteral("DROP TRIGGER refuse_card"));
    // The controller still holds both amounts, so the retry needs no new input. Exactly two rows
    // prove that the first attempt left nothing behind.
    withdraw->saveMovementsWithoutInvalidate();
    EXPECT_EQ(newMovements().size(), 2);
}

// Covers three separate refusals: no logged-in user, methods not loaded yet, and a typed name that
// matches no method. Each must throw, so that the dialog can report it and not close as if the
// money had been booked.
TEST_F(AddWithdrawControllerTest, WithoutAUserOrAMethodNothingIsStored) {
    auto add = controller(QStringLiteral("add"));
    add->setAmountText(QStringLiteral("Efectivo"), QStringLiteral("10"));
    EXPECT_THROW(add->saveMovementsWithoutInvalidate(), std::exception);

    login(QStringLiteral("ana"));
    // Renamed since the dialog loaded its methods: never booked elsewhere.
    db.connection().execute(QStringLiteral("UPDATE payment_methods SET name = 'Caja' WHERE id = %1").arg(scene.cash));
    auto stale =
        std::make_unique<AddWithdrawController>(registerScreenDeps(context), scene.closure, QStringLiteral("add"));
    // Throws although no amount has been entered: an unloaded method list is an error in itself
    // and not an empty result.
    EXPECT_THROW(stale->movementsToSave(std::nullopt), std::exception);
    stale->loadPaymentMethods();
    stale->setAmountText(QStringLiteral("Efectivo"), QStringLiteral("10"));
    // The list loaded after the rename holds Caja, so the amount typed under Efectivo has no id to
    // go to.
    EXPECT_THROW(stale->saveMovementsWithoutInvalidate(), std::exception);
    EXPECT_TRUE(newMovements().isEmpty());
}

}  // namespace

namespace {

// The names include a lower-case one and one that is not a loaded method. isHidden() must
// therefore decide from mode, user and settings, without looking the name up.
TEST_F(AddWithdrawControllerTest, ASellerSeesNoMethodsBalanceWhateverItsName) {
    login(QStringLiteral("ana"));
    ASSERT_TRUE(settings().updateShowCurrentSaleData(true).ok());
    ASSERT_TRUE(settings().updateHideCashInMovements(true).ok());
    auto withdraw = controller(QStringLiteral("withdraw"));
    for (const char* method : {"Efectivo", "Tarjeta", "Sinpe", "Tarjeta de crédito", "efectivo"})
        EXPECT_TRUE(withdraw->isHidden(QString::fromUtf8(method))) << method;
    // An addition shows nothing to hide.
    EXPECT_FALSE(controller(QStringLiteral("add"))->isHidden(QStringLiteral("Sinpe")));
}

}  // namespace
