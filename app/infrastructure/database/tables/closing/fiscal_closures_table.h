#pragma once
// The fiscal_closures table over a connection; its rows are in fiscal_closures_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/closing/fiscal_closures_row.h"

TOLVANO_TABLE(FiscalClosure, FiscalClosuresCompanion, FiscalClosuresTable, "fiscal_closures", FISCAL_CLOSURES_COLUMNS)
