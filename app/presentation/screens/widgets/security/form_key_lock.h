#pragma once
// The save of a form that needs a permission key, whoever opened the form.
// Without the key the save button shows a padlock (following the session)
// and a save asks for the administrator's password; once accepted, this
// form saves in the user's own name.
//
//   _lock = new FormKeyLock(saveButton, securityDeps(context), "productos.agregar", [this] { save(); });
//   ...in save(), once the input is valid:
//   if (!_lock->open()) return _lock->ask();

#include "presentation/screens/widgets/security/security_deps.h"

#include <qcoro/qcorotask.h>
#include <QObject>
#include <QString>
#include <functional>

class QAbstractButton;

class FormKeyLock : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kLockedToolTip = "Sin permiso — toca para desbloquear";

    // Takes over the button's presses: they run `save`.
    FormKeyLock(QAbstractButton* button, const SecurityDeps& deps, QString key, std::function<void()> save);

    // The key is held, or this form was unlocked.
    bool open() const;
    // Asks for the unlock (once at a time); `save` runs again when accepted.
    void ask();

    const QString& key() const { return _key; }

private:
    QCoro::Task<void> unlock();

    SecurityDeps _deps;
    QString _key;
    std::function<void()> _save;
    bool _unlocked = false;
    bool _asking = false;
};
