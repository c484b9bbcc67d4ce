#pragma once
// The payroll_periods table over a connection; its rows are in payroll_periods_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/employees/payroll_periods_row.h"

TOLVANO_TABLE(PayrollPeriod, PayrollPeriodsCompanion, PayrollPeriodsTable, "payroll_periods", PAYROLL_PERIODS_COLUMNS)
