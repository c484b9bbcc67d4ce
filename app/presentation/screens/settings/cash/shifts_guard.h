#pragma once
// Whether the shifts switch may be turned: shifts cannot start while the
// main register is open, nor stop while a shift is open.

enum class ShiftsGuard { store, openBoxWarning, openShiftWarning };

ShiftsGuard shiftsGuard(bool turningOn, bool registerOpen, bool shiftOpen);
