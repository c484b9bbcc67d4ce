// The members of the employees tables' row types, defined once for every user of the row headers.

#include "infrastructure/database/tables/employees/employee_movements_table.h"
#include "infrastructure/database/tables/employees/employees_table.h"
#include "infrastructure/database/tables/employees/payroll_periods_table.h"

TOLVANO_ROW_DEFINITIONS(EmployeeMovement, EmployeeMovementsCompanion, EmployeeMovementsTable)
TOLVANO_ROW_DEFINITIONS(Employee, EmployeesCompanion, EmployeesTable)
TOLVANO_ROW_DEFINITIONS(PayrollPeriod, PayrollPeriodsCompanion, PayrollPeriodsTable)
