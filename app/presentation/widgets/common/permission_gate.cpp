/*
 * Keeps a control's look and its click action in line with one permission of the session. A change
 * of the session leads to evaluate, which restyles the control only when the answer differs; a
 * click leads to press, which asks the session again and runs one of the callbacks or shows the
 * denied message. The session is held by reference and must outlive the gate.
 */
#include "presentation/widgets/common/permission_gate.h"

#include "presentation/overlays/toast.h"
#include "presentation/utils/shell_colors.h"
#include "presentation/widgets/common/app_icons.h"

#include <QAbstractButton>

PermissionGate::PermissionGate(QAbstractButton* control, const StateNotifier<AuthState>& session, QString key,
                               std::function<void()> onAllowed, Look look, QString lockedToolTip,
                               std::function<void()> onLocked)
    : QObject(control),
      _control(control),
      _session(session),
      _key(std::move(key)),
      _onAllowed(std::move(onAllowed)),
      _onLocked(std::move(onLocked)),
      _look(look),
      _lockedToolTip(std::move(lockedToolTip)),
      _icon(control->icon()),
      _toolTip(control->toolTip()),
      _styleSheet(control->styleSheet()) {
    // The control's icon, tooltip and style sheet were saved above as its unlocked look, so they
    // must be set before the gate is created; later changes are overwritten at the next unlock
    // with a padlock.
    setObjectName(QStringLiteral("permissionGate"));
    connect(control, &QAbstractButton::clicked, this, &PermissionGate::press);
    connect(&session, &NotifierBase::changed, this, &PermissionGate::evaluate);
    evaluate();
}

void PermissionGate::showDenied(const QWidget* context) {
    const QColor onError = Qt::white;
    Toast::showMessage(context, QString::fromUtf8(kDeniedMessage), ToastKind::error, 0,
                       AppIcons::icon(QStringLiteral("lock"), onError));
}

void PermissionGate::evaluate() {
    const bool allowed = _session.state().can(_key);
    // _allowed starts as false, so without _evaluated a first answer of "denied" would pass for no
    // change and the control would never get its locked look.
    if (_evaluated && allowed == _allowed) return;
    _allowed = allowed;
    _evaluated = true;
    if (_control) {
        _control->setProperty("permissionLocked", !allowed);
        if (_look == Look::padlock) {
            const QColor muted = look::muted(_control);
            _control->setIcon(allowed ? _icon : AppIcons::icon(QStringLiteral("lock"), muted));
            // Built from the saved sheet, not the current one, so repeated locking does not pile
            // up colour rules.
            _control->setStyleSheet(allowed ? _styleSheet
                                            : _styleSheet +
                                                  QStringLiteral(" QAbstractButton { color: %1; }").arg(muted.name()));
            if (!_lockedToolTip.isEmpty()) _control->setToolTip(allowed ? _toolTip : _lockedToolTip);
        }
    }
    // The first emission happens inside the constructor, before a caller can connect; read
    // allowed() for the starting value.
    emit allowedChanged(allowed);
}

void PermissionGate::press() {
    // Asked again at the press: the session may have changed without a signal
    // reaching this gate yet.
    if (!_session.state().can(_key)) {
        if (_onLocked) return _onLocked();
        showDenied(_control);
        return;
    }
    if (_onAllowed) _onAllowed();
}

#include "moc_permission_gate.cpp"
