#pragma once
// The customers table over a connection; its rows are in customers_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/billing/customers_row.h"

TOLVANO_TABLE(Customer, CustomersCompanion, CustomersTable, "customers", CUSTOMERS_COLUMNS)
