#pragma once
// After a login while a register closing is marked as in process: the
// user's own open shift behind it is counted first, else the closing is finished in its
// interrupted mode. Whatever the user's rights, nobody gets past it.

#include "presentation/screens/register/register_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>

class QWidget;
struct GeneralSettingsModel;

inline constexpr const char* kShiftCountedMessage =
    "El conteo del turno se guardó antes de la interrupción. La caja sigue abierta.";
// After the user's own shift count at the login, while the register stays open.
inline constexpr const char* kRegisterStillOpenMessage =
    "Su turno quedó cerrado. La caja sigue abierta: si estaba cerrando la caja, el cierre no se completó. Para "
    "finalizar el día, un administrador o un usuario con el permiso «Cerrar caja» debe pulsar «CERRAR CAJA».";
// What the login tells when the closing behind the mark had already been
// stored: the last closed closure, or none.
QString interruptedClosingMessage(std::optional<qint64> closureId);

// True when the user may go on; false when the count or the closing was
// refused (the login then logs the user out).
QCoro::Task<bool> finishPendingClosing(QWidget* context, RegisterScreenDeps deps, const GeneralSettingsModel& settings);
