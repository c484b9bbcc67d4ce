// The register page over the register scene: its parts by width and right,
// the latest closures, the card's amounts and refusals, and the lock while
// a closing runs.

#include "presentation/register/register_day_fixture.h"
#include "presentation/screens/register/current_closure/closure_card_parts.h"
#include "presentation/screens/register/current_closure/current_closure_card.h"
#include "presentation/screens/register/fiscal_closure_screen.h"
#include "presentation/screens/register/widgets/recent_closure_card.h"

#include <gtest/gtest.h>

namespace {

// Adds to the register scene a way to store past closures, to open the page at a chosen size and
// to read the card's figures as plain text.
class RegisterScreenTest : public RegisterDayTest {
protected:
    // Stored as already closed, ending eight hours after its start. It bypasses the notifier, so a
    // test must load the closures afterwards if the notifier is to list them.
    qint64 closedClosure(int daysAgo, const QString& balance) {
        FiscalClosuresCompanion values =
            FiscalClosuresCompanion::insert(clock.now().addDays(-daysAgo), QStringLiteral("closed"));
        values.endDateTime = clock.now().addDays(-daysAgo).addSecs(8 * 3600);
        values.balanceStatus = balance;
        return db.fiscalClosures().insert(values);
    }
    FiscalClosureScreen* page(int width = 1600, int height = 1000) {
        // The window gets its size before the page is shown, because the width decides which parts
        // appear. settle() then lets pending updates finish before the test looks at the page.
        window->resize(width, height);
        auto* screen = show(new FiscalClosureScreen(registerScreenDeps(context)));
        settle();
        return screen;
    }
    QStringList fieldTexts(QWidget* in) {
        QStringList texts;
        // Each figure becomes "label=value", in the order the items were added, so one comparison
        // covers the labels, the amounts and their sequence.
        for (auto* item : in->findChildren<ClosureFieldItem*>()) texts << item->label() + "=" + item->value();
        return texts;
    }
};

TEST_F(RegisterScreenTest, WideWithHistoryListsTheThreeLatestClosuresNewestFirst) {
    // Runs from the oldest day to yesterday, so ids grow with the dates. The scene's open closure
    // has id 1 and these get 2 to 5; the three latest are then 5, 4 and 3, and the open one is
    // left out.
    for (int day = 4; day >= 1; --day) closedClosure(day, day == 1 ? "SOBRANTE" : "ok");
    context.read(fiscalClosureProvider).loadClosures();
    loginAsAdmin();
    FiscalClosureScreen* screen = page();
    ASSERT_TRUE(screen->recent()->isVisible());
    EXPECT_EQ(screen->recent()->shownIds(), (std::vector<qint64>{5, 4, 3}));
    const auto tags = screen->recent()->findChildren<QLabel*>(QStringLiteral("recentClosureTag"));
    ASSERT_EQ(tags.size(), 3);
    // Tags are worded for display: the stored "SOBRANTE" becomes "Sobrante" and "ok" becomes
    // "Correcto".
    EXPECT_EQ(tags[0]->property("tag").toString(), "Sobrante");
    EXPECT_EQ(tags[1]->property("tag").toString(), "Correcto");
    EXPECT_TRUE(screen->findChild<QPushButton*>(QStringLiteral("closureTabPrevious")));
    EXPECT_FALSE(screen->findChild<QLabel*>(QStringLiteral("historyHiddenNote"))->isVisible());
}

TEST_F(RegisterScreenTest, WithoutTheHistoryRightTheWidePageSaysItIsHidden) {
    // This user has no right to the history, and the page keeps its wide default size, so the
    // missing list comes from the right and not from lack of room.
    login(QStringLiteral("ana"));
    FiscalClosureScreen* screen = page();
    EXPECT_FALSE(screen->recent()->isVisible());
    EXPECT_TRUE(screen->findChild<QLabel*>(QStringLiteral("historyHiddenNote"))->isVisible());
    // The tab for earlier closures is not merely hidden: the button does not exist.
    EXPECT_FALSE(screen->findChild<QPushButton*>(QStringLiteral("closureTabPrevious")));
    EXPECT_TRUE(screen->findChild<QPushButton*>(QStringLiteral("closureTabToday")));
}

TEST_F(RegisterScreenTest, NarrowPagesShowNeitherTheListNorTheNote) {
    loginAsAdmin();
    // At 1300 wide there is no room for the side column. The administrator may see the history, so
    // a note saying it is hidden would be wrong here.
    FiscalClosureScreen* screen = page(1300, 900);
    EXPECT_FALSE(screen->recent()->isVisible());
    EXPECT_FALSE(screen->findChild<QLabel*>(QStringLiteral("historyHiddenNote"))->isVisible());
}

TEST_F(RegisterScreenTest, TheGlobalCardShowsSalesMovementsAndTotal) {
    loginAsAdmin();
    FiscalClosureScreen* screen = page();
    CurrentClosureCard* card = screen->card();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("closureCardTitle"))->text(), "Cierre Global");
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("closureCardSince"))->text(),
              QStringLiteral("Cierre #%1").arg(scene.closure));
    // Sales per method, then the added and withdrawn money (signed as stored).
    EXPECT_EQ(fieldTexts(card), (QStringList{"Efectivo=₡10,000.00", "Tarjeta=₡2,500.00", "Sinpe=₡1,500.00",
                                             "Ingresos=+₡5,200.00", "Retiros=-₡2,300.00", "Total General=₡16,900.00"}));
}

