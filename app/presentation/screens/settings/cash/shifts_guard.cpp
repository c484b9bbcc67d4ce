/*
 * Each direction looks at one flag and ignores the other, so turning on with a shift open but the
 * register closed gives store.
 */
#include "presentation/screens/settings/cash/shifts_guard.h"

ShiftsGuard shiftsGuard(bool turningOn, bool registerOpen, bool shiftOpen) {
    if (turningOn && registerOpen) return ShiftsGuard::openBoxWarning;
    if (!turningOn && shiftOpen) return ShiftsGuard::openShiftWarning;
    return ShiftsGuard::store;
}
