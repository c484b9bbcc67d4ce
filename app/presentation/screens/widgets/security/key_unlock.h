#pragma once
// A press on a control that needs a key the user lacks: the administrator's
// password lets this one action go on in the user's own name. No temporary
// administrator session is opened (it would block selling).

#include "presentation/screens/widgets/security/security_deps.h"

#include <qcoro/qcorotask.h>
#include <QString>

class QWidget;

// True at once with the key; else after the password was accepted while
// `context` is still shown.
QCoro::Task<bool> allowOrUnlock(QWidget* context, SecurityDeps deps, QString key);