TEST_F(RegisterScreenTest, AnOnlyWithdrawalShowsJustTheWithdrawnFigure) {
    // Removes the scene's own movements first, so that the single withdrawal is all there is to
    // show.
    db.connection().execute(QStringLiteral("DELETE FROM cash_movements"), {}, {QStringLiteral("cash_movements")});
    CashMovementsCompanion values = CashMovementsCompanion::insert(scene.closure, -250.5, QStringLiteral("withdraw"));
    values.methodId = scene.cash;
    db.cashMovements().insert(values);
    // The rows were changed behind the notifier, so its movements are loaded again before the page
    // is built.
    context.read(cashMovementProvider).loadMovements(scene.closure);
    loginAsAdmin();
    FiscalClosureScreen* screen = page();
    QWidget* row = screen->card()->findChild<QWidget*>(QStringLiteral("closureCardMovements"));
    ASSERT_TRUE(row);
    // With nothing added, the "Ingresos" item is left out altogether and not shown as zero.
    EXPECT_EQ(fieldTexts(row), QStringList{"Retiros=-₡250.50"});
}

TEST_F(RegisterScreenTest, ASellerWithoutTheRightToWithdrawIsToldAndNoDialogOpens) {
    // The right to add money is granted and the one to withdraw is not, which shows that the two
    // are checked separately.
    grant(scene.ana, {QStringLiteral("caja.agregar")});
    login(QStringLiteral("ana"));
    FiscalClosureScreen* screen = page();
    // The box is still there for a seller without the right; the refusal comes on the click, as an
    // error toast in place of a dialog.
    click(screen->card()->findChild<ClosureActionBox*>(QStringLiteral("withdrawMoneyBox")));
    EXPECT_EQ(host->count(), 0);
    EXPECT_EQ(toastText(), "Acceso denegado: No tienes permiso para retirar dinero.");
    EXPECT_EQ(toast->kind(), ToastKind::error);
}

