/*
 * Checks how login answers for a set of fake accounts, the least time an answer takes and the
 * bcrypt runs it costs. The fixture fills the accounts and builds the repository over them, manual
 * timers and a fixed random source. Its login() hands the repository's task and the timers to a
 * driver and returns the result, so a test reads like a plain call. The timing test starts the
 * task itself, because it has to look at it half way.
 */
#include "infrastructure/domain/repositories/auth/auth_repository.h"
#include "core/password_hasher.h"
#include "support/drive_task.h"
#include "support/fakes/fake_user_accounts.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class FixedRandom final : public Random {
public:
    explicit FixedRandom(std::uint32_t value) : _value(value) {}
    // The fixed value is cut to bound - 1 to stay in range: value 9 with bound 5 gives 4.
    std::uint32_t next(std::uint32_t bound) override { return std::min(_value, bound - 1); }
    std::uint32_t secureNext(std::uint32_t bound) override { return Random::system().secureNext(bound); }
    QByteArray secureBytes(int count) override { return Random::system().secureBytes(count); }

private:
    std::uint32_t _value;
};

struct Attempt {
    const char* username;
    const char* password;
    bool success;
    const char* error;  // null when it succeeds
};

class AuthRepositoryTest : public ::testing::Test {
protected:
    AuthRepositoryTest() {
        accounts.add("admin", "482913");
        accounts.add("maria", "cajera1");
        accounts.add("pedro", "vendedor", false);
    }
    AuthResult login(const QString& name, const QString& password) {
        return test_support::drive(repository.login(name, password), timers);
    }
    FakeUserAccounts accounts;
    ManualTimers timers;
    FixedRandom random{0};
    // Declared last because members are built in declaration order and this one takes the three
    // above.
    AuthRepository repository{accounts, timers, random};
};

}  // namespace

TEST_F(AuthRepositoryTest, AnswersEachAttemptAsTheAccountsAllow) {
    const char* invalid = AuthRepository::kInvalidCredentials;
    const char* inactive = AuthRepository::kInactiveUser;
    const Attempt cases[] = {
        {"admin", "482913", true, nullptr},     {"  ADMIN ", "482913", true, nullptr},  // trimmed, any letter case
        {"admin", "482913 ", false, invalid},                                         // the password is taken as typed
        {"maria", "cajera2", false, invalid},   {"nadie", "482913", false, invalid},  // unknown and wrong look the same
        {"pedro", "vendedor", false, inactive},                                       // inactive whatever the password
        {"pedro", "otra", false, inactive},
    };
    for (const auto& attempt : cases) {
        SCOPED_TRACE(std::string(attempt.username) + " / " + attempt.password);
        const AuthResult result = login(QString::fromUtf8(attempt.username), QString::fromUtf8(attempt.password));
        EXPECT_EQ(result.success, attempt.success);
        if (attempt.success) {
            ASSERT_TRUE(result.user);
            // Typing "  ADMIN " must give back the stored spelling, not the typed one.
            EXPECT_EQ(result.user->username, "admin");
            EXPECT_FALSE(result.error);
        } else {
            EXPECT_EQ(result.error.value_or(""), QString::fromUtf8(attempt.error));
            EXPECT_FALSE(result.user);
        }
    }
}

TEST_F(AuthRepositoryTest, NeverAnswersBeforeTwoHundredMilliseconds) {
    bool done = false;
    // The captures live in the closure, not in the coroutine frame, so the lambda stays in a named
    // variable while its task is suspended.
    auto attempt = [&]() -> QCoro::Task<void> {
        co_await repository.login("nadie", "x");
        done = true;
    };
    auto running = attempt();
    // One millisecond short of the limit; events are then processed so that an answer already
    // queued would show.
    timers.advance(199ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(done);
    test_support::advanceUntil(timers, [&] { return done; });
    EXPECT_TRUE(done);
}

TEST_F(AuthRepositoryTest, AStoredValueThatIsNoBcryptHashFailsInsteadOfMatching) {
    // The same text is typed as the password, so a plain comparison would let it in.
    accounts.addWithStoredValue("viejo", "clave123");  // a password kept in clear
    EXPECT_THROW(login("viejo", "clave123"), PasswordHashError);
}

TEST_F(AuthRepositoryTest, AnUnknownNameCostsOneBcryptLikeAWrongPassword) {
    login("nadie", "x");  // the run's one decoy hash is made by now
    const Attempt cases[] = {
        {"nadie", "x", false, nullptr},   {"otro", "482913", false, nullptr}, {"maria", "cajera2", false, nullptr},
        {"admin", "mal", false, nullptr}, {"admin", "482913", true, nullptr},
    };
    for (const auto& attempt : cases) {
        SCOPED_TRACE(std::string(attempt.username) + " / " + attempt.password);
        // The counter belongs to the class and carries over from earlier logins, so the check uses
        // its growth over one login.
        const quint64 before = PasswordHasher::bcryptRuns();
        EXPECT_EQ(login(QString::fromUtf8(attempt.username), QString::fromUtf8(attempt.password)).success,
                  attempt.success);
        EXPECT_EQ(PasswordHasher::bcryptRuns() - before, 1u);
    }
}
