#pragma once
// The payment_methods table over a connection; its rows are in payment_methods_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/billing/payment_methods_row.h"

TOLVANO_TABLE(PaymentMethod, PaymentMethodsCompanion, PaymentMethodsTable, "payment_methods", PAYMENT_METHODS_COLUMNS)