TEST_F(RegisterScreenTest, HiddenAmountsForSellers) {
    // Sale data is switched on so that the card keeps its other figures, and only the setting
    // below takes the movements away.
    ASSERT_TRUE(settings().updateShowCurrentSaleData(true).ok());
    ASSERT_TRUE(settings().updateHideCashInMovements(true).ok());
    login(QStringLiteral("ana"));
    FiscalClosureScreen* screen = page();
    // The global view drops the movements row without a placeholder.
    EXPECT_FALSE(screen->card()->findChild<QWidget*>(QStringLiteral("closureCardMovements")));
    EXPECT_FALSE(screen->card()->findChild<QWidget*>(QStringLiteral("hiddenInfoPlaceholder")));
    // Changed while the page is open: the card must rebuild by itself, replacing every figure with
    // the one placeholder text.
    ASSERT_TRUE(settings().updateHideCurrentBoxData(true).ok());
    settle();
    auto* placeholder = screen->card()->findChild<QLabel*>(QStringLiteral("hiddenInfoText"));
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->text(), "Resumen oculto");
    EXPECT_TRUE(fieldTexts(screen->card()).isEmpty());
}

TEST_F(RegisterScreenTest, TheShiftViewShowsTheUsersShift) {
    // Turns work shifts on before the login and the page, so the card shows the user's own shift
    // and not the whole register.
    shifts(true);
    login(QStringLiteral("beto"));
    FiscalClosureScreen* screen = page();
    CurrentClosureCard* card = screen->card();
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("closureCardTitle"))->text(),
              QStringLiteral("Turno Actual #%1").arg(scene.betoShift));
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("closureCardUser"))->text(), "Usuario: beto");
    EXPECT_TRUE(card->findChild<QPushButton*>(QStringLiteral("closeShiftButton")));
    // On failure the message lists every figure on the card, since contains() alone would not tell
    // which one was off.
    EXPECT_TRUE(fieldTexts(card).contains("Total en Caja (Turno)=₡10,400.00"))
        << fieldTexts(card).join(", ").toStdString();
}

TEST_F(RegisterScreenTest, ShiftsOnWithoutOwnShiftShowTheRegisterWithoutMoneyButtons) {
    shifts(true);
    // The administrator has no shift of their own in the scene, so the card falls back to the
    // global view and leaves out the actions that belong to a shift.
    loginAsAdmin();
    FiscalClosureScreen* screen = page();
    EXPECT_EQ(screen->card()->findChild<QLabel*>(QStringLiteral("closureCardTitle"))->text(), "Cierre Global");
    EXPECT_FALSE(screen->card()->findChild<QPushButton*>(QStringLiteral("closeShiftButton")));
    EXPECT_FALSE(screen->card()->findChild<ClosureActionBox*>(QStringLiteral("addMoneyBox")));
}

TEST_F(RegisterScreenTest, WhileAClosingRunsThePageTakesNoInput) {
    loginAsAdmin();
    FiscalClosureScreen* screen = page();
    // The flag is set by hand in place of a real closing, which holds the page in its blocked
    // state for as long as the test needs.
    context.read(isGlobalClosingInProgressProvider).set(true);
    settle();
    EXPECT_TRUE(screen->isBlocked());
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("registerClosingNote"))->isVisible());
    // The button can still be found while the page is blocked, but a click on it must open no
    // dialog.
    click(screen->card()->findChild<QPushButton*>(QStringLiteral("closeBoxButton")));
    EXPECT_EQ(host->count(), 0);
    // Clearing the flag is enough to unlock the page; it does not have to be built again.
    context.read(isGlobalClosingInProgressProvider).set(false);
    settle();
    EXPECT_FALSE(screen->isBlocked());
}

TEST_F(RegisterScreenTest, WithoutAnOpenClosureThePageSaysSo) {
    db.connection().execute(QStringLiteral("UPDATE fiscal_closures SET status = 'closed'"), {},
                            {QStringLiteral("fiscal_closures")});
    // The SQL above closed the closure without the notifier, whose state would still hold it as
    // open. Invalidating makes the next read start again from the table.
    context.read(fiscalClosureProvider).invalidate();
    loginAsAdmin();
    FiscalClosureScreen* screen = page();
    // There is no card at all in this case, so code that uses card() has to allow for null.
    EXPECT_FALSE(screen->card());
    EXPECT_TRUE(screen->findChild<QLabel*>(QStringLiteral("noOpenClosure"))->isVisible());
}

}  // namespace
