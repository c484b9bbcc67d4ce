#pragma once
// The one database object of the run: the connection, one description per
// table and one data access object per group of tables. The file is opened on
// first use: a new file gets the 32 tables and the seed rows, an older one is
// upgraded, every open switches foreign keys on and makes the indexes, and
// only then is the schema version 74 stored; a file of a newer program keeps
// its own.

#include "infrastructure/database/app_database/app_database_connection.h"
#include "infrastructure/database/tables/all_tables.h"

#include <exception>
#include <memory>
#include <optional>
#include <tuple>

class CashMovementDao;
class ClosingSettingsDao;
class CustomerDao;
class EmployeeMovementsDao;
class EmployeesDao;
class FiscalClosureDao;
class GeneralSettingsDao;
class InvoiceDao;
class InvoiceItemDao;
class PaymentDao;
class PaymentMethodDao;
class PayrollPeriodsDao;
class PermissionDao;
class ProductionCalibrationsDao;
class ProductionOrdersDao;
class ProductsDao;
class RecipesDao;
class ReportsDao;
class RoleDao;
class RolePermissionDao;
class StockMovementsDao;
class UserDao;
class WorkShiftsDao;

class AppDatabase {
public:
    static constexpr int schemaVersion = 74;

    explicit AppDatabase(AppDatabaseConnection connection = openConnection());
    ~AppDatabase();
    AppDatabase(const AppDatabase&) = delete;
    AppDatabase& operator=(const AppDatabase&) = delete;

    // The open connection; the first call opens it. An open that failed
    // throws the same error on every later call of the run.
    SqliteConnection& connection();
    QString filePath() const { return _connector.filePath(); }
    // Writes the write-ahead log back into the file and closes the connection,
    // which removes the log; for the end of the run. A later call of
    // `connection` opens the file again. Never fails outward.
    void close();
    // The schema version of a file written by a newer program, opened as it
    // is; none for a file of this program's own version or older.
    std::optional<int> newerFileVersion() const { return _newerFileVersion; }

    // The 32 tables in the order of creation.
    static const std::vector<const TableSchema*>& allSchemaEntities() { return allTableSchemas(); }

    const ProductsTable& products() { return _table<ProductsTable>(); }
    const CategoriesTable& categories() { return _table<CategoriesTable>(); }
    const CustomersTable& customers() { return _table<CustomersTable>(); }
    const FiscalClosuresTable& fiscalClosures() { return _table<FiscalClosuresTable>(); }
    const UsersTable& users() { return _table<UsersTable>(); }
    const WorkShiftsTable& workShifts() { return _table<WorkShiftsTable>(); }
    const InvoicesTable& invoices() { return _table<InvoicesTable>(); }
    const InvoiceItemsTable& invoiceItems() { return _table<InvoiceItemsTable>(); }
    const FiscalClosureDetailsTable& fiscalClosureDetails() { return _table<FiscalClosureDetailsTable>(); }
    const PaymentMethodsTable& paymentMethods() { return _table<PaymentMethodsTable>(); }
    const PaymentsTable& payments() { return _table<PaymentsTable>(); }
    const CashMovementsTable& cashMovements() { return _table<CashMovementsTable>(); }
    const BillingSettingsTable& billingSettings() { return _table<BillingSettingsTable>(); }
    const ClosingSettingsTable& closingSettingsTable() { return _table<ClosingSettingsTable>(); }
    const GeneralSettingsTable& generalSettingsTable() { return _table<GeneralSettingsTable>(); }
    const RolesTable& roles() { return _table<RolesTable>(); }
    const PermissionsTable& permissions() { return _table<PermissionsTable>(); }
    const UserRolesTable& userRoles() { return _table<UserRolesTable>(); }
    const RolePermissionsTable& rolePermissions() { return _table<RolePermissionsTable>(); }
    const UserPermissionsTable& userPermissions() { return _table<UserPermissionsTable>(); }
    const EmployeesTable& employees() { return _table<EmployeesTable>(); }
    const PayrollPeriodsTable& payrollPeriods() { return _table<PayrollPeriodsTable>(); }
    const EmployeeMovementsTable& employeeMovements() { return _table<EmployeeMovementsTable>(); }
    const WorkShiftDetailsTable& workShiftDetails() { return _table<WorkShiftDetailsTable>(); }
    const CreditPaymentsTable& creditPayments() { return _table<CreditPaymentsTable>(); }
    const StockMovementsTable& stockMovements() { return _table<StockMovementsTable>(); }
    const AutoBackupSettingsTable& autoBackupSettingsTable() { return _table<AutoBackupSettingsTable>(); }
    const ProductionCalibrationsTable& productionCalibrations() { return _table<ProductionCalibrationsTable>(); }
    const ProductionOrdersTable& productionOrders() { return _table<ProductionOrdersTable>(); }
    const ProductionOrderItemsTable& productionOrderItems() { return _table<ProductionOrderItemsTable>(); }
    const RecipesTable& recipes() { return _table<RecipesTable>(); }
    const AccumulatedInvoicesTable& accumulatedInvoices() { return _table<AccumulatedInvoicesTable>(); }

