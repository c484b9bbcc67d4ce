#pragma once
// The invoices table over a connection; its rows are in invoices_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/billing/invoices_row.h"

TOLVANO_TABLE(Invoice, InvoicesCompanion, InvoicesTable, "invoices", INVOICES_COLUMNS)
