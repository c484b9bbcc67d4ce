/*
 * Checks the dialog that asks whether a new phone may connect. The layer watches the pending
 * documents of the current business in the cloud and offers them one at a time in the dialog host,
 * except while the sales screen is open. A test writes requests, calls start() and lets time run
 * by hand; press() answers, and state() tells what reached the cloud. Other tests change the
 * route, the business or the user along the way. Approvals are also remembered in the preferences,
 * which decide whether a returning phone is asked about again.
 */
#include "presentation/overlays/mobile_device_request_layer.h"

#include "core/log_sink.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/domain/repositories/users/users_repository_providers.h"
#include "infrastructure/services/mobile/mobile_approved_devices.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "support/cloud/cloud_test_support.h"
#include "support/database_fixture.h"
#include "support/drive_task.h"
#include "support/screen_driver.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using platform::CloudMap;
using platform::CloudValue;

namespace {

// The members are public because the cases of one test reach them through a reference to this
// class, which protected access would not allow from the derived test class.
class MobileDeviceRequestLayerTest : public DatabaseFixture {
public:
    void SetUp() override {
        // Removes the database together with SQLite's two side files, so each test begins with an
        // empty one.
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(path() + suffix);
        database = open();
        context.override(appDatabaseProvider, [this](AppContext&) { return AppContext::borrowed(*database); });
        preferences = std::make_unique<SafeSharedPreferences>(
            SafeSharedPreferences::Setup{[this] { return folder.path(); }, PreferenceFiles::system(), Clock::system(),
                                         [](const QString&, const QString&) {}});
        window.resize(800, 600);
        host = new DialogHost(nullptr, &window);
        window.show();
        // Comes before the first login, because loginAs() uses this one password whatever the
        // name.
        context.read(userRepositoryProvider).updateAdminPassword(QStringLiteral("246810"));
        loginAs(QStringLiteral("admin"));
    }
    // Logs out first, so that a failed login cannot go unnoticed behind the user who was there
    // before. The login only moves on while drive() runs the timers.
    void loginAs(const QString& name) {
        AuthNotifier& auth = context.read(authProvider);
        auth.logout();
        test_support::drive(auth.login(name, QStringLiteral("246810")), timers);
        ASSERT_TRUE(auth.state().user) << name.toStdString();
    }
    // The layer goes first, while the host, settings, clock and preferences it was given still
    // exist.
    void TearDown() override { layer.reset(); }

