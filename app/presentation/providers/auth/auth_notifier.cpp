/*
 * Moves the session between signed out, normal, temporary administrator and support by publishing
 * whole AuthState values. The two borrowed sessions each pair a deadline in the state with a timer
 * that ends them: the temporary one returns to the saved earlier state, the support one logs out.
 * Account lists come from the repository, and a failed read is logged rather than thrown.
 */
#include "presentation/providers/auth/auth_notifier.h"

#include "core/app_error.h"
#include "core/clock.h"
#include "core/log_sink.h"
#include "infrastructure/domain/repositories/auth/auth_repository.h"
#include "infrastructure/domain/repositories/auth/effective_permission_reader.h"

#include <QDebug>

namespace {
QString tr8(const char* text) { return QString::fromUtf8(text); }
}  // namespace

AuthNotifier::AuthNotifier(AuthRepository& repository, EffectivePermissionReader& permissions, Timers& timers,
                           const Clock& clock)
    : _repository(repository), _permissions(permissions), _timers(timers), _clock(clock) {
    loadUsers();
}

QCoro::Task<void> AuthNotifier::login(QString username, QString password) {
    if (state().isLoading) co_return;
    clearAdminSession();
    // Published before the first co_await, so a second call made during the check finds isLoading
    // set and returns.
    publish(state().copyWith(true));
    AuthResult result;
    try {
        result = co_await _repository.login(username, password);
    } catch (...) {
        // Loading is lowered for an exception of any type; left raised, it would make the guard at
        // the top turn away later logins.
        publish(state().copyWith(false));
        throw;
    }
    if (result.success && result.user) {
        QStringList keys;
        try {
            // A std::exception here does not undo the login: the user enters with no keys, which
            // matters only to accounts that can() does not pass outright.
            keys = _permissions.getEffectivePermissions(result.user->id);
        } catch (const std::exception& error) {
            LogSink::debug(tr8("❌ Error cargando permisos: ") + exceptionMessage(error));
        }
        // Starting from an empty state drops the loading flag, the old error and the
        // borrowed-session fields; only the account list is carried over.
        AuthState next;
        next.user = result.user;
        next.allUsers = state().allUsers;
        next.permissions = keys;
        publish(std::move(next));
    } else {
        publish(state().copyWith(false, result.error.value_or(tr8(AuthRepository::kInvalidCredentials))));
    }
}

// Also the end of a support session, called from its timer. The support deadline has to be read
// before the empty state replaces it, and the accounts are loaded last because that state has
// none.
void AuthNotifier::logout() {
    clearAdminSession();
    if (state().supportSessionUntil) LogSink::log(tr8("🔑 [Soporte] Sesión de soporte finalizada."));
    _supportTimer.cancel();
    _supportTimer = {};
    publish(AuthState{});
    loadUsers();
}

QCoro::Task<bool> AuthNotifier::startAdminSession() {
    const AuthState current = state();
    if (!current.user || current.supportSessionUntil) co_return false;
    // Checked before the account: during the session the user is the administrator.
    if (current.adminSessionUntil) co_return true;
    if (isAdminAccount(*current.user)) co_return false;
    const auto loaded = readUsers(tr8("🛡️ [Admin temporal]"));
    if (!loaded) co_return false;
    const QList<UserModel>& users = *loaded;
    const auto admin = std::find_if(users.begin(), users.end(), [](const UserModel& u) { return isAdminAccount(u); });
    if (admin == users.end()) co_return false;

    // Kept for endAdminSession(), which gives this user and these permissions back.
    _stateBeforeAdmin = current;
    _adminTimer.cancel();
    const QString opener = current.user->username;
    // The timer is what ends the session; adminSessionUntil only publishes the time. Opened at
    // 10:00:00, the 180 s run out at 10:03:00, and the log line below shows 180 / 60 = 3 min.
    _adminTimer = _timers.singleShot(kAdminSession, [this, opener] {
        LogSink::log(tr8("🛡️ [Admin temporal] Sesión vencida, vuelve a ") + opener + QLatin1Char('.'));
        endAdminSession();
    });
    AuthState next;
    next.user = *admin;
    next.allUsers = users;
    next.adminSessionUntil = _clock.now().addSecs(kAdminSession.count());
    next.adminSessionFrom = current.user;
    publish(std::move(next));
    LogSink::log(tr8("🛡️ [Admin temporal] Sesión de admin abierta desde ") + opener + QStringLiteral(" (") +
                 QString::number(kAdminSession.count() / 60) + QStringLiteral(" min)."));
    co_return true;
}

