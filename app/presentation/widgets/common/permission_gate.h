#pragma once
// Gates a control on a permission key of the session. The control stays
// visible and enabled; a press runs the action only while the session holds
// the key (AuthState::can), otherwise it shows "Acceso denegado: No tienes
// permiso." The gate follows every change of the session.
//
//   new PermissionGate(addButton, authNotifier, "usuarios.crear", [this] { openEditor(); },
//                      PermissionGate::Look::padlock);
//
// With Look::padlock the locked control shows a lock icon and the muted text
// colour (and `lockedToolTip` when given); the plain look leaves it as it is.
// `onLocked`, when given, runs on a locked press instead of the denied
// message (to ask for the administrator's unlock, for instance).
// The gate is a child of the control and goes with it. Connect nothing else
// to the control's clicked signal.

#include "core/state/state_notifier.h"
#include "presentation/providers/auth/auth_state.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;

class PermissionGate : public QObject {
    Q_OBJECT
public:
    enum class Look { plain, padlock };

    static constexpr const char* kDeniedMessage = "Acceso denegado: No tienes permiso.";

    PermissionGate(QAbstractButton* control, const StateNotifier<AuthState>& session, QString key,
                   std::function<void()> onAllowed, Look look = Look::plain, QString lockedToolTip = {},
                   std::function<void()> onLocked = {});

    bool allowed() const { return _allowed; }
    const QString& key() const { return _key; }

    // The denied message on the window's toast, in the error colour with a lock.
    static void showDenied(const QWidget* context);

signals:
    void allowedChanged(bool allowed);

private:
    void evaluate();
    void press();

    QPointer<QAbstractButton> _control;
    const StateNotifier<AuthState>& _session;
    QString _key;
    std::function<void()> _onAllowed;
    std::function<void()> _onLocked;
    Look _look;
    QString _lockedToolTip;
    QIcon _icon;
    QString _toolTip;
    QString _styleSheet;
    bool _allowed = false;
    bool _evaluated = false;
};
