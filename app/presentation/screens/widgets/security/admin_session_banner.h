#pragma once
// The countdown of a running temporary administrator session, with the
// button that ends it at once. Hidden while no such session runs.

#include "core/timers.h"

#include <QDateTime>
#include <QFrame>

class AuthNotifier;
class Clock;
class QLabel;
struct AuthState;

class AdminSessionBanner : public QFrame {
    Q_OBJECT
public:
    AdminSessionBanner(AuthNotifier& auth, Timers& timers, const Clock& clock, QWidget* parent = nullptr);
    ~AdminSessionBanner() override;

    // "Sesión de administrador temporal · 2:59 · vuelve a maria"; empty without a session.
    static QString text(const AuthState& state, const QDateTime& now);
    // Whole seconds left, cut, 0 .. 9999; exactly three minutes left read 2:59.
    static int remainingSeconds(const AuthState& state, const QDateTime& now);

private:
    void refresh();

    AuthNotifier& _auth;
    const Clock& _clock;
    TimerHandle _tick;
    QLabel* _label;
    QLabel* _shield;
    bool _warning = false;
};
