#pragma once
// How a failed cloud call of a support step reaches the user: a function's
// error as its own message, a missing cloud as that, a time-out and anything
// else as the step's own texts.

#include "infrastructure/services/support/support_exception.h"

#include <QString>
#include <exception>

inline const QString kSupportNoCloudText =
    QStringLiteral("La nube no está configurada en esta instalación: el soporte en línea no está disponible.");

// Returned, not thrown: the coroutines throw it themselves. A throw from a
// call after a coroutine's own catch block ended in std::terminate once the
// compiler could see this function's body.
SupportException asSupportFailure(std::exception_ptr failure, const QString& timeoutText, const QString& otherText);