    // The business id has to be stored before the layer is built. Requests may be written before
    // or after this call, since the layer keeps watching.
    void start(const QString& businessId = QStringLiteral("neg1")) {
        settings().updateCloudBusinessId(businessId);
        // The route is read through a callback. A test changes the member and then calls
        // routeChanged(), so that the layer looks at it again at once.
        MobileDeviceRequestLayer::Setup setup{host, [this] { return route; }, &clock, preferences.get(),
                                              securityDeps(context)};
        layer = std::make_unique<MobileDeviceRequestLayer>(settings(), std::move(setup), &window);
        settle();
    }
    GeneralSettingsNotifier& settings() { return context.read(generalSettingsProvider); }
    void pending(const QString& id, CloudMap extra = {}, const QString& business = QStringLiteral("neg1")) {
        // Set last, so the document is pending whatever the extra fields hold.
        extra[QStringLiteral("estado")] = CloudValue("pendiente");
        cloud.store->put(doc(id, business), std::move(extra));
    }
    static QString doc(const QString& id, const QString& business = QStringLiteral("neg1")) {
        return QStringLiteral("negocios/") + business + QStringLiteral("/dispositivos/") + id;
    }
    // Empty when the document or its state is missing, so a test can tell an unanswered request
    // ("pendiente") from one that is gone.
    QString state(const QString& id) {
        const auto data = cloud.store->read(doc(id));
        if (!data || !data->count(QStringLiteral("estado"))) return QString();
        const QString* text = data->at(QStringLiteral("estado")).as<QString>();
        return text ? *text : QString();
    }
    // Lets manual time run on (polls, retries) and the frames pass.
    void settle(std::chrono::milliseconds span = std::chrono::milliseconds(5'100)) {
        test_support::advance(timers, span, std::chrono::milliseconds(100));
    }
    // The id of the phone being asked about. It is empty with no dialog, with one that is already
    // finishing, and with one whose content has no "deviceId".
    QString shownDevice() {
        DialogLayer* top = host->top();
        return top && !top->isFinished() ? top->content()->property("deviceId").toString() : QString();
    }
    // Handles only the events that are already due. Time stands still here, so callers settle
    // afterwards for the answer to reach the cloud.
    void press(const QString& label) {
        DialogLayer* top = host->top();
        ASSERT_NE(top, nullptr);
        auto* button = test_support::withText<QPushButton>(top->content(), label);
        ASSERT_TRUE(button) << "no button " << label.toStdString();
        button->click();
        QCoreApplication::processEvents();
    }

    // Destroyed from the last to the first: the layer before the window, and the cloud before the
    // timers and clock it uses.
    ManualClock clock{QDateTime(QDate(2026, 10, 3), QTime(10, 0), Qt::UTC)};
    ManualTimers timers{&clock};
    test_support::MemoryCloud cloud{clock, timers};
    std::unique_ptr<AppDatabase> database;
    AppContext context;
    QTemporaryDir folder;
    std::unique_ptr<SafeSharedPreferences> preferences;
    QWidget window;
    DialogHost* host = nullptr;
    QString route = QStringLiteral("/home");
    std::unique_ptr<MobileDeviceRequestLayer> layer;
};

}  // namespace

// Blanks are ignored for the count but kept in the result: "  ab  " is six characters long and
// still refused, while " abc " comes back with its blanks.
TEST(MobileDeviceRequestLayerIds, TakesIdsOfThreeCharactersOnceTrimmed) {
    const std::vector<std::pair<std::optional<QString>, std::optional<QString>>> cases{
        {std::nullopt, std::nullopt},
        {QStringLiteral("ab"), std::nullopt},
        {QStringLiteral("  ab  "), std::nullopt},
        {QStringLiteral("abc"), QStringLiteral("abc")},
        {QStringLiteral(" abc "), QStringLiteral(" abc ")}};
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(MobileDeviceRequestLayer::businessIdOf(given), expected) << given.value_or("-").toStdString();
}

TEST_F(MobileDeviceRequestLayerTest, WaitsWhileTheSalesScreenIsOpen) {
    // The part after "?" must not keep the route from being taken as the sales screen.
    route = QStringLiteral("/ventas?caja=1");
    pending(QStringLiteral("d1"), {{QStringLiteral("nombre"), "<b>Moto</b>"}});
    start();
    // The request was there for the whole settle, so it was held back and not simply late.
    EXPECT_EQ(host->count(), 0);
    route = QStringLiteral("/home");
    layer->routeChanged();
    settle(std::chrono::milliseconds(200));
    ASSERT_EQ(shownDevice(), QStringLiteral("d1"));
    auto* name = host->top()->findChild<QLabel*>(QStringLiteral("deviceRequestName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("<b>Moto</b>"));
    // The phone chooses its name, so "<b>" has to show as typed.
    EXPECT_EQ(name->textFormat(), Qt::PlainText);
    // Only the buttons end it.
    EXPECT_FALSE(host->top()->options().escapeDismissible);
    EXPECT_FALSE(host->top()->options().barrierDismissible);
}

TEST_F(MobileDeviceRequestLayerTest, OffersTwoRequestsOneAfterTheOther) {
    pending(QStringLiteral("d1"));
    pending(QStringLiteral("d2"));
    start();
    ASSERT_EQ(shownDevice(), QStringLiteral("d1"));
    press(QStringLiteral("Permitir"));
    settle(std::chrono::milliseconds(100));  // before the next poll
    // The second request was already known and follows as soon as the first is answered.
    EXPECT_EQ(shownDevice(), QStringLiteral("d2"));
    EXPECT_EQ(state(QStringLiteral("d1")), QStringLiteral("aprobado"));
    EXPECT_TRUE(MobileApprovedDevices(*preferences).contains(QStringLiteral("neg1"), QStringLiteral("d1")));
    press(QStringLiteral("Rechazar"));
    settle();
    EXPECT_EQ(state(QStringLiteral("d2")), QStringLiteral("rechazado"));
    EXPECT_EQ(host->count(), 0);
}

// A phone that comes back says so with "previo". It is let in without a question only if this
// desktop remembers having allowed it for the same business.
TEST_F(MobileDeviceRequestLayerTest, PreviousApprovalCountsOnlyWhenThisDesktopGaveIt) {
    struct Case {
        const char* name;
        std::function<void(MobileDeviceRequestLayerTest&)> before;
        bool asks;
    };
    const std::vector<Case> cases{
        {"never allowed here", [](MobileDeviceRequestLayerTest&) {}, true},
        {"allowed here",
         [](MobileDeviceRequestLayerTest& t) {
             MobileApprovedDevices(*t.preferences).remember(QStringLiteral("neg1"), QStringLiteral("d1"));
         },
         false},
        {"allowed here, then access withdrawn",
         [](MobileDeviceRequestLayerTest& t) {
             MobileApprovedDevices(*t.preferences).remember(QStringLiteral("neg1"), QStringLiteral("d1"));
             // The phone is first put down as allowed in the cloud, so that the withdrawal below
             // has something to change.
             t.cloud.store->put(doc(QStringLiteral("d1")), {{QStringLiteral("estado"), "aprobado"}});
             // Withdrawing goes through the real answer() and not through the stored list, so the
             // case also checks that it forgets the phone. True means that the answer was written.
             EXPECT_TRUE(
                 test_support::drive(MobileApprovedDevices::answer(*t.preferences, QStringLiteral("neg1"),
                                                                   QStringLiteral("d1"), QStringLiteral("revocado")),
                                     t.timers));
         },
         true},
        {"allowed for another business",
         [](MobileDeviceRequestLayerTest& t) {
             // Same phone, other business: what is remembered holds for the pair and not for the
             // phone alone.
             MobileApprovedDevices(*t.preferences).remember(QStringLiteral("neg2"), QStringLiteral("d1"));
         },
         true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The layer of the previous case goes first, so it cannot answer the request written for
        // this one.
        layer.reset();
        // Without this, the approval of the second case would still count in the later ones.
        preferences->open().value()->remove(MobileApprovedDevices::kKey);
        c.before(*this);
        pending(QStringLiteral("d1"), {{QStringLiteral("previo"), true}});
        start();
        EXPECT_EQ(shownDevice().isEmpty(), !c.asks);
        // When nobody is asked, the layer itself writes the approval, so the document must not
        // stay pending.
        EXPECT_EQ(state(QStringLiteral("d1")), c.asks ? QStringLiteral("pendiente") : QStringLiteral("aprobado"));
        // A question left open would still be on top in the next case.
        if (host->top()) host->closeAll();
        settle(std::chrono::milliseconds(100));
    }
}

TEST_F(MobileDeviceRequestLayerTest, AWithdrawnRequestClosesItsDialogWithoutWriting) {
    pending(QStringLiteral("d1"));
    start();
    ASSERT_EQ(shownDevice(), QStringLiteral("d1"));
    cloud.store->remove(doc(QStringLiteral("d1")));
    settle();
    EXPECT_EQ(shownDevice(), QString());
    // An answer written on closing would have brought the document back.
    EXPECT_FALSE(cloud.store->read(doc(QStringLiteral("d1"))));
}

TEST_F(MobileDeviceRequestLayerTest, AFailedAnswerIsOfferedAgainAndAnswersAreRememberedFor45Seconds) {
    pending(QStringLiteral("d1"));
    start();
    // Refused only once the dialog is open, so that the question is asked as usual and just the
    // answer fails.
    cloud.store->refuseWritesTo(doc(QStringLiteral("d1")));
    press(QStringLiteral("Permitir"));
    settle(std::chrono::milliseconds(11'000));
    EXPECT_EQ(shownDevice(), QString());  // still trying
    // 13 s in all: the layer has given up by now and asks again, with the request still pending in
    // the cloud.
    settle(std::chrono::milliseconds(2'000));
    ASSERT_EQ(shownDevice(), QStringLiteral("d1"));
    EXPECT_EQ(state(QStringLiteral("d1")), QStringLiteral("pendiente"));
}

TEST_F(MobileDeviceRequestLayerTest, AnAnswerIsNotOfferedAgainWithin45Seconds) {
    pending(QStringLiteral("d1"));
    start();
    press(QStringLiteral("Rechazar"));
    pending(QStringLiteral("d1"));  // the store has not reported the answer yet
    layer->routeChanged();
    // 40 s is still within the 45. The request is pending all that time, so only the remembered
    // answer holds it back.
    settle(std::chrono::milliseconds(40'000));
    EXPECT_EQ(shownDevice(), QString());
    // Now 46 s after the answer, just past the limit; the same request counts as a new question.
    settle(std::chrono::milliseconds(6'000));
    layer->routeChanged();
    settle(std::chrono::milliseconds(100));
    EXPECT_EQ(shownDevice(), QStringLiteral("d1"));
}

TEST_F(MobileDeviceRequestLayerTest, ANewBusinessClosesTheDialogAndIsWatched) {
    pending(QStringLiteral("d1"));
    // Waiting from the start, but it belongs to another business, so it must not show while neg1
    // is watched.
    pending(QStringLiteral("x9"), {}, QStringLiteral("neg2"));
    start();
    ASSERT_EQ(shownDevice(), QStringLiteral("d1"));
    settings().updateCloudBusinessId(QStringLiteral("neg2"));
    settle();
    EXPECT_EQ(layer->businessId(), QStringLiteral("neg2"));
    EXPECT_EQ(shownDevice(), QStringLiteral("x9"));
    // The dialog was closed by the change and not by an answer, so nothing was written for d1.
    EXPECT_EQ(state(QStringLiteral("d1")), QStringLiteral("pendiente"));
    settings().updateCloudBusinessId(QStringLiteral("n2"));  // too short: nothing watched
    settle();
    EXPECT_EQ(layer->businessId(), std::nullopt);
    EXPECT_EQ(shownDevice(), QString());
}

TEST_F(MobileDeviceRequestLayerTest, ABareDocumentReadsAsAPhoneOfNoPlatform) {
    // The document holds nothing but its state, so the name shown is the layer's own word for a
    // phone.
    pending(QStringLiteral("d1"));
    start();
    auto* name = host->top()->findChild<QLabel*>(QStringLiteral("deviceRequestName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Celular"));
}

// A seller may refuse a phone but not let one in: "Permitir" asks for the
// administrator's password; cancelled, the question comes back and nothing
// is written; with it, the phone is let in and who let it in is logged.
TEST_F(MobileDeviceRequestLayerTest, ASellerNeedsTheAdministratorToLetAPhoneIn) {
    QStringList logged;
    // The log target is shared by the whole program. This one writes into a local list, so the
    // previous one is put back at the end of the test.
    const LogTarget previous = LogSink::setTarget([&logged](const LogEntry& entry) { logged << entry.message; });
    UserModel seller;
    seller.username = QStringLiteral("ana");
    // Takes the password as text; loginAs() then signs in with the same one.
    seller.passwordHash = QStringLiteral("246810");
    context.read(userRepositoryProvider).createUser(seller);
    loginAs(QStringLiteral("ana"));
    pending(QStringLiteral("d1"), {{QStringLiteral("nombre"), "Moto"}});
    pending(QStringLiteral("d2"));
    start();
    ASSERT_EQ(shownDevice(), QStringLiteral("d1"));
    press(QStringLiteral("Permitir"));
    settle(std::chrono::milliseconds(100));
    // Looks at the top dialog on each call, because the question and the password prompt take
    // turns there. Null means that no password is being asked for.
    const auto field = [this] {
        return host->top() ? host->top()->findChild<QLineEdit*>("adminUnlockPassword") : nullptr;
    };
    ASSERT_NE(field(), nullptr);
    host->top()->findChild<QPushButton*>("adminUnlockCancel")->click();
    settle(std::chrono::milliseconds(100));
    // Cancelling is not a refusal: the document keeps its state.
    EXPECT_EQ(state(QStringLiteral("d1")), QStringLiteral("pendiente"));
    ASSERT_EQ(shownDevice(), QStringLiteral("d1"));  // asked again

    press(QStringLiteral("Permitir"));
    settle(std::chrono::milliseconds(100));
    ASSERT_NE(field(), nullptr);
    field()->setText(QStringLiteral("246810"));
    host->top()->findChild<QPushButton*>("adminUnlockConfirm")->click();
    // Waits for the next question and not for a fixed span, so it does not matter how long the
    // password check takes.
    test_support::advanceUntil(timers, [&] { return shownDevice() == QStringLiteral("d2"); });
    EXPECT_EQ(state(QStringLiteral("d1")), QStringLiteral("aprobado"));
    // The entry names the seller who was signed in and says that the administrator's password was
    // used.
    EXPECT_TRUE(logged.contains(
        QStringLiteral("📱 [Celulares] ana (con clave de admin) permitió la conexión del celular «Moto» (d1).")))
        << logged.join('\n').toStdString();

    press(QStringLiteral("Rechazar"));  // open to everyone
    settle();
    EXPECT_EQ(state(QStringLiteral("d2")), QStringLiteral("rechazado"));
    EXPECT_EQ(host->count(), 0);
    LogSink::setTarget(previous);
}
