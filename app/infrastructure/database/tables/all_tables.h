#pragma once
// All 32 tables, and their schemas in the order of creation.

#include "infrastructure/database/tables/backup/auto_backup_settings_table.h"
#include "infrastructure/database/tables/billing/billing_settings_table.h"
#include "infrastructure/database/tables/billing/customers_table.h"
#include "infrastructure/database/tables/billing/invoice_items_table.h"
#include "infrastructure/database/tables/billing/invoices_table.h"
#include "infrastructure/database/tables/billing/payment_methods_table.h"
#include "infrastructure/database/tables/billing/payments_table.h"
#include "infrastructure/database/tables/closing/accumulated_invoices_table.h"
#include "infrastructure/database/tables/closing/cash_movements_table.h"
#include "infrastructure/database/tables/closing/closing_settings_table.h"
#include "infrastructure/database/tables/closing/fiscal_closure_details_table.h"
#include "infrastructure/database/tables/closing/fiscal_closures_table.h"
#include "infrastructure/database/tables/credits/credit_payments_table.h"
#include "infrastructure/database/tables/employees/employee_movements_table.h"
#include "infrastructure/database/tables/employees/employees_table.h"
#include "infrastructure/database/tables/employees/payroll_periods_table.h"
#include "infrastructure/database/tables/general_settings/general_settings_table.h"
#include "infrastructure/database/tables/inventory/categories_table.h"
#include "infrastructure/database/tables/inventory/products_table.h"
#include "infrastructure/database/tables/inventory/stock_movements_table.h"
#include "infrastructure/database/tables/production/production_calibrations_table.h"
#include "infrastructure/database/tables/production/production_order_items_table.h"
#include "infrastructure/database/tables/production/production_orders_table.h"
#include "infrastructure/database/tables/production/recipes_table.h"
#include "infrastructure/database/tables/users/permissions_table.h"
#include "infrastructure/database/tables/users/role_permissions_table.h"
#include "infrastructure/database/tables/users/roles_table.h"
#include "infrastructure/database/tables/users/user_permissions_table.h"
#include "infrastructure/database/tables/users/user_roles_table.h"
#include "infrastructure/database/tables/users/users_table.h"
#include "infrastructure/database/tables/workshifts/work_shift_details_table.h"
#include "infrastructure/database/tables/workshifts/work_shifts_table.h"

#include <vector>

// The order in which a new database creates its tables.
const std::vector<const TableSchema*>& allTableSchemas();
