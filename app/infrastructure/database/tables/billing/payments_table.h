#pragma once
// The payments table over a connection; its rows are in payments_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/billing/payments_row.h"

TOLVANO_TABLE(Payment, PaymentsCompanion, PaymentsTable, "payments", PAYMENTS_COLUMNS)
