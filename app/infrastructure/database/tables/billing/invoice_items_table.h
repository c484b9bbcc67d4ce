#pragma once
// The invoice_items table over a connection; its rows are in invoice_items_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/billing/invoice_items_row.h"

TOLVANO_TABLE(InvoiceItem, InvoiceItemsCompanion, InvoiceItemsTable, "invoice_items", INVOICE_ITEMS_COLUMNS)