// Reached by a direct call or by the timer; does nothing when no temporary session is open.
void AuthNotifier::endAdminSession() {
    if (!state().adminSessionUntil || !_stateBeforeAdmin) return;
    // Copied first, because clearAdminSession() empties the optional it comes from.
    const AuthState saved = *_stateBeforeAdmin;
    clearAdminSession();
    LogSink::log(tr8("🛡️ [Admin temporal] Sesión terminada, vuelve a ") +
                 (saved.user ? saved.user->username : QString()) + QLatin1Char('.'));
    AuthState next;
    next.user = saved.user;
    next.permissions = saved.permissions;
    // The current list is used, not the saved one, since startAdminSession() read the accounts
    // afresh.
    next.allUsers = state().allUsers;
    publish(std::move(next));
}

// Needs no signed-in user and saves no earlier state, so when the time is up everyone is logged
// out. Returns false, with the session untouched, when the accounts cannot be read or none is
// active.
bool AuthNotifier::startSupportSession(std::chrono::milliseconds duration) {
    const auto loaded = readUsers(tr8("🔑 [Soporte]"));
    if (!loaded) return false;
    const QList<UserModel>& users = *loaded;
    QList<UserModel> active;
    for (const auto& user : users)
        if (user.isActive) active << user;
    if (active.isEmpty()) return false;
    // An active administrator is preferred; otherwise the first active account in list order is
    // used.
    auto chosen = std::find_if(active.begin(), active.end(), [](const UserModel& u) { return isAdminAccount(u); });
    const UserModel account = chosen != active.end() ? *chosen : active.first();

    clearAdminSession();
    _supportTimer.cancel();
    _supportTimer = _timers.singleShot(duration, [this] {
        LogSink::log(tr8("🔑 [Soporte] Sesión de soporte vencida, se cerró la sesión."));
        logout();
    });
    AuthState next;
    next.user = account;
    next.allUsers = users;
    next.supportSessionUntil = _clock.now().addMSecs(duration.count());
    publish(std::move(next));
    // The cast drops the rest of a minute: 90000 ms is logged as 1 min, while the timer and the
    // deadline keep the full 90 s.
    LogSink::log(tr8("🔑 [Soporte] Sesión de soporte iniciada (") +
                 QString::number(std::chrono::duration_cast<std::chrono::minutes>(duration).count()) +
                 tr8(" min) como ") + account.username + QLatin1Char('.'));
    return true;
}

// A borrowed session cannot start without the account list; the reason is logged.
std::optional<QList<UserModel>> AuthNotifier::readUsers(const QString& tag) {
    try {
        return _repository.getAllUsers();
    } catch (const std::exception& error) {
        LogSink::log(tag + tr8(" No se pudo leer los usuarios."), error);
        return std::nullopt;
    }
}

// Publishes nothing, so the state still shows the session until the caller publishes another.
void AuthNotifier::clearAdminSession() {
    _adminTimer.cancel();
    _adminTimer = {};
    _stateBeforeAdmin.reset();
}

void AuthNotifier::loadUsers() {
    try {
        // Passing no error also clears the one in the state. If the read throws, nothing is
        // published and the old list stays.
        publish(state().copyWith(std::nullopt, std::nullopt, _repository.getAllUsers()));
    } catch (const std::exception& error) {
        LogSink::log(tr8("❌ Error cargando usuarios"), error);
    }
}

#include "moc_auth_notifier.cpp"
