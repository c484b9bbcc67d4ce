#pragma once
// "CERRAR CAJA": from the register card to the closing routine. Shifts off:
// the warning, then the count dialog. The user's own shift open: the
// warning, that shift's count, then the other users' open shifts are listed,
// confirmed and closed automatically, and the register closes with the
// shifts' counts. No shift of one's own: the confirmation, the automatic
// close of the open shifts, then the register.

#include "domain/models/work_shift_model.h"
#include "presentation/screens/register/register_screen_deps.h"

#include <qcoro/qcorotask.h>
#include <optional>

class QWidget;

class GlobalClose {
public:
    static constexpr const char* kShiftObservation = "Cierre Automático (Caja Global)";
    static constexpr const char* kClosingObservation = "Cierre Global Automático (Turnos)";

    // `card` is the pressed card; the work goes on when it goes away, with
    // the window as the place for messages.
    static QCoro::Task<void> handleGlobalClose(QWidget* card, RegisterScreenDeps deps, qint64 closureId, bool shiftsOn,
                                               std::optional<WorkShiftModel> shift);
    // Closes the closure's open shifts with nothing counted; one that fails
    // stays open and the rest go on. Answers how many were closed.
    static int closeOpenShifts(QWidget* context, const RegisterScreenDeps& deps, qint64 closureId);

private:
    // `stableContext` is the window, which outlives the register screen.
    static QCoro::Task<void> _performAutomaticGlobalClose(QWidget* stableContext, RegisterScreenDeps deps,
                                                          qint64 closureId);
};
