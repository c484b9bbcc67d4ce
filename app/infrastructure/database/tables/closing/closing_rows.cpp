// The members of the closing tables' row types, defined once for every user of the row headers.

#include "infrastructure/database/tables/closing/accumulated_invoices_table.h"
#include "infrastructure/database/tables/closing/cash_movements_table.h"
#include "infrastructure/database/tables/closing/closing_settings_table.h"
#include "infrastructure/database/tables/closing/fiscal_closure_details_table.h"
#include "infrastructure/database/tables/closing/fiscal_closures_table.h"

TOLVANO_ROW_DEFINITIONS(AccumulatedInvoice, AccumulatedInvoicesCompanion, AccumulatedInvoicesTable)
TOLVANO_ROW_DEFINITIONS(CashMovement, CashMovementsCompanion, CashMovementsTable)
TOLVANO_ROW_DEFINITIONS(ClosingSettingsTableData, ClosingSettingsTableCompanion, ClosingSettingsTable)
TOLVANO_ROW_DEFINITIONS(FiscalClosureDetail, FiscalClosureDetailsCompanion, FiscalClosureDetailsTable)
TOLVANO_ROW_DEFINITIONS(FiscalClosure, FiscalClosuresCompanion, FiscalClosuresTable)
