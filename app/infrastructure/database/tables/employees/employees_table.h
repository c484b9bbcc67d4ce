#pragma once
// The employees table over a connection; its rows are in employees_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/employees/employees_row.h"

TOLVANO_TABLE(Employee, EmployeesCompanion, EmployeesTable, "employees", EMPLOYEES_COLUMNS)
