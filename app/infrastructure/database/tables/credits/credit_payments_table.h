#pragma once
// The credit_payments table over a connection; its rows are in credit_payments_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/credits/credit_payments_row.h"

TOLVANO_TABLE(CreditPayment, CreditPaymentsCompanion, CreditPaymentsTable, "credit_payments", CREDIT_PAYMENTS_COLUMNS)
