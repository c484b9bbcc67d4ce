/*
 * Routes a button's presses to the form's save and holds whether that form was unlocked. A save
 * that finds open() false calls ask(); unlock() then awaits the approval and runs the save a
 * second time, which now passes open(). The lock is a child of the button and dies with it.
 */
#include "presentation/screens/widgets/security/form_key_lock.h"

#include "presentation/providers/auth/auth_providers.h"
#include "presentation/screens/widgets/security/key_unlock.h"
#include "presentation/widgets/common/permission_gate.h"

#include <QAbstractButton>
#include <QPointer>

FormKeyLock::FormKeyLock(QAbstractButton* button, const SecurityDeps& deps, QString key, std::function<void()> save)
    : QObject(button), _deps(deps), _key(std::move(key)), _save(std::move(save)) {
    setObjectName(QStringLiteral("formKeyLock"));
    // Both presses go to the form's save, which checks the input before it asks.
    new PermissionGate(
        button, _deps.auth.get(), _key, [this] { _save(); }, PermissionGate::Look::padlock,
        QString::fromUtf8(kLockedToolTip), [this] { _save(); });
}

bool FormKeyLock::open() const { return _unlocked || _deps.auth.get().state().can(_key); }

void FormKeyLock::ask() { (void)unlock(); }

QCoro::Task<void> FormKeyLock::unlock() {
    if (_asking) co_return;
    _asking = true;
    QPointer<FormKeyLock> self(this);
    auto* form = qobject_cast<QWidget*>(parent());
    QCoro::Task<bool> asking = allowOrUnlock(form, _deps, _key);
    const bool accepted = co_await std::move(asking);
    if (!self) co_return;
    _asking = false;
    if (!accepted) co_return;
    // Must be set before _save(), or the save would find open() false and ask again.
    _unlocked = true;
    _save();
}

#include "moc_form_key_lock.cpp"
