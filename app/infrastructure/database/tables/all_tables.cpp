/*
 * Gathers the schema of each table into one ordered list, which is built on the first call and
 * shared by later ones.
 */
#include "infrastructure/database/tables/all_tables.h"

const std::vector<const TableSchema*>& allTableSchemas() {
    // The list holds addresses and owns nothing, so the schema objects must outlive it. The
    // sequence is the creation order, so a new table needs an entry here at the place where it
    // should be created. Callers get a reference to this one vector, not a copy.
    static const std::vector<const TableSchema*> schemas = {
        &ProductsTable::schema(),
        &CategoriesTable::schema(),
        &CustomersTable::schema(),
        &FiscalClosuresTable::schema(),
        &UsersTable::schema(),
        &WorkShiftsTable::schema(),
        &InvoicesTable::schema(),
        &InvoiceItemsTable::schema(),
        &FiscalClosureDetailsTable::schema(),
        &PaymentMethodsTable::schema(),
        &PaymentsTable::schema(),
        &CashMovementsTable::schema(),
        &BillingSettingsTable::schema(),
        &ClosingSettingsTable::schema(),
        &GeneralSettingsTable::schema(),
        &RolesTable::schema(),
        &PermissionsTable::schema(),
        &UserRolesTable::schema(),
        &RolePermissionsTable::schema(),
        &UserPermissionsTable::schema(),
        &EmployeesTable::schema(),
        &PayrollPeriodsTable::schema(),
        &EmployeeMovementsTable::schema(),
        &WorkShiftDetailsTable::schema(),
        &CreditPaymentsTable::schema(),
        &StockMovementsTable::schema(),
        &AutoBackupSettingsTable::schema(),
        &ProductionCalibrationsTable::schema(),
        &ProductionOrdersTable::schema(),
        &ProductionOrderItemsTable::schema(),
        &RecipesTable::schema(),
        &AccumulatedInvoicesTable::schema(),
    };
    return schemas;
}
