// The onboarding tour in the real shell on a fresh database: from the setup
// wizard's finish over the real products, home, sales, payment and register
// screens to "¡A vender!", clicking where the tour points.

#include "presentation/screens/onboarding/onboarding_tour_overlay.h"
#include "presentation/screens/onboarding/tour_layer_state.h"
#include "presentation/shell_fixture.h"
#include "support/qstring_printer.h"
#include "support/screen_driver.h"

#include "infrastructure/database/app_database.h"
#include "presentation/overlays/popup_route_tracker.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/screens/auth/login_dialog.h"
#include "presentation/screens/widgets/ventas/quantity_dialog.h"
#include "presentation/widgets/tour/tour_target.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QWindow>

using namespace std::chrono_literals;

namespace {

// Puts a face on one line for failure messages. Enums print as their integer values, a missing
// spot prints as "-", and the rectangle only as yes or no; text() gives its coordinates.
std::string describe(const TourFace& face) {
    return QStringLiteral("kind %1 step %2 mode %3 tip %4 spot %5 rect %6 bar %7")
        .arg(int(face.kind))
        .arg(int(face.step))
        .arg(int(face.mode))
        .arg(face.paymentTip)
        .arg(face.spot ? face.spot->targetId : QStringLiteral("-"))
        .arg(face.rect ? QStringLiteral("yes") : QStringLiteral("no"))
        .arg(face.showBar)
        .toStdString();
}

// Formats a rectangle as position and size, so QRect(20, 16, 100, 40) reads "20,16 100×40". An
// empty optional reads "nowhere", which lets a message show a guide that points at nothing beside
// the real place of the control.
std::string text(const std::optional<QRect>& rect) {
    if (!rect) return "nowhere";
    return QStringLiteral("%1,%2 %3×%4")
        .arg(rect->x())
        .arg(rect->y())
        .arg(rect->width())
        .arg(rect->height())
        .toStdString();
}

// Drives the shell the way a user would, with manual time and real mouse and key events. The
// helpers use ASSERT macros, which return from the helper only: after a failed helper the test
// body still runs on, so the first failure in the output is the one to read.
class OnboardingTourShell : public ::testing::Test {
protected:
    OnboardingTourShell() { shell.accounts.add("admin", "clave-admin"); }

    // Moves manual time in 20 ms steps until `done` holds or `limit` is used up. Running out of
    // time is not reported here, so callers check the condition again afterwards.
    template <class Done>
    void waitFor(Done done, std::chrono::milliseconds limit) {
        test_support::advanceUntil(shell.timers, done, limit, 20ms);
        shell.settle();
    }
    // Manual time moves on in 20 ms steps, the event loop running between.
    void pass(std::chrono::milliseconds span) {
        // Time moves in whole steps, so a span that is not a multiple of 20 ms is rounded up:
        // pass(750ms) takes 38 steps and advances 760 ms.
        for (std::chrono::milliseconds spent{0}; spent < span; spent += 20ms) {
            QCoreApplication::processEvents();
            shell.timers.advance(20ms);
        }
        shell.settle();
    }

