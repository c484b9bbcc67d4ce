// The pure choices of the register day: the dashboard's state, the opening
// amount, the card's visibility and amounts, the register page's layout.

#include "presentation/providers/auth/auth_state.h"
#include "presentation/screens/register/current_closure/closure_card_rules.h"
#include "presentation/screens/register/fiscal_closure_screen.h"
#include "presentation/screens/register/widgets/recent_closure_card.h"
#include "presentation/screens/widgets/home/dashboard_header_layout.h"
#include "presentation/screens/widgets/home/notification_bell.h"
#include "presentation/screens/widgets/home/opening_amount_dialog.h"

#include <gtest/gtest.h>

namespace {

// Always the same id, so between two of these users only the name can make a difference.
UserModel named(const QString& name) {
    UserModel user;
    user.id = 7;
    user.username = name;
    return user;
}

// Leaves adminSessionUntil unset: a session named "admin" is not yet an administrator session
// until a test gives it an end time.
AuthState session(const QString& name, QStringList keys = {}) {
    AuthState state;
    state.user = named(name);
    state.permissions = std::move(keys);
    return state;
}

AsyncValue<GeneralSettingsModel> shiftsSetting(bool on) {
    GeneralSettingsModel settings;
    settings.enableShifts = on;
    return AsyncValue<GeneralSettingsModel>::data(settings);
}

WorkShiftModel shift(qint64 id) {
    WorkShiftModel model;
    model.id = id;
    return model;
}

using OwnShift = AsyncValue<std::optional<WorkShiftModel>>;

// Several cases fit more than one state on purpose, to fix which one wins. The administrator
// session comes before the missing register, and the missing register before the user's own shift.
TEST(DashboardHeaderLayoutTest, StatesInTheirOrder) {
    AuthState admin = session(QStringLiteral("admin"));
    // The end has to lie ahead of the current time for the session to count as running.
    admin.adminSessionUntil = QDateTime::currentDateTime().addSecs(100);
    const AuthState seller = session(QStringLiteral("ana"));
    struct Case {
        const char* what;
        AuthState auth;
        bool registerOpen;
        AsyncValue<GeneralSettingsModel> settings;
        AsyncValue<bool> anyActive;
        OwnShift own;
        DashboardState expected;
        QString title;
        QString button;
        bool locked;
    };
    // Settings that are still loading act like shifts switched off, so the sale button is not held
    // back. A failed read that carries an earlier value acts like that value: shifts were on and
    // none is active, which gives the inactive shift.
    const std::vector<Case> cases = {
        {"administrator session, no register", admin, false, shiftsSetting(true), AsyncValue<bool>::data(false),
         OwnShift::data(std::nullopt), DashboardState::adminSession, "Sesión de administrador", "Nueva Venta", true},
        {"no register", seller, false, shiftsSetting(true), AsyncValue<bool>::data(true), OwnShift::data(shift(1)),
         DashboardState::noRegister, "Panel principal", "Abrir Caja Global", false},
        {"shifts off, other shifts open", seller, true, shiftsSetting(false), AsyncValue<bool>::data(true),
         OwnShift::data(std::nullopt), DashboardState::ready, "Panel principal", "Nueva Venta", false},
        {"settings still loading", seller, true, AsyncValue<GeneralSettingsModel>::loading(),
         AsyncValue<bool>::data(false), OwnShift::data(std::nullopt), DashboardState::ready, "Panel principal",
         "Nueva Venta", false},
        {"no shift open anywhere", seller, true, shiftsSetting(true), AsyncValue<bool>::data(false),
         OwnShift::data(std::nullopt), DashboardState::shiftInactive, "Turno inactivo", "Abrir Nuevo Turno", false},
        {"another user's shift", seller, true, shiftsSetting(true), AsyncValue<bool>::data(true),
         OwnShift::data(std::nullopt), DashboardState::foreignShift, "Turno ajeno activo", "Nueva Venta", true},
        {"own shift", seller, true, shiftsSetting(true), AsyncValue<bool>::data(true), OwnShift::data(shift(4)),
         DashboardState::ready, "Panel principal", "Nueva Venta", false},
        {"failed settings keep their last value", seller, true,
         AsyncValue<GeneralSettingsModel>::error("disco", *shiftsSetting(true).value()), AsyncValue<bool>::data(false),
         OwnShift::data(std::nullopt), DashboardState::shiftInactive, "Turno inactivo", "Abrir Nuevo Turno", false},
    };
    for (const Case& c : cases) {
        const HeaderLayout layout = dashboardHeaderLayout(c.auth, c.registerOpen, c.settings, c.anyActive, c.own);
        EXPECT_EQ(layout.state, c.expected) << c.what;
        EXPECT_EQ(layout.title, c.title) << c.what;
        EXPECT_EQ(layout.buttonLabel, c.button) << c.what;
        EXPECT_EQ(layout.locked, c.locked) << c.what;
        // A note explains the lock exactly where there is one, in the administrator session and
        // with another user's shift.
        EXPECT_EQ(layout.lockNote.has_value(), c.locked) << c.what;
        EXPECT_FALSE(layout.error) << c.what;
    }
}

// The other values passed along would give the ready state, so the error can come only from the
// read that failed.
TEST(DashboardHeaderLayoutTest, AFailedReadWithoutAnEarlierValueIsShownInsteadOfTheButton) {
    const AuthState seller = session(QStringLiteral("ana"));
    EXPECT_EQ(dashboardHeaderLayout(seller, true, AsyncValue<GeneralSettingsModel>::error("sin disco"),
                                    AsyncValue<bool>::data(true), OwnShift::data(shift(1)))
                  .error,
              QStringLiteral("sin disco"));
    EXPECT_EQ(dashboardHeaderLayout(seller, true, shiftsSetting(true), AsyncValue<bool>::error("bloqueada"),
                                    OwnShift::data(shift(1)))
                  .error,
              QStringLiteral("bloqueada"));
    // Here the failed read still holds shift 3, so the header stays as it was and shows no error.
    // The inner optional is spelled out because "no shift" is itself a valid value of this read,
    // different from having no earlier value.
    const HeaderLayout kept = dashboardHeaderLayout(seller, true, shiftsSetting(true), AsyncValue<bool>::data(true),
                                                    OwnShift::error("x", std::optional<WorkShiftModel>(shift(3))));
    EXPECT_EQ(kept.state, DashboardState::ready);
    EXPECT_FALSE(kept.error);
}

// Zero is a valid opening amount, so text that cannot be used has to answer nullopt and not 0.
// Blanks around the number are dropped, while a decimal comma is refused rather than read as
// something else. The upper limit lies above 999999999.99 and no higher than 1000000000, which is
// already refused.
TEST(OpeningAmountTest, ReadsOnlyNumbersNotBelowZero) {
    const std::vector<std::pair<QString, std::optional<double>>> cases = {
        {"0", 0.0},
        {"25000", 25000.0},
        {" 12.5 ", 12.5},
        {"", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"-5", std::nullopt},
        {"1,5", std::nullopt},
        {"999999999.99", 999999999.99},
        {"1000000000", std::nullopt},
        {"99999999999999.99", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(OpeningAmountDialog::readAmount(text), expected) << text.toStdString();
}

// Checks both sides of each change: 0 gives no text and 1 the first digit, 9 is the last count
// shown as it is and 10 the first that is cut short.
TEST(NotificationBellTest, BadgeCountsUpToNine) {
    EXPECT_EQ(NotificationBell::badgeText(0), QString());
    EXPECT_EQ(NotificationBell::badgeText(1), QStringLiteral("1"));
    EXPECT_EQ(NotificationBell::badgeText(9), QStringLiteral("9"));
    EXPECT_EQ(NotificationBell::badgeText(10), QStringLiteral("9+"));
}

// The expected columns follow from the inputs. The summary or the movements are hidden only when
// the user is restricted and the matching switch is on. The shift view needs shifts on and an own
// shift. Money actions are missing in one case only, with shifts on and no own shift.
TEST(ClosureCardRulesTest, VisibilityMatrix) {
    struct Case {
        const char* what;
        // Compared with its letter case: "admin" is exempt from the restriction, "Admin" is not.
        QString user;
        bool restrict_, hideBox, hideMoves, shifts;
        bool hasShift;
        bool restricted, hideSummary, hideMovements, shiftView, moneyActions;
    };
    const std::vector<Case> cases = {
        {"admin sees all", "admin", true, true, true, false, false, false, false, false, false, true},
        {"Admin is restricted", "Admin", true, true, true, false, false, true, true, true, false, true},
        {"restriction with both switches off", "ana", true, false, false, false, false, true, false, false, false,
         true},
        {"only the box hidden", "ana", true, true, false, false, false, true, true, false, false, true},
        {"switches without the restriction", "ana", false, true, true, false, false, false, false, false, false, true},
        {"shifts on, own shift", "ana", false, false, false, true, true, false, false, false, true, true},
        {"shifts on, no shift of one's own", "ana", false, false, false, true, false, false, false, false, false,
         false},
        {"shifts off with a shift left over", "ana", false, false, false, false, true, false, false, false, false,
         true},
    };
    for (const Case& c : cases) {
        GeneralSettingsModel settings;
        // Goes against its name: true switches the restriction on. With it false, the two hide
        // switches below have no effect, as the case without the restriction shows.
        settings.showCurrentSaleData = c.restrict_;
        settings.hideCurrentBoxData = c.hideBox;
        settings.hideCashInMovements = c.hideMoves;
        settings.enableShifts = c.shifts;
        // The status stays at its default, which counts as not closed; otherwise the case with an
        // own shift could not expect the shift view.
        FiscalClosureModel closure;
        closure.id = 3;
        const std::optional<WorkShiftModel> own = c.hasShift ? std::optional(shift(9)) : std::nullopt;
        const ClosureCardView view = closureCardView(closure, &settings, own, session(c.user));
        EXPECT_EQ(view.restricted, c.restricted) << c.what;
        EXPECT_EQ(view.hideSummary, c.hideSummary) << c.what;
        EXPECT_EQ(view.hideMovements, c.hideMovements) << c.what;
        EXPECT_EQ(view.shiftView, c.shiftView) << c.what;
        EXPECT_EQ(view.showMoneyActions, c.moneyActions) << c.what;
    }
}

// Shifts are on and a shift is passed in, so the closed status alone must turn the shift view off.
TEST(ClosureCardRulesTest, AClosedClosureNeverShowsTheShiftAndUnknownSettingsHideNothing) {
    FiscalClosureModel closure;
    closure.status = ClosureStatus::closed;
    GeneralSettingsModel settings;
    settings.enableShifts = true;
    EXPECT_FALSE(closureCardView(closure, &settings, shift(2), session("ana")).shiftView);
    // Null settings count as shifts off and no restriction, which is why the money actions stay
    // visible.
    const ClosureCardView unknown = closureCardView(FiscalClosureModel{}, nullptr, shift(2), session("ana"));
    EXPECT_FALSE(unknown.shiftsOn);
    EXPECT_FALSE(unknown.restricted);
    EXPECT_TRUE(unknown.showMoneyActions);
    // One key grants one action: adding is allowed and withdrawing is not. The closure is closed
    // and no shift is passed, yet adding is still allowed, so these two flags follow the keys and
    // not the state of the register.
    const ClosureCardView keys =
        closureCardView(closure, &settings, std::nullopt, session("ana", {QStringLiteral("caja.agregar")}));
    EXPECT_TRUE(keys.mayAdd);
    EXPECT_FALSE(keys.mayWithdraw);
}

// Withdrawals are stored as negative amounts, and their total keeps the sign.
TEST(ClosureCardRulesTest, TotalsAndAmountTexts) {
    auto movement = [](double amount, const char* type, std::optional<qint64> shiftId) {
        CashMovementModel model;
        model.amount = amount;
        model.type = QString::fromLatin1(type);
        model.workShiftId = shiftId;
        return model;
    };
    const std::vector<CashMovementModel> movements = {movement(5000, "add", 1), movement(-250.5, "withdraw", 1),
                                                      movement(-800, "withdraw", 2), movement(99, "sale", 1)};
    // Over all shifts the additions give 5000 and the withdrawals -250.5 - 800 = -1050.5; the sale
    // of 99 counts in neither. Limited to shift 2, only the -800 is left. The sums can be compared
    // exactly because halves have an exact binary form.
    EXPECT_EQ(calculateTotals(movements), std::make_pair(5000.0, -1050.5));
    EXPECT_EQ(calculateTotals(movements, 2), std::make_pair(0.0, -800.0));
    // In the shop's currency.
    for (const char* symbol : {"₡", "$"}) {
        // The colón sign takes more than one byte in UTF-8, so it has to be decoded as such and
        // not as Latin-1.
        const QString sign = QString::fromUtf8(symbol);
        // The amount is already negative, and its minus must appear once, in front of the currency
        // sign.
        EXPECT_EQ(withdrawnAmount(-250.5, sign), QStringLiteral("-") + sign + QStringLiteral("250.50"));
        EXPECT_EQ(addedAmount(5000, sign), QStringLiteral("+") + sign + QStringLiteral("5,000.00"));
        EXPECT_EQ(cardAmount(2500000.5, sign), sign + QStringLiteral("2,500,000.50"));
    }
    // The hour is written on 24 hours and without a leading zero.
    EXPECT_EQ(cardTime(QDateTime(QDate(2026, 3, 2), QTime(9, 5))), QStringLiteral("9:05"));
    EXPECT_EQ(cardTime(QDateTime(QDate(2026, 3, 2), QTime(14, 30))), QStringLiteral("14:30"));
}

// The cases sit on both sides of the two limits, width 1400 and height 850.
TEST(RegisterScreenLayoutTest, BodyDividesByWidthHeightAndRight) {
    struct Case {
        int width, height;
        bool history;
        RegisterBodyLayout expected;
    };
    // Below 1400 wide the full height is kept and both flags are false, with or without a history.
    // From 1400 on with a history, 850 high gives 70 %, which is 595, while 849 gives 65 %, 551.85
    // cut to 551. Without a history, 900 high gives 95 %, which is 855, and the other flag is set.
    const std::vector<Case> cases = {
        {1399, 900, true, {900, false, false}},  {1400, 850, true, {595, true, false}},
        {1400, 849, true, {551, true, false}},   {1400, 900, false, {855, false, true}},
        {1399, 900, false, {900, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(registerBodyLayout(c.width, c.height, c.history), c.expected) << c.width << "x" << c.height;
}

// The stored word may come in capitals or small letters; the tag is written the same way for both,
// and "ok" gets a word of its own.
TEST(RecentClosureCardTest, BalanceTagIgnoresLetterCase) {
    EXPECT_EQ(RecentClosureCard::balanceTag(QStringLiteral("SOBRANTE")), QStringLiteral("Sobrante"));
    EXPECT_EQ(RecentClosureCard::balanceTag(QStringLiteral("faltante")), QStringLiteral("Faltante"));
    EXPECT_EQ(RecentClosureCard::balanceTag(QStringLiteral("ok")), QStringLiteral("Correcto"));
}

}  // namespace
