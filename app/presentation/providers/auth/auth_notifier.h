#pragma once
// Holds the session: logs users in and out and runs the two borrowed
// sessions as the administrator account, the temporary one (180 s, opened
// from a locked option) and the support one (a given time).

#include "core/state/state_notifier.h"
#include "core/timers.h"
#include "presentation/providers/auth/auth_state.h"

#include <qcoro/qcorotask.h>
#include <chrono>

class AuthRepository;
class Clock;
class EffectivePermissionReader;

class AuthNotifier : public StateNotifier<AuthState> {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kAdminSession{180};

    AuthNotifier(AuthRepository& repository, EffectivePermissionReader& permissions, Timers& timers,
                 const Clock& clock);

    // The outcome is read from the state (`user` or `error`). A second call
    // while a check runs is ignored. A failure of the check itself is thrown
    // after the state has left loading.
    QCoro::Task<void> login(QString username, QString password);
    void logout();
    QCoro::Task<bool> startAdminSession();
    void endAdminSession();
    bool startSupportSession(std::chrono::milliseconds duration);

private:
    void clearAdminSession();
    void loadUsers();
    std::optional<QList<UserModel>> readUsers(const QString& tag);

    AuthRepository& _repository;
    EffectivePermissionReader& _permissions;
    Timers& _timers;
    const Clock& _clock;
    TimerHandle _adminTimer;
    TimerHandle _supportTimer;
    std::optional<AuthState> _stateBeforeAdmin;
};