    ProductsDao& productsDao();
    CustomerDao& customerDao();
    InvoiceDao& invoiceDao();
    InvoiceItemDao& invoiceItemDao();
    FiscalClosureDao& fiscalClosureDao();
    PaymentDao& paymentDao();
    PaymentMethodDao& paymentMethodDao();
    CashMovementDao& cashMovementDao();
    ClosingSettingsDao& closingSettingsDao();
    GeneralSettingsDao& generalSettingsDao();
    UserDao& userDao();
    RoleDao& roleDao();
    PermissionDao& permissionDao();
    RolePermissionDao& rolePermissionDao();
    ReportsDao& reportsDao();
    EmployeesDao& employeesDao();
    PayrollPeriodsDao& payrollPeriodsDao();
    EmployeeMovementsDao& employeeMovementsDao();
    WorkShiftsDao& workShiftsDao();
    StockMovementsDao& stockMovementsDao();
    ProductionCalibrationsDao& productionCalibrationsDao();
    ProductionOrdersDao& productionOrdersDao();
    RecipesDao& recipesDao();

    // Roles, permissions, the default roles' grants and the account "admin";
    // adds only what is missing, and resets the default roles' grants.
    void initializeSeedData();
    // The default customer 1; never fails (errors go to the console).
    void seedDefaultCustomers();
    // Makes the lookup indexes whose columns exist; never fails.
    void ensurePerformanceIndexes();

private:
    template <class T>
    const T& _table() {
        auto& slot = std::get<std::optional<T>>(_tables);
        if (!slot) slot.emplace(&connection());
        return *slot;
    }

    void _open();
    void _onCreate();
    void _beforeOpen();

    template <class... T>
    using Slots = std::tuple<std::optional<T>...>;
    using TableSlots =
        Slots<ProductsTable, CategoriesTable, CustomersTable, FiscalClosuresTable, UsersTable, WorkShiftsTable,
              InvoicesTable, InvoiceItemsTable, FiscalClosureDetailsTable, PaymentMethodsTable, PaymentsTable,
              CashMovementsTable, BillingSettingsTable, ClosingSettingsTable, GeneralSettingsTable, RolesTable,
              PermissionsTable, UserRolesTable, RolePermissionsTable, UserPermissionsTable, EmployeesTable,
              PayrollPeriodsTable, EmployeeMovementsTable, WorkShiftDetailsTable, CreditPaymentsTable,
              StockMovementsTable, AutoBackupSettingsTable, ProductionCalibrationsTable, ProductionOrdersTable,
              ProductionOrderItemsTable, RecipesTable, AccumulatedInvoicesTable>;

    struct Daos;

    AppDatabaseConnection _connector;
    std::unique_ptr<SqliteConnection> _connection;
    std::exception_ptr _openError;
    TableSlots _tables;
    std::unique_ptr<Daos> _daos;
    std::optional<int> _newerFileVersion;
};
