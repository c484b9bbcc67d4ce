#pragma once
// The work_shift_details table over a connection; its rows are in work_shift_details_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/workshifts/work_shift_details_row.h"

TOLVANO_TABLE(WorkShiftDetail, WorkShiftDetailsCompanion, WorkShiftDetailsTable, "work_shift_details",
              WORK_SHIFT_DETAILS_COLUMNS)
