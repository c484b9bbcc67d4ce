#pragma once
// A press on a control that needs a key the user lacks: the administrator's
// password lets this one action go on in the user's own name. No temporary
// administrator session is opened (it would block selling).

#include "domain/models/acting_user.h"
#include "presentation/screens/widgets/security/security_deps.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <functional>

class QWidget;

// True at once with the key; else after the password was accepted while
// `context` is still shown.
QCoro::Task<bool> allowOrUnlock(QWidget* context, SecurityDeps deps, QString key);

// Who may go on, at once for the administrator account and support
// sessions; else, for anyone or no one logged in, once the password was
// accepted while `context` is still shown and the same user is logged in.
// None when refused. `reason` opens the dialog's message.
QCoro::Task<std::optional<ActingUser>> adminOrUnlock(QWidget* context, SecurityDeps deps, QString reason);

// Runs `write` as the session's user. When it is refused for keys he lacks
// (GrantRefusedError), the refusal is shown with the administrator's password
// and, once accepted, `write` runs again approved in his name. True when it
// ran through; other failures reach the caller.
QCoro::Task<bool> writeOrUnlock(QWidget* context, SecurityDeps deps, std::function<void(const ActingUser&)> write);
