#pragma once
// The accumulated_invoices table over a connection; its rows are in accumulated_invoices_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/closing/accumulated_invoices_row.h"

TOLVANO_TABLE(AccumulatedInvoice, AccumulatedInvoicesCompanion, AccumulatedInvoicesTable, "accumulated_invoices",
              ACCUMULATED_INVOICES_COLUMNS)
