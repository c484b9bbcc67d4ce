/*
 * Tests the rules that decide what the tour shows, with no widgets: a fake path, fake targets and
 * a popup counter on one side, real settings and counts from a test database on the other. Route
 * changes, popups, database writes and timer ticks go in; a face comes out, which is nothing, a
 * modal or guiding. Steps the tour stores go through the settings notifier and return to it as
 * published settings. Much of the work waits for a timer, so tests call frame() or advance()
 * before they look at the face.
 */
#include "presentation/screens/onboarding/tour_layer_state.h"

#include "core/manual_timers.h"
#include "core/providers/app_context.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/overlays/popup_route_tracker.h"
#include "presentation/providers/onboarding/onboarding_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>
#include <QHash>

using namespace std::chrono_literals;

namespace {

// A fake target: where it sits on the window and whether it is done.
struct FakeTarget {
    QRect rect;
    // Usually tells the guide to go on to the next target. For "checkout" it says that the cart
    // has lines, which brings up the payment tip.
    bool done = false;
};

// Holds the surroundings of one tour run and outlives the run itself: resetting `state` and
// calling start() again imitates a restart of the application on the same database.
class TourLayerStateTest : public DatabaseFixture {
protected:
    void SetUp() override {
        database = open();
        // The override has to be in place before the first read of a provider that needs the
        // database. The context only borrows it; the fixture stays the owner.
        context.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(*database); });
        general = &context.read(generalSettingsProvider);
        // Without a completed setup the tour stays hidden, so this is the starting point for the
        // tests.
        storeSettings([](GeneralSettingsModel& s) { s.isFirstSetupCompleted = true; });
    }

    // Changes a copy of the current record and saves the whole of it, so fields the callback
    // leaves alone keep their values. A running tour hears of the change through the notifier.
    void storeSettings(const std::function<void(GeneralSettingsModel&)>& change) {
        GeneralSettingsModel record = *general->state().value();
        change(record);
        ASSERT_TRUE(general->updateSettings(record).ok());
    }

    // The tour as the overlay wires it, over a fake router and fake targets.
    void start(std::optional<QString> user = QStringLiteral("admin"), QString at = QStringLiteral("/inicio")) {
        path = std::move(at);
        TourLayerState::Setup setup;
        setup.timers = &timers;
        setup.clock = &clock;
        setup.popups = &popups;
        setup.readPath = [this]() -> std::optional<QString> {
            // Lets a test imitate a router that cannot tell the path at the moment.
            if (pathUnreadable) return std::nullopt;
            return path;
        };
        setup.go = [this](const QString& to) {
            // Records the request and carries it out at once, so the tour sees its own redirect
            // come back as a route change.
            redirects << to;
            navigate(to);
        };
        setup.watchProgress = [this] {
            return std::make_unique<TourProgressNotifier>(context.read(tourProgressRepositoryProvider));
        };
        setup.store = [this](qint64 step, std::optional<qint64> status) {
            // Recorded as "step/status", with "-" when the tour passes no status: "2/-" moves on
            // to step 2, "6/1" ends the tour.
            stores << QStringLiteral("%1/%2").arg(step).arg(status ? QString::number(*status) : QStringLiteral("-"));
            return general->updateOnboardingTour(step, status);
        };
        setup.rectOf = [this](const QString& id) -> std::optional<QRect> {
            const auto it = targets.constFind(id);
            // An id that is not in the table counts as a control that is not on screen.
            if (it == targets.constEnd()) return std::nullopt;
            return it->rect;
        };
        // value() returns a default target for an unknown id, so a missing control is never done.
        setup.isDone = [this](const QString& id) { return targets.value(id).done; };
        state = std::make_unique<TourLayerState>(std::move(setup));
        // The state is the context object of the connection, so the connection ends when a test
        // resets it and a later run does not inherit it. Settings without data are passed on as
        // nullopt.
        QObject::connect(general, &NotifierBase::changed, state.get(), [this] {
            const auto& s = general->state();
            state->setSettings(s.isData() ? std::optional(*s.value()) : std::nullopt);
        });
        // The tour needs both an acting user and settings; the frame afterwards carries out what
        // the setters have put off.
        state->setActingUser(std::move(user));
        state->setSettings(*general->state().value());
        frame();
    }

    void navigate(const QString& to) {
        // The path must change first, because the state reads it through readPath when it handles
        // the route change.
        path = to;
        state->routeChanged();
    }
    // Runs work scheduled with no delay and leaves time where it is, so the longer waits do not
    // move forward.
    void frame() { timers.advance(0ms); }
    void advance(std::chrono::milliseconds span) { timers.advance(span); }
    void popup(int delta) {
        // Opens (+1) or closes (-1) popups in the shared counter. Tests must keep it balanced,
        // since an open popup hides the modal faces.
        popups.change(delta);
        frame();
    }

    void addProduct() {
        // The last argument names the written table, here and in the other helpers, so that the
        // watched counts follow the write.
        database->connection().execute(QStringLiteral("INSERT INTO products (name, price) VALUES ('Pan', 500)"), {},
                                       {QStringLiteral("products")});
    }
    void openRegister() {
        database->connection().execute(
            QStringLiteral(
                "INSERT INTO fiscal_closures (start_date_time, status, opening_amount) VALUES (0, 'open', 0)"),
            {}, {QStringLiteral("fiscal_closures")});
    }
    void closeRegister() {
        database->connection().execute(QStringLiteral("UPDATE fiscal_closures SET status = 'closed'"), {},
                                       {QStringLiteral("fiscal_closures")});
    }
    void addSale() {
        // The invoice refers to a customer, a closure and a user that the test has not created, so
        // the foreign key check is off for this one insert and on again afterwards.
        database->connection().execute("PRAGMA foreign_keys = OFF");
        database->connection().execute(
            QStringLiteral("INSERT INTO invoices (customer_id, fiscal_close_id, user_id, date, subtotal, total) "
                           "VALUES (1, 1, 1, 1700000000, 500.0, 500.0)"),
            {}, {QStringLiteral("invoices")});
        database->connection().execute("PRAGMA foreign_keys = ON");
    }

    const TourFace& face() const { return state->face(); }
    QString spotId() const { return face().spot ? face().spot->targetId : QString(); }
    qint64 storedStep() const { return general->state().value()->onboardingTourStep; }
    qint64 storedStatus() const { return general->state().value()->onboardingTourStatus; }

    // From the stored step's instructions into guiding on its screen.
    void guide(TourStep step) {
        storeSettings([step](GeneralSettingsModel& s) { s.onboardingTourStep = int(step); });
        if (!state) start();
        ASSERT_EQ(face().kind, TourFace::Kind::modal);
        ASSERT_EQ(face().step, step);
        state->pressPrimary();
        frame();
        advance(TourLayerState::kGuideTick);
        ASSERT_EQ(face().kind, TourFace::Kind::guided);
    }

    // The order matters for teardown: the state is declared last and goes first, before the
    // timers, clock, popups and context it works with, and the context goes before the database it
    // borrows.
    std::unique_ptr<AppDatabase> database;
    AppContext context;
    GeneralSettingsNotifier* general = nullptr;
    // A fixed starting time shared with the timers keeps limits such as one redirect a second
    // independent of the real clock.
    ManualClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    ManualTimers timers{&clock};
    PopupRouteTracker popups;
    QString path;
    bool pathUnreadable = false;
    QStringList redirects;
    QStringList stores;
    QHash<QString, FakeTarget> targets;
    std::unique_ptr<TourLayerState> state;
};

