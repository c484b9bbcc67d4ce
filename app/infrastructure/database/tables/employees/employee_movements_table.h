#pragma once
// The employee_movements table over a connection; its rows are in employee_movements_row.h.

#include "infrastructure/database/schema/table.h"
#include "infrastructure/database/tables/employees/employee_movements_row.h"

TOLVANO_TABLE(EmployeeMovement, EmployeeMovementsCompanion, EmployeeMovementsTable, "employee_movements",
              EMPLOYEE_MOVEMENTS_COLUMNS)