    // Looks the overlay up on each call and dereferences it at once, so it may be used only after
    // shell.start() has built a root that holds the overlay.
    TourLayerState& tour() { return shell.root->findChild<OnboardingTourOverlay*>()->state(); }
    const TourFace& face() { return tour().face(); }
    qint64 count(const char* table) {
        // A table name cannot be bound as an SQL parameter, so it is put into the text; the
        // callers pass literals.
        return DatabaseCount(database, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    }
    static qint64 DatabaseCount(AppDatabase& db, const QString& sql) {
        // std::get throws when the value is held as another type. COUNT(*) yields an integer even
        // for an empty table, so other queries need the same guarantee.
        return std::get<qint64>(db.connection().queryValue(sql).storage());
    }

    // Leaves the shell with the setup wizard present, where both fixture tests begin. The login
    // dialog has to be up before the credentials are entered, hence the 200 ms first; the wizard
    // then gets up to 3 s to appear.
    void logInAsAdmin() {
        shell.start("/inicio");
        pass(200ms);
        ASSERT_TRUE(LoginDialog::isShowing());
        ASSERT_TRUE(test_support::logIn(shell.root.get(), shell.timers, shell.auth(), "admin", "clave-admin"));
        waitFor([&] { return shell.find<QWidget>("setupWizardDialog") != nullptr; }, 3s);
    }

    // The instruction modal of `step` in its normal mode, then its main button.
    void pressPrimary(TourStep step) {
        // The condition does not look at the payment tip flag, so the same call serves both modals
        // of the sale step: first its instructions, later the tip. Normal mode is required because
        // a celebration or a skip confirmation of the same step is a modal too.
        waitFor(
            [&] {
                return face().kind == TourFace::Kind::modal && face().step == step &&
                       face().mode == TourModalMode::normal && shell.find<QPushButton>("tourPrimaryButton");
            },
            5s);
        ASSERT_EQ(face().kind, TourFace::Kind::modal) << describe(face()) << " at " << shell.path().toStdString();
        ASSERT_EQ(face().step, step);
        pass(400ms);  // the fade-in
        QTest::mouseClick(shell.find<QPushButton>("tourPrimaryButton"), Qt::LeftButton);
        shell.settle();
    }

    // Waits for the guide to point at `id`, then clicks the middle of the
    // highlighted control, through whatever the tour draws above it.
    void clickSpot(const char* id) {
        const QString target = QLatin1String(id);
        // Compares the rectangle in the face with where the control is right now. While a sheet
        // slides, the two differ until the guide catches up, and a click would land beside the
        // control.
        auto pointsThere = [&] {
            return face().spot && face().spot->targetId == target && face().rect &&
                   face().rect == TourTargets::rectOf(target);
        };
        waitFor(pointsThere, 10s);
        // A side sheet slides in; the guide follows the control.
        pass(750ms);
        // The control may have moved during the pass above, and the guide may need another tick to
        // follow it.
        waitFor(pointsThere, 1s);
        ASSERT_TRUE(face().spot) << id << ": " << describe(face()) << " at " << shell.path().toStdString()
                                 << " dialogs " << shell.root->popups().openCount();
        ASSERT_EQ(face().spot->targetId, target);
        ASSERT_TRUE(pointsThere()) << id << ": the guide points at " << text(face().rect) << ", the control is at "
                                   << text(TourTargets::rectOf(target));
        // The event goes to the native window, so Qt itself finds the widget under the point. Sent
        // straight to the control, the click would arrive even if the tour's layers blocked it.
        // The face's rectangle is in window coordinates, as this call needs.
        QTest::mouseClick(shell.root->window()->windowHandle(), Qt::LeftButton, {}, face().rect->center());
        shell.settle();
    }
    // Clicks the field the tour points at and types into it.
    void typeIntoSpot(const char* id, const QString& text) {
        clickSpot(id);
        // Taking the field from the focus, not by name, proves that the click reached a text field
        // and that typing will go there.
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(field) << id << ": the click focused no text field";
        // Typing replaces the selection, so a value already in the field does not mix with the new
        // text.
        field->selectAll();
        QTest::keyClicks(field, text);
        shell.settle();
    }
    void waitForCelebrationOf(TourStep step) {
        // Looks at the recorded list, not at the current face, since a celebration passes by
        // itself and may be over when the condition is next tested. The test has to fill
        // `celebrated` from faceChanged beforehand.
        waitFor([&] { return celebrated.contains(step); }, 10s);
        ASSERT_TRUE(celebrated.contains(step)) << int(step);
    }

    // Members are destroyed in reverse order: the shell, which uses the database, goes before it,
    // and the database goes before the directory that holds its file.
    QTemporaryDir dir;
    AppDatabase database{AppDatabaseConnection::atPath(dir.filePath(QStringLiteral("app_database.sqlite")))};
    ShellFixture shell{false, &database};
    QList<TourStep> celebrated;
};

TEST_F(OnboardingTourShell, FromTheWizardsFinishThroughTheFiveStepsToTheEnd) {
    logInAsAdmin();
    auto* pages = shell.find<QStackedWidget>("setupWizardPages");
    ASSERT_TRUE(pages);
    // Jumps to the wizard's last page without filling in the others; the finish button is clicked
    // from there.
    pages->setCurrentIndex(pages->count() - 1);
    shell.settle();
    // Connected before the wizard is finished, so no celebration can be missed. faceChanged may
    // fire several times during one celebration; comparing with the last entry records it once.
    QObject::connect(&tour(), &TourLayerState::faceChanged, [this] {
        const TourFace& now = face();
        if (now.kind == TourFace::Kind::modal && now.mode == TourModalMode::celebrating &&
            (celebrated.isEmpty() || celebrated.last() != now.step))
            celebrated << now.step;
    });
    QTest::mouseClick(shell.find<QPushButton>("setupFinish"), Qt::LeftButton);
    shell.settle();

    pressPrimary(TourStep::welcome);  // "¡Empecemos!"
    pressPrimary(TourStep::product);  // "Hagámoslo"
    EXPECT_EQ(shell.path(), "/productos");
    clickSpot("newProduct");
    typeIntoSpot("productName", QStringLiteral("Pan casero"));
    typeIntoSpot("productPrice", QStringLiteral("1500"));
    clickSpot("productSave");
    waitForCelebrationOf(TourStep::product);
    EXPECT_EQ(count("products"), 1);

    pressPrimary(TourStep::openCash);
    EXPECT_EQ(shell.path(), "/inicio");
    clickSpot("dashboardMain");  // "Abrir Caja Global"
    // The click on the dashboard opens a dialog, and its field is looked up again after the wait,
    // because a timed-out wait says nothing.
    waitFor([&] { return shell.find<QLineEdit>("openingAmountField") != nullptr; }, 3s);
    auto* amount = shell.find<QLineEdit>("openingAmountField");
    ASSERT_TRUE(amount);
    amount->setFocus();
    QTest::keyClicks(amount, QStringLiteral("25000"));
    clickSpot("openingConfirm");
    waitForCelebrationOf(TourStep::openCash);

    pressPrimary(TourStep::shifts);  // "Entendido"
    pressPrimary(TourStep::sale);
    EXPECT_EQ(shell.path(), "/ventas");
    typeIntoSpot("saleSearch", QStringLiteral("Pan casero"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pass(200ms);
    // The dialog is answered only if it opened. Return goes to the focused widget and accepts the
    // quantity offered.
    if (shell.root->findChild<QuantityDialog*>()) {  // one of it
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        pass(200ms);
    }
    pressPrimary(TourStep::sale);  // the payment tip's "Entendido"
    clickSpot("checkout");
    clickSpot("paymentConfirm");  // paying exact: the amount is left as it is
    waitForCelebrationOf(TourStep::sale);
    EXPECT_EQ(count("invoices"), 1);

    pressPrimary(TourStep::closure);
    EXPECT_EQ(shell.path(), "/caja");
    clickSpot("closeBox");
    clickSpot("closureStart");  // "Sí, continuar"
    // The amount expected in the register: 25000 at opening plus one sale of 1500 makes 26500.
    typeIntoSpot("closureReported", QStringLiteral("26500"));
    clickSpot("closureConfirm");
    clickSpot("closureFinalConfirm");
    waitForCelebrationOf(TourStep::closure);

    pressPrimary(TourStep::done);  // "¡A vender!"
    EXPECT_EQ(face().kind, TourFace::Kind::none);
    const GeneralSettingsModel* settings = shell.context.read(generalSettingsProvider).state().value();
    ASSERT_TRUE(settings);
    // Status 1 marks a finished tour, and 6 is the number of the last step, done.
    EXPECT_EQ(settings->onboardingTourStatus, 1);
    EXPECT_EQ(settings->onboardingTourStep, 6);
    // The comparison is exact in order and number. Welcome, shifts and done are absent because
    // their button alone moves the tour on, with no celebration.
    EXPECT_EQ(celebrated, (QList<TourStep>{TourStep::product, TourStep::openCash, TourStep::sale, TourStep::closure}));
}

TEST_F(OnboardingTourShell, TheExitButtonIsWhatTheMouseFindsAndAClickAsksToLeave) {
    logInAsAdmin();
    auto* pages = shell.find<QStackedWidget>("setupWizardPages");
    ASSERT_TRUE(pages);
    pages->setCurrentIndex(pages->count() - 1);
    shell.settle();
    QTest::mouseClick(shell.find<QPushButton>("setupFinish"), Qt::LeftButton);
    shell.settle();
    pressPrimary(TourStep::welcome);
    pressPrimary(TourStep::product);
    ASSERT_EQ(face().kind, TourFace::Kind::guided);
    QPoint centre;
    // The button has to stay reachable when the window shrinks, so it is looked up and measured
    // anew at both sizes.
    for (const QSize size : {QSize(1366, 768), QSize(1024, 700)}) {
        shell.root->resize(size);
        shell.settle();
        auto* exit = shell.find<QPushButton>("tourExitButton");
        ASSERT_TRUE(exit && exit->isVisible());
        centre = exit->mapTo(shell.root.get(), exit->rect().center());
        // childAt returns the topmost child at a point, so a layer lying over the button would be
        // found in its place. A child of the button is accepted as well.
        QWidget* found = shell.root->childAt(centre);
        EXPECT_TRUE(found == exit || exit->isAncestorOf(found))
            << size.width() << ": under " << (found ? found->objectName().toStdString() : "nothing");
    }
    // `centre` still holds the position from the last size, 1024 × 700, which is the size the
    // window has now.
    QTest::mouseClick(shell.root->windowHandle(), Qt::LeftButton, {}, centre);
    shell.settle();
    EXPECT_EQ(face().kind, TourFace::Kind::modal);
    // Leaving needs a second answer: the click only turns the tour to its skip confirmation.
    EXPECT_EQ(face().mode, TourModalMode::confirmSkip);
}

// The tour follows the acting user: a cashier never sees it, but the
// administrator session a cashier borrows does, at the stored step.
TEST(OnboardingTourActingUser, ATemporaryAdministratorSessionShowsTheTourACashierDoesNot) {
    QTemporaryDir dir;
    AppDatabase database{AppDatabaseConnection::atPath(dir.filePath(QStringLiteral("app_database.sqlite")))};
    ShellFixture shell{true, &database};
    shell.accounts.add("admin", "clave-admin");
    shell.accounts.add("maria", "cajera1");
    GeneralSettingsNotifier& general = shell.context.read(generalSettingsProvider);
    // The step is stored before anyone logs in, with status 0 so that the tour counts as not
    // ended. Starting at sale, not welcome, lets the test tell that the stored step is used.
    ASSERT_TRUE(general.updateOnboardingTour(int(TourStep::sale), 0).ok());
    test_support::drive(shell.auth().login(QStringLiteral("maria"), QStringLiteral("cajera1")), shell.timers);
    shell.start("/inicio");
    // The same state object is watched through the whole test, so the changes below come from the
    // change of acting user and not from a rebuilt overlay.
    TourLayerState& tour = shell.root->findChild<OnboardingTourOverlay*>()->state();
    EXPECT_EQ(tour.face().kind, TourFace::Kind::none);

    ASSERT_TRUE(test_support::drive(shell.auth().startAdminSession(), shell.timers));
    shell.settle();
    EXPECT_EQ(tour.face().kind, TourFace::Kind::modal);
    EXPECT_EQ(tour.face().step, TourStep::sale);

    shell.auth().endAdminSession();
    shell.settle();
    // Ending the borrowed session hides the tour again although step and status in the settings
    // still allow it.
    EXPECT_EQ(tour.face().kind, TourFace::Kind::none);
}

}  // namespace
