// Rows of every table read from JSON (how rows come back from files and
// other copies of the data).

#include "fuzz_support.h"
#include "infrastructure/database/tables/all_tables.h"

#include <nlohmann/json.hpp>

namespace {

template <class Table>
void readAs(const Json& json) {
    using Row = typename Table::Row;
    Row row;
    try {
        row = Row::fromJson(json);
    } catch (const std::exception&) {
        return;  // refused with a reason: fine
    }
    // A row that was read is written out and read back as the same.
    if (Row::fromJson(row.toJson()) != row) __builtin_trap();
    (void)row.toString();
}

template <class... Tables>
void readAsEach(const Json& json) {
    (readAs<Tables>(json), ...);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Json json = Json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    readAsEach<AccumulatedInvoicesTable, AutoBackupSettingsTable, BillingSettingsTable, CashMovementsTable,
               CategoriesTable, ClosingSettingsTable, CreditPaymentsTable, CustomersTable, EmployeeMovementsTable,
               EmployeesTable, FiscalClosureDetailsTable, FiscalClosuresTable, GeneralSettingsTable, InvoiceItemsTable,
               InvoicesTable, PaymentMethodsTable, PaymentsTable, PayrollPeriodsTable, PermissionsTable,
               ProductionCalibrationsTable, ProductionOrderItemsTable, ProductionOrdersTable, ProductsTable,
               RecipesTable, RolePermissionsTable, RolesTable, StockMovementsTable, UserPermissionsTable,
               UserRolesTable, UsersTable, WorkShiftDetailsTable, WorkShiftsTable>(json);
    return 0;
}
