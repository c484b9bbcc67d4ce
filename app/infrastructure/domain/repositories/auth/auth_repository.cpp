#include "infrastructure/domain/repositories/auth/auth_repository.h"

#include "core/app_error.h"
#include "core/delay.h"
#include "core/password_hasher.h"
#include "core/random.h"
#include "infrastructure/domain/repositories/auth/user_account_reader.h"

#include <qcoro/qcorofuture.h>
#include <QtConcurrent>

using namespace std::chrono_literals;

namespace {

// Hashed for names that match no account; its value means nothing.
constexpr const char* kDecoy = "pelmaro-señuel";

// One decoy hash per run, made off the UI thread as soon as a repository
// exists, so that an unknown name costs one bcrypt, like a known one.
const QFuture<QString>& decoyHash() {
    static const QFuture<QString> hash = QtConcurrent::run([]() -> QString {
        try {
            return PasswordHasher::hash(QString::fromUtf8(kDecoy));
        } catch (const std::exception&) {
            return {};
        }
    });
    return hash;
}

struct Comparison {
    bool equal = false;
    std::optional<QString> failure;
};

// bcrypt takes tens of milliseconds; it runs off the UI thread so the window
// keeps drawing the spinner.
QFuture<Comparison> compareOffThread(const QString& password, const std::optional<QString>& storedHash) {
    return QtConcurrent::run([password, storedHash]() -> Comparison {
        try {
            const QString hash = storedHash ? *storedHash : decoyHash().result();
            return {PasswordHasher::verify(password, hash), std::nullopt};
        } catch (const std::exception& error) {
            return {false, exceptionMessage(error)};
        }
    });
}

}  // namespace

AuthResult AuthResult::invalidCredentials() {
    return {false, QString::fromUtf8(AuthRepository::kInvalidCredentials), std::nullopt};
}
AuthResult AuthResult::inactiveUser() {
    return {false, QString::fromUtf8(AuthRepository::kInactiveUser), std::nullopt};
}

AuthRepository::AuthRepository(UserAccountReader& users, Timers& timers, Random& random)
    : _users(users), _timers(timers), _random(random) {
    decoyHash();
}

QCoro::Task<AuthResult> AuthRepository::login(QString username, QString password) {
    co_await delay(_timers, 200ms + std::chrono::milliseconds(_random.next(400)));
    const QString normalized = normalizedUsername(username);
    const std::optional<UserModel> user = _users.findByUsernameInsensitive(normalized);
    if (!user) {
        const Comparison ignored = co_await compareOffThread(password, std::nullopt);
        Q_UNUSED(ignored);  // the decoy only spends the same time
        co_return AuthResult::invalidCredentials();
    }
    if (!user->isActive) co_return AuthResult::inactiveUser();
    const Comparison comparison = co_await compareOffThread(password, user->passwordHash);
    if (comparison.failure) throw PasswordHashError(comparison.failure->toStdString());
    if (!comparison.equal) co_return AuthResult::invalidCredentials();
    co_return AuthResult{true, std::nullopt, user};
}

QList<UserModel> AuthRepository::getAllUsers() { return _users.getAllUsersAsModel(); }
