// The members of the workshifts tables' row types, defined once for every user of the row headers.

#include "infrastructure/database/tables/workshifts/work_shift_details_table.h"
#include "infrastructure/database/tables/workshifts/work_shifts_table.h"

TOLVANO_ROW_DEFINITIONS(WorkShiftDetail, WorkShiftDetailsCompanion, WorkShiftDetailsTable)
TOLVANO_ROW_DEFINITIONS(WorkShift, WorkShiftsCompanion, WorkShiftsTable)
