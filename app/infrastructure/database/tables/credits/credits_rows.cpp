// The members of the credits tables' row types, defined once for every user of the row headers.

#include "infrastructure/database/tables/credits/credit_payments_table.h"

TOLVANO_ROW_DEFINITIONS(CreditPayment, CreditPaymentsCompanion, CreditPaymentsTable)
