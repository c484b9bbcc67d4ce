#pragma once
// The fiscal_closure_details table over a connection; its rows are in fiscal_closure_details_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/closing/fiscal_closure_details_row.h"

TOLVANO_TABLE(FiscalClosureDetail, FiscalClosureDetailsCompanion, FiscalClosureDetailsTable, "fiscal_closure_details",
              FISCAL_CLOSURE_DETAILS_COLUMNS)