TEST_F(TourLayerStateTest, ShowsOnlyToTheAdministratorOfASetUpInstallationThatHasNotEndedIt) {
    struct Case {
        const char* name;
        std::function<void(GeneralSettingsModel&)> settings;
        std::optional<QString> user;
        QString path;
        bool shows;
    };
    const auto none = [](GeneralSettingsModel&) {};
    // Each row differs from the first in one point. Status 1 is a completed tour and 2 a skipped
    // one; the user name is compared exactly, so "Admin" is not "admin".
    const std::vector<Case> cases = {
        {"admin on home", none, QStringLiteral("admin"), QStringLiteral("/inicio"), true},
        {"setup not completed", [](GeneralSettingsModel& s) { s.isFirstSetupCompleted = false; },
         QStringLiteral("admin"), QStringLiteral("/inicio"), false},
        {"completed", [](GeneralSettingsModel& s) { s.onboardingTourStatus = 1; }, QStringLiteral("admin"),
         QStringLiteral("/inicio"), false},
        {"skipped", [](GeneralSettingsModel& s) { s.onboardingTourStatus = 2; }, QStringLiteral("admin"),
         QStringLiteral("/inicio"), false},
        {"Admin in capitals", none, QStringLiteral("Admin"), QStringLiteral("/inicio"), false},
        {"another user", none, QStringLiteral("ana"), QStringLiteral("/inicio"), false},
        {"nobody logged in", none, std::nullopt, QStringLiteral("/inicio"), false},
        {"start-up screen", none, QStringLiteral("admin"), QStringLiteral("/splash"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old run goes before the settings are written, so it cannot react to the next case.
        // The settings are then set back to a common base, on which the case makes its one change.
        state.reset();
        storeSettings([&](GeneralSettingsModel& s) {
            s.isFirstSetupCompleted = true;
            s.onboardingTourStatus = 0;
            c.settings(s);
        });
        start(c.user, c.path);
        EXPECT_EQ(face().kind, c.shows ? TourFace::Kind::modal : TourFace::Kind::none);
        EXPECT_EQ(state->watchingProgress(), c.shows);  // the counts are read only while it shows
    }
}

TEST_F(TourLayerStateTest, SettingsThatAreLoadingOrFailedHideItUntilTheyArePublishedAgain) {
    start();
    ASSERT_EQ(face().kind, TourFace::Kind::modal);
    // The progress counts are dropped together with the face. When the settings return, the tour
    // is at the same step again.
    state->setSettings(std::nullopt);
    EXPECT_EQ(face().kind, TourFace::Kind::none);
    EXPECT_FALSE(state->watchingProgress());
    state->setSettings(*general->state().value());
    EXPECT_EQ(face().kind, TourFace::Kind::modal);
    EXPECT_EQ(face().step, TourStep::welcome);
}

TEST_F(TourLayerStateTest, TheStepIsTheStoredOneClampedOrTheHigherOneReachedInThisRun) {
    // Stored numbers outside 0 to 6 are drawn to the nearest end: 9 shows done and -3 shows
    // welcome.
    for (const auto& [stored, shown] : std::vector<std::pair<qint64, TourStep>>{
             {9, TourStep::done}, {-3, TourStep::welcome}, {3, TourStep::shifts}}) {
        state.reset();
        storeSettings([stored](GeneralSettingsModel& s) { s.onboardingTourStep = stored; });
        start();
        EXPECT_EQ(face().step, shown) << stored;
    }

    state.reset();
    storeSettings([](GeneralSettingsModel& s) { s.onboardingTourStep = 0; });
    start();
    state->pressPrimary();  // "¡Empecemos!"
    // Moving on stores the next step at once and leaves the status alone.
    EXPECT_EQ(stores, QStringList{"1/-"});
    EXPECT_EQ(face().step, TourStep::product);
    // A lower stored step does not take the tour back once its own button has moved it on in this
    // run.
    storeSettings([](GeneralSettingsModel& s) { s.onboardingTourStep = 0; });
    EXPECT_EQ(face().step, TourStep::product);
}

TEST_F(TourLayerStateTest, ACountedStepNeedsOneMoreThanTheCountFirstSeenInThisRun) {
    addProduct();
    // The run starts with one product present, so 1 becomes the mark and the step needs a count of
    // 2.
    guide(TourStep::product);  // one product made before this run
    navigate(QStringLiteral("/productos"));
    frame();
    EXPECT_EQ(face().kind, TourFace::Kind::guided);

    // Deleting lowers the count below the mark; the mark stays.
    database->connection().execute(QStringLiteral("DELETE FROM products"), {}, {QStringLiteral("products")});
    // The count went from 1 to 0 and is now back at 1, which is not above the mark.
    addProduct();
    frame();
    EXPECT_EQ(face().kind, TourFace::Kind::guided);

    addProduct();
    frame();
    EXPECT_EQ(face().kind, TourFace::Kind::modal);
    EXPECT_EQ(face().mode, TourModalMode::celebrating);
    // The step advances only when the celebration has run its full time: one millisecond earlier,
    // product is still the stored step.
    advance(TourLayerState::kCelebration - 1ms);
    EXPECT_EQ(storedStep(), 1);
    advance(1ms);
    EXPECT_EQ(storedStep(), 2);
    EXPECT_EQ(face().step, TourStep::openCash);
    EXPECT_EQ(face().mode, TourModalMode::normal);

    // After a restart the mark is taken again: the two products count for nothing.
    state.reset();
    storeSettings([](GeneralSettingsModel& s) { s.onboardingTourStep = int(TourStep::product); });
    start();
    EXPECT_EQ(face().mode, TourModalMode::normal);
    // The new run began with two products, so its mark is 2 and this third one completes the step.
    addProduct();
    frame();
    EXPECT_EQ(face().mode, TourModalMode::celebrating);
}

TEST_F(TourLayerStateTest, OpeningTheRegisterIsDoneAtOnceWhenOneIsAlreadyOpen) {
    // Unlike products and sales, this step asks whether a register is open, not for one more than
    // before, so a register opened earlier is enough.
    openRegister();
    storeSettings([](GeneralSettingsModel& s) { s.onboardingTourStep = int(TourStep::openCash); });
    start();
    EXPECT_EQ(face().mode, TourModalMode::celebrating);
    EXPECT_EQ(face().step, TourStep::openCash);
    advance(TourLayerState::kCelebration);
    EXPECT_EQ(face().step, TourStep::shifts);
}

TEST_F(TourLayerStateTest, AStepDoneInsideADialogIsCelebratedOnly600msAfterTheLastPopupClosed) {
    guide(TourStep::sale);
    popup(+1);
    // The sale is recorded while the dialog is still open. The step is done by then, but the guide
    // stays and the celebration waits; the step bar is hidden during the popup.
    addSale();
    frame();
    EXPECT_EQ(face().kind, TourFace::Kind::guided);
    EXPECT_FALSE(face().showBar);

    popup(-1);
    // The new popup breaks the wait begun by the first closing, so the time runs from the last
    // one.
    popup(+1);  // a dialog replaced by another
    popup(-1);
    advance(TourLayerState::kPopupSettle - 1ms);
    EXPECT_EQ(face().kind, TourFace::Kind::guided);
    advance(1ms);
    frame();
    EXPECT_EQ(face().mode, TourModalMode::celebrating);
    EXPECT_EQ(face().step, TourStep::sale);
    advance(TourLayerState::kCelebration);
    EXPECT_EQ(face().step, TourStep::closure);
    EXPECT_EQ(stores.last(), "5/-");
}

TEST_F(TourLayerStateTest, AModalFaceDrawsNothingWhileAPopupIsOpen) {
    start();
    popup(+1);
    EXPECT_EQ(face().kind, TourFace::Kind::none);
    popup(-1);
    // Closing is not enough: the modal returns only after the settling time, so it does not flash
    // up between two dialogs.
    EXPECT_EQ(face().kind, TourFace::Kind::none);
    advance(TourLayerState::kPopupSettle);
    EXPECT_EQ(face().kind, TourFace::Kind::modal);
}

TEST_F(TourLayerStateTest, LeavingTheStepsScreensSendsTheUserBackAtMostOnceASecond) {
    guide(TourStep::product);
    EXPECT_EQ(redirects, QStringList{"/productos"});  // "Hagámoslo" goes there
    // Forgets the redirect that guide() caused by pressing the button, so that only redirects for
    // leaving the screen are counted from here.
    redirects.clear();

    navigate(QStringLiteral("/clientes"));
    // One frame handles the route change and sends the user back, the next handles the route
    // change that this redirect causes.
    frame();
    frame();
    EXPECT_EQ(redirects, QStringList{"/productos"});
    EXPECT_EQ(path, "/productos");

    navigate(QStringLiteral("/clientes"));  // again within the second
    frame();
    frame();
    // The limit lets the user stay: no time has passed since the last redirect.
    EXPECT_EQ(path, "/clientes");
    advance(1000ms);
    navigate(QStringLiteral("/ajustes"));
    frame();
    frame();
    EXPECT_EQ(path, "/productos");

    // Never while a dialog is open, never once the step is done.
    redirects.clear();
    // Uses up the one-second limit first, so that the open popup is the only thing left that can
    // hold back the redirect.
    advance(1000ms);
    popup(+1);
    navigate(QStringLiteral("/clientes"));
    frame();
    frame();
    EXPECT_TRUE(redirects.isEmpty());
    addProduct();
    popup(-1);
    advance(TourLayerState::kPopupSettle);
    frame();
    // The path is still /clientes, but the step was completed behind the dialog, so the
    // celebration takes the place of a redirect.
    EXPECT_EQ(face().mode, TourModalMode::celebrating);
    EXPECT_TRUE(redirects.isEmpty());
}

TEST_F(TourLayerStateTest, OpeningTheRegisterOnTheSalesScreenNeitherPointsNorRedirects) {
    guide(TourStep::openCash);
    redirects.clear();
    navigate(QStringLiteral("/ventas"));
    frame();
    advance(TourLayerState::kGuideTick);
    frame();
    EXPECT_EQ(face().kind, TourFace::Kind::guided);
    // The sales screen is tolerated in this step: the tour keeps its bar and stays quiet about the
    // rest.
    EXPECT_FALSE(face().spot);
    EXPECT_TRUE(face().showBar);
    EXPECT_TRUE(redirects.isEmpty());
}

TEST_F(TourLayerStateTest, TheScreenSpotFollowsTheStepAndThePath) {
    struct Case {
        TourStep step;
        const char* path;
        bool cartHasLines;
        const char* target;  // "" for none
        bool spotlight;
    };
    // The sale step has three places: the dashboard, the search field while the cart is empty, and
    // the payment button once it has lines. Neither target on the sales screen gets the dimming.
    // The last row shows that a path below /caja counts as the register screen.
    const std::vector<Case> cases = {
        {TourStep::product, "/productos", false, "newProduct", true},
        {TourStep::openCash, "/inicio", false, "dashboardMain", true},
        {TourStep::sale, "/inicio", false, "dashboardMain", true},
        {TourStep::sale, "/ventas", false, "saleSearch", false},
        {TourStep::sale, "/ventas", true, "checkout", false},
        {TourStep::closure, "/caja", false, "closeBox", true},
        {TourStep::closure, "/caja/hoy", false, "closeBox", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // A fresh run for each row starts on /inicio again and has not yet used up the payment
        // tip, which comes once in a run.
        state.reset();
        targets = {{"checkout", {QRect(900, 700, 300, 60), false}}};
        for (const char* id : {"newProduct", "dashboardMain", "saleSearch", "closeBox"})
            targets.insert(QLatin1String(id), {QRect(100, 100, 200, 40), false});
        guide(c.step);
        // Set after guide(), so that guiding starts with an empty cart in each row.
        targets["checkout"].done = c.cartHasLines;
        navigate(QLatin1String(c.path));
        frame();
        // string_view compares the characters; comparing the two pointers would not be reliable.
        if (std::string_view(c.target) == "checkout") {
            // The payment tip comes first; after it the guide points at the button.
            advance(TourLayerState::kGuideTick);
            ASSERT_TRUE(face().paymentTip);
            state->pressPrimary();
        }
        advance(TourLayerState::kGuideTick);
        EXPECT_EQ(spotId(), QLatin1String(c.target));
        ASSERT_TRUE(face().spot);
        EXPECT_EQ(face().spot->spotlight, c.spotlight);
        // The face carries the rectangle reported for the chosen target, unchanged.
        EXPECT_EQ(face().rect, targets.value(QLatin1String(c.target)).rect);
    }
}

TEST_F(TourLayerStateTest, TheDialogSpotIsTheFirstTargetOnScreenThatIsNotDone) {
    guide(TourStep::product);
    popup(+1);
    targets.insert("productName", {QRect(10, 10, 100, 30), false});
    targets.insert("productPrice", {QRect(10, 50, 100, 30), false});
    targets.insert("productSave", {QRect(10, 90, 100, 30), false});
    advance(TourLayerState::kGuideTick);
    EXPECT_EQ(spotId(), "productName");
    EXPECT_FALSE(face().spot->spotlight);
    // With name and price done, the save button is the first one left in the order of the dialog.
    targets["productName"].done = true;
    targets["productPrice"].done = true;
    advance(TourLayerState::kGuideTick);
    EXPECT_EQ(spotId(), "productSave");
    EXPECT_EQ(face().rect, QRect(10, 90, 100, 30));

    // The final confirmation opens over the count dialog, whose targets stay.
    state.reset();
    targets = {{"closureReported", {QRect(0, 0, 80, 30), false}},
               {"closureConfirm", {QRect(0, 40, 80, 30), false}},
               {"closureFinalConfirm", {QRect(0, 80, 80, 30), false}}};
    // The popup from the first half is still counted. It has to be taken back before guide(),
    // which needs to see a modal face.
    popups.change(-1);
    guide(TourStep::closure);
    popup(+1);
    advance(TourLayerState::kGuideTick);
    // The final confirmation comes before the two targets of the dialog beneath, although those
    // are on screen and not done either.
    EXPECT_EQ(spotId(), "closureFinalConfirm");
    targets.remove("closureFinalConfirm");
    advance(TourLayerState::kGuideTick);
    // With the confirmation gone, the guide falls back to the first open target of the count
    // dialog.
    EXPECT_EQ(spotId(), "closureReported");
}

TEST_F(TourLayerStateTest, TheReceivedAmountIsOfferedForSixSecondsOnceInARun) {
    // Neither target is ever marked done, so only the elapsed time can move the guide on to the
    // confirmation.
    targets = {{"paymentAmount", {QRect(0, 0, 200, 40), false}}, {"paymentConfirm", {QRect(0, 60, 200, 50), false}}};
    guide(TourStep::sale);
    popup(+1);
    advance(TourLayerState::kGuideTick);
    EXPECT_EQ(spotId(), "paymentAmount");
    advance(5800ms);
    EXPECT_EQ(spotId(), "paymentAmount");
    // 5800 + 200 ms make the full six seconds from the tick on which the amount was first pointed
    // at.
    advance(200ms);
    EXPECT_EQ(spotId(), "paymentConfirm");

    // A later payment dialog of the same run points at the confirmation at once.
    popup(-1);
    // Lets the closed dialog settle, so that the next popup counts as a new payment dialog and not
    // as a replacement.
    advance(TourLayerState::kPopupSettle + TourLayerState::kGuideTick);
    EXPECT_EQ(face().kind, TourFace::Kind::guided);
    popup(+1);
    advance(TourLayerState::kGuideTick);
    EXPECT_EQ(spotId(), "paymentConfirm");
}

TEST_F(TourLayerStateTest, ThePaymentTipShowsOncePerRunAndItsSkipConfirmationReturnsToIt) {
    targets = {{"checkout", {QRect(900, 700, 300, 60), false}}};
    guide(TourStep::sale);
    navigate(QStringLiteral("/ventas"));
    frame();
    advance(TourLayerState::kGuideTick);
    // An empty cart brings no tip, even though the payment button is already on screen.
    EXPECT_FALSE(face().paymentTip);

    targets["checkout"].done = true;  // a line in the cart
    advance(TourLayerState::kGuideTick);
    ASSERT_TRUE(face().paymentTip);
    EXPECT_EQ(face().content.title, "Cobra como prefieran tus clientes");
    state->pressExit();
    EXPECT_EQ(face().mode, TourModalMode::confirmSkip);
    // The tip flag survives the skip confirmation, which is how continuing returns to the tip and
    // not to the step's ordinary instructions.
    EXPECT_TRUE(face().paymentTip);
    state->pressContinue();
    EXPECT_EQ(face().mode, TourModalMode::normal);
    EXPECT_TRUE(face().paymentTip);

    state->pressPrimary();  // "Entendido"
    // The cart still has its line through these five ticks, so only the memory of the shown tip
    // keeps it from coming back.
    advance(TourLayerState::kGuideTick * 5);
    EXPECT_EQ(face().kind, TourFace::Kind::guided);
    EXPECT_EQ(spotId(), "checkout");
}

TEST_F(TourLayerStateTest, TheEndingsStoreTheirStatusWithTheLastStep) {
    storeSettings([](GeneralSettingsModel& s) { s.onboardingTourStep = int(TourStep::done); });
    start();
    EXPECT_EQ(face().content.buttonLabel, "¡A vender!");
    state->pressPrimary();
    // The main button of the last step ends the tour with status 1, and the tour disappears.
    EXPECT_EQ(stores, QStringList{"6/1"});
    EXPECT_EQ(storedStatus(), 1);
    EXPECT_EQ(face().kind, TourFace::Kind::none);

    state.reset();
    stores.clear();
    // The status has to return to 0 as well, because the ended tour would stay hidden in the new
    // run; guide() only writes the step.
    storeSettings([](GeneralSettingsModel& s) {
        s.onboardingTourStep = int(TourStep::product);
        s.onboardingTourStatus = 0;
    });
    guide(TourStep::product);
    state->pressExit();  // from guiding: the skip confirmation of the same step
    EXPECT_EQ(face().kind, TourFace::Kind::modal);
    EXPECT_EQ(face().mode, TourModalMode::confirmSkip);
    state->pressContinue();
    EXPECT_EQ(face().mode, TourModalMode::normal);  // "Seguir con el tutorial": instructions, not guiding
    state->pressExit();
    state->pressSkip();  // "Sí, saltar"
    // Skipping from the product step also stores 6, the last step, with status 2 to tell it from a
    // tour that was finished.
    EXPECT_EQ(stores, QStringList{"6/2"});
    EXPECT_EQ(storedStatus(), 2);
    EXPECT_EQ(face().kind, TourFace::Kind::none);
}

TEST_F(TourLayerStateTest, TheShiftTextsFollowTheSettingAsItChanges) {
    storeSettings([](GeneralSettingsModel& s) { s.onboardingTourStep = int(TourStep::closure); });
    start();
    EXPECT_EQ(face().content.items.size(), 3);
    // The setting is changed while the closure instructions are on display, and the same face must
    // take on the new text without a restart.
    ASSERT_TRUE(general->updateEnableShifts(true).ok());
    EXPECT_EQ(face().content.items.first(), "Primero cierra tu turno.");

    // Going back works here because closure was only read from the settings; the tour had not
    // moved on to it by itself in this run.
    storeSettings([](GeneralSettingsModel& s) { s.onboardingTourStep = int(TourStep::shifts); });
    EXPECT_TRUE(face().content.body.startsWith("Tienes los turnos activados"));
    ASSERT_TRUE(general->updateEnableShifts(false).ok());
    EXPECT_TRUE(face().content.body.endsWith("Se activan cuando quieras en Ajustes → Caja."));
}

TEST_F(TourLayerStateTest, AGuideTickWithNothingChangedBuildsNothing) {
    targets = {{"newProduct", {QRect(40, 40, 160, 44), false}}};
    guide(TourStep::product);
    // One more frame and tick let guiding come to rest, so that the number of builds taken below
    // is a stable base.
    frame();
    advance(TourLayerState::kGuideTick);
    const int builds = state->builds();
    advance(TourLayerState::kGuideTick * 10);
    // The guide looks at the target on each tick, but builds a new face only when something
    // differs.
    EXPECT_EQ(state->builds(), builds);

    targets["newProduct"].rect = QRect(60, 40, 160, 44);  // the control moved
    advance(TourLayerState::kGuideTick);
    // Exactly one build for one move, even though the step, the target and the texts are the same
    // as before.
    EXPECT_EQ(state->builds(), builds + 1);
    EXPECT_EQ(face().rect, QRect(60, 40, 160, 44));

    // An unreadable path keeps the last one.
    pathUnreadable = true;
    state->routeChanged();
    frame();
    // With no path to read, the tour goes on with the one it knew and neither hides nor builds
    // again.
    EXPECT_EQ(state->builds(), builds + 1);
}

}  // namespace
