#pragma once
// The work_shifts table over a connection; its rows are in work_shifts_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/workshifts/work_shifts_row.h"

TOLVANO_TABLE(WorkShift, WorkShiftsCompanion, WorkShiftsTable, "work_shifts", WORK_SHIFTS_COLUMNS)
