/*
 * Checks who is logged in, what they may do and how temporary sessions end. The AuthState tests
 * work on hand-built states; the SessionTest ones run an AuthNotifier over fake accounts and a
 * manual clock. Logins and administrator sessions are coroutines that the fixture drives to
 * completion, while a session's expiry happens when a test advances the timers. Each result is
 * then read from the notifier's published state and, for temporary sessions, also from the log
 * file.
 */
#include "presentation/providers/auth/auth_notifier.h"
#include "core/clock.h"
#include "infrastructure/domain/repositories/auth/auth_repository.h"
#include "infrastructure/services/local_log_service.h"
#include "support/drive_task.h"
#include "support/fakes/fake_user_accounts.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>
#include <QFile>

using namespace std::chrono_literals;

namespace {

UserModel named(const QString& name) {
    UserModel user;
    user.username = name;
    return user;
}

class SessionTest : public ::testing::Test {
protected:
    // The accounts come before the notifier, which loads its user list at creation. Their order
    // counts too: maria is the first active one, and a support session picks her while admin is
    // inactive.
    SessionTest() {
        LocalLogService::init(clock);
        accounts.add("admin", "482913", false);  // borrowed sessions run as it even when inactive
        accounts.add("maria", "cajera1", true, {"caja.abrir", "ventas.crear"});
        accounts.add("luis", "bodega1", true);
        notifier = std::make_unique<AuthNotifier>(repository, accounts, timers, clock);
    }
    ~SessionTest() override { LocalLogService::init(); }  // the log must not keep this clock
    // Returns once the login has finished, advancing manual time as needed. An exception from the
    // login comes out here, which the failed-lookup test relies on.
    void login(const QString& name, const QString& password) {
        test_support::drive(notifier->login(name, password), timers);
    }
    bool startAdmin() { return test_support::drive(notifier->startAdminSession(), timers); }
    const AuthState& state() const { return notifier->state(); }
    // An unreadable log gives an empty text, so a check for a message fails instead of the helper
    // itself.
    static QString log() {
        QFile file(LocalLogService::filePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The member order matters: the timers take the clock's address, the repository borrows
    // accounts and timers, and the notifier comes last so that it is destroyed before everything
    // it was given.
    ManualClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    ManualTimers timers{&clock};
    FakeUserAccounts accounts;
    AuthRepository repository{accounts, timers, Random::system()};
    std::unique_ptr<AuthNotifier> notifier;
};

}  // namespace

// Without a user nothing passes, not even in a support session. With one, a support session or the
// name admin in any case passes each key tried here; otherwise the exact key must be in the list.
TEST(AuthStateCan, FollowsTheSessionRules) {
    struct Case {
        const char* what;
        std::optional<QString> user;
        QStringList keys;
        bool support;
        const char* key;
        bool expected;
    };
    const Case cases[] = {
        {"nobody logged in", std::nullopt, {"caja.abrir"}, false, "caja.abrir", false},
        {"nobody, even in a support session", std::nullopt, {}, true, "caja.abrir", false},
        {"a held key", QStringLiteral("maria"), {"caja.abrir"}, false, "caja.abrir", true},
        {"a key not held", QStringLiteral("maria"), {"caja.abrir"}, false, "caja.cerrar", false},
        {"keys compare case-sensitively", QStringLiteral("maria"), {"caja.abrir"}, false, "Caja.Abrir", false},
        {"the administrator in any case", QStringLiteral("AdMiN"), {}, false, "reportes.ver", true},
        {"a name only close to admin", QStringLiteral("admin2"), {}, false, "reportes.ver", false},
        {"support sessions pass every key", QStringLiteral("maria"), {}, true, "no.sembrada", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AuthState s;
        if (c.user) s.user = named(*c.user);
        s.permissions = c.keys;
        // Having an end time is what marks a support session here, even one that is already the
        // present moment.
        if (c.support) s.supportSessionUntil = QDateTime::currentDateTime();
        EXPECT_EQ(s.can(QString::fromUtf8(c.key)), c.expected);
    }
}

// A copy keeps the user list but loses the error unless a new one is passed, so an old message
// does not linger in the next state.
TEST(AuthStateCopyWith, DropsTheErrorUnlessGiven) {
    AuthState s;
    s.error = QStringLiteral("Usuario o contraseña inválidos.");
    s.allUsers = {named("maria")};
    const AuthState copy = s.copyWith(true);
    EXPECT_TRUE(copy.isLoading);
    EXPECT_FALSE(copy.error);
    EXPECT_EQ(copy.allUsers.size(), 1);
    EXPECT_EQ(s.copyWith(std::nullopt, QStringLiteral("x")).error, QStringLiteral("x"));
}

TEST_F(SessionTest, LoginPublishesTheUserWithTheirKeysOrTheError) {
    EXPECT_EQ(state().allUsers.size(), 3);  // loaded at creation
    login("maria", "malaclave");
    EXPECT_FALSE(state().user);
    EXPECT_FALSE(state().isLoading);
    EXPECT_EQ(state().error, QString::fromUtf8(AuthRepository::kInvalidCredentials));

    // The space and capitals are accepted, and the published name is the stored "maria", not the
    // typed text.
    login(" MARIA", "cajera1");
    ASSERT_TRUE(state().user);
    EXPECT_EQ(state().user->username, "maria");
    EXPECT_EQ(state().permissions, (QStringList{"caja.abrir", "ventas.crear"}));
    EXPECT_FALSE(state().error);
    EXPECT_EQ(state().allUsers.size(), 3);
    EXPECT_TRUE(state().can("caja.abrir"));
    EXPECT_FALSE(state().can("caja.cerrar"));

    notifier->logout();
    EXPECT_FALSE(state().user);
    EXPECT_TRUE(state().permissions.isEmpty());
    EXPECT_FALSE(state().can("caja.abrir"));
    EXPECT_EQ(state().allUsers.size(), 3);  // reloaded
}

// A failure to read the keys is not a failed login: the user gets in with an empty list, and can()
// then refuses.
TEST_F(SessionTest, UnreadableKeysLogTheUserInWithoutAny) {
    accounts.failPermissions = true;
    login("maria", "cajera1");
    ASSERT_TRUE(state().user);
    EXPECT_TRUE(state().permissions.isEmpty());
    EXPECT_FALSE(state().can("caja.abrir"));
}

TEST_F(SessionTest, AFailedCheckLeavesTheSessionUsableAndASecondPressLogsInOnce) {
    accounts.failLookups = true;
    EXPECT_THROW(login("maria", "cajera1"), std::runtime_error);
    EXPECT_FALSE(state().isLoading);  // the dialog can try again

    accounts.failLookups = false;
    int logins = 0;
    // Only a finished login is counted; the change that announces loading has isLoading set and is
    // skipped.
    QObject::connect(notifier.get(), &NotifierBase::changed, [&] {
        if (state().user && !state().isLoading) ++logins;
    });
    bool first = false, second = false;
    auto press = [&](bool& done) -> QCoro::Task<void> {
        co_await notifier->login("maria", "cajera1");
        done = true;
    };
    // QCoro tasks start at once, so the first login is already waiting when the second begins. The
    // press closure has to outlive both, because a coroutine lambda's captures stay in the
    // closure.
    auto a = press(first);
    auto b = press(second);  // while the first check runs
    test_support::advanceUntil(timers, [&] { return first && second; });
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(state().user);
}

// At 179 s the session still stands and one second later it is over. The second start returns true
// but leaves the end at 180 s from the first. The admin holds no keys of its own and passes can()
// by name.
TEST_F(SessionTest, AdministratorSessionLastsOneHundredEightySecondsThenReturnsToTheOpener) {
    login("maria", "cajera1");
    ASSERT_TRUE(startAdmin());
    const QDateTime opened = clock.now();
    ASSERT_TRUE(state().user);
    EXPECT_EQ(state().user->username, "admin");
    EXPECT_TRUE(state().permissions.isEmpty());
    EXPECT_EQ(state().adminSessionUntil, opened.addSecs(180));
    EXPECT_EQ(state().adminSessionFrom->username, "maria");
    EXPECT_TRUE(state().can("reportes.ver"));

    EXPECT_TRUE(startAdmin());  // already running: not extended
    EXPECT_EQ(state().adminSessionUntil, opened.addSecs(180));

    // Added during the session, so the count of 3 at the end shows that returning to maria did not
    // reload the list.
    accounts.add("nueva", "123456");
    timers.advance(179s);
    EXPECT_TRUE(state().adminSessionUntil);
    timers.advance(1s);
    EXPECT_FALSE(state().adminSessionUntil);
    ASSERT_TRUE(state().user);
    EXPECT_EQ(state().user->username, "maria");
    EXPECT_EQ(state().permissions, (QStringList{"caja.abrir", "ventas.crear"}));
    EXPECT_EQ(state().allUsers.size(), 3);  // the list current at the end, not reloaded
    const QString text = log();
    // indexOf gives -1 for a missing text, so the first check is needed: once expired is found,
    // ended being greater proves that it is there too, and later.
    const auto expired = text.indexOf(QString::fromUtf8("🛡️ [Admin temporal] Sesión vencida, vuelve a maria."));
    const auto ended = text.indexOf(QString::fromUtf8("🛡️ [Admin temporal] Sesión terminada, vuelve a maria."));
    EXPECT_GE(expired, 0);
    EXPECT_GT(ended, expired);
    EXPECT_TRUE(text.contains(QString::fromUtf8("Sesión de admin abierta desde maria (3 min).")));
}

TEST_F(SessionTest, AdministratorSessionIsRefusedWhereItMakesNoSense) {
    EXPECT_FALSE(startAdmin());  // nobody logged in
    login("admin", "482913");
    EXPECT_FALSE(state().user);  // inactive accounts cannot log in themselves
    // The support session runs as maria. Its 90 s are logged as 1 min, whole minutes only, and its
    // timer is the single one pending, so the refused administrator sessions left none behind.
    ASSERT_TRUE(notifier->startSupportSession(90s));
    EXPECT_FALSE(startAdmin());  // during a support session
    EXPECT_EQ(timers.pending(), 1);
    EXPECT_TRUE(log().contains(QString::fromUtf8("Sesión de soporte iniciada (1 min) como maria.")));
}

TEST_F(SessionTest, EndingTheSessionEarlyOrLoggingOutCancelsItsTimer) {
    login("luis", "bodega1");
    notifier->endAdminSession();  // nothing running: nothing changes
    EXPECT_EQ(state().user->username, "luis");
    ASSERT_TRUE(startAdmin());
    notifier->endAdminSession();
    EXPECT_EQ(state().user->username, "luis");
    EXPECT_FALSE(state().adminSessionUntil);
    EXPECT_EQ(timers.pending(), 0);

    ASSERT_TRUE(startAdmin());
    notifier->logout();
    EXPECT_FALSE(state().user);
    EXPECT_EQ(timers.pending(), 0);
    // 200 s is past the 180 s of the session, so a timer that survived the logout would have fired
    // by now and restored luis.
    timers.advance(200s);
    EXPECT_FALSE(state().user);  // the old timer does not bring anyone back
}

// Unlike an administrator session, this one does not return to its opener: luis is replaced by
// maria, and at the end nobody is logged in.
TEST_F(SessionTest, SupportSessionEndsLoggedOutWhenItsTimeIsUp) {
    login("luis", "bodega1");
    ASSERT_TRUE(notifier->startSupportSession(10min));
    EXPECT_EQ(state().user->username, "maria");  // the first active account when admin is inactive
    EXPECT_TRUE(state().can("cualquier.cosa"));
    timers.advance(10min);
    EXPECT_FALSE(state().user);
    EXPECT_FALSE(state().supportSessionUntil);
    EXPECT_TRUE(log().contains(QString::fromUtf8("🔑 [Soporte] Sesión de soporte finalizada.")));
}
