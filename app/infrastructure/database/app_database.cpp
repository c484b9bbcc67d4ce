/*
 * Opens the database on first use and hands out the data access objects, each made at its first
 * request. Control passes through connection(), which returns the open connection, rethrows an
 * earlier failure, or opens the file and runs _open. The table descriptions depend on the
 * connection and are dropped before it, both in close() and after a failed open. The access
 * objects are built from the AppDatabase itself and stay in place through both.
 */
#include "infrastructure/database/app_database.h"

#include "core/app_error.h"
#include "core/log_sink.h"
#include "infrastructure/database/app_database/database_open_error.h"
#include "infrastructure/database/daos/cash_movement_dao.h"
#include "infrastructure/database/daos/closing_settings_dao.h"
#include "infrastructure/database/daos/customer_dao.h"
#include "infrastructure/database/daos/employee_movements_dao.h"
#include "infrastructure/database/daos/employees_dao.h"
#include "infrastructure/database/daos/fiscal_closure_dao.h"
#include "infrastructure/database/daos/general_settings_dao.h"
#include "infrastructure/database/daos/invoice_dao.h"
#include "infrastructure/database/daos/invoice_item_dao.h"
#include "infrastructure/database/daos/payment_dao.h"
#include "infrastructure/database/daos/payment_method_dao.h"
#include "infrastructure/database/daos/payroll_periods_dao.h"
#include "infrastructure/database/daos/permission_dao.h"
#include "infrastructure/database/daos/production_calibrations_dao.h"
#include "infrastructure/database/daos/production_orders_dao.h"
#include "infrastructure/database/daos/products_dao.h"
#include "infrastructure/database/daos/recipes_dao.h"
#include "infrastructure/database/daos/reports_dao.h"
#include "infrastructure/database/daos/role_dao.h"
#include "infrastructure/database/daos/role_permission_dao.h"
#include "infrastructure/database/daos/stock_movements_dao.h"
#include "infrastructure/database/daos/user_dao.h"
#include "infrastructure/database/daos/work_shifts_dao.h"

// Defined here so that the header gets by with forward declarations of the access classes. An
// empty slot means that the object has not been asked for yet.
struct AppDatabase::Daos {
    std::unique_ptr<ProductsDao> products;
    std::unique_ptr<CustomerDao> customer;
    std::unique_ptr<InvoiceDao> invoice;
    std::unique_ptr<InvoiceItemDao> invoiceItem;
    std::unique_ptr<FiscalClosureDao> fiscalClosure;
    std::unique_ptr<PaymentDao> payment;
    std::unique_ptr<PaymentMethodDao> paymentMethod;
    std::unique_ptr<CashMovementDao> cashMovement;
    std::unique_ptr<ClosingSettingsDao> closingSettings;
    std::unique_ptr<GeneralSettingsDao> generalSettings;
    std::unique_ptr<UserDao> user;
    std::unique_ptr<RoleDao> role;
    std::unique_ptr<PermissionDao> permission;
    std::unique_ptr<RolePermissionDao> rolePermission;
    std::unique_ptr<ReportsDao> reports;
    std::unique_ptr<EmployeesDao> employees;
    std::unique_ptr<PayrollPeriodsDao> payrollPeriods;
    std::unique_ptr<EmployeeMovementsDao> employeeMovements;
    std::unique_ptr<WorkShiftsDao> workShifts;
    std::unique_ptr<StockMovementsDao> stockMovements;
    std::unique_ptr<ProductionCalibrationsDao> productionCalibrations;
    std::unique_ptr<ProductionOrdersDao> productionOrders;
    std::unique_ptr<RecipesDao> recipes;
};

namespace {
// Fills the slot on the first request and returns the same object from then on, so a reference
// given out stays valid until the AppDatabase is destroyed, even across close().
template <class T>
T& made(std::unique_ptr<T>& slot, AppDatabase& database) {
    if (!slot) slot = std::make_unique<T>(database);
    return *slot;
}
}  // namespace

// Only stores the connector; no file is opened here. The Daos holder is made at once because the
// accessors dereference it unchecked, while its slots start empty.
AppDatabase::AppDatabase(AppDatabaseConnection connection)
    : _connector(std::move(connection)), _daos(std::make_unique<Daos>()) {}

// Must stay in this file, where Daos is complete, since unique_ptr cannot delete an incomplete
// type. Members are destroyed in reverse order of declaration: the access objects, then the table
// descriptions, then the connection. Moving _connection below _tables in the class would break
// that order.
AppDatabase::~AppDatabase() = default;

// Does nothing when no connection is open, so a second call or one after a failed open is
// harmless. References obtained from products() and the other table getters end here; the getters
// build new descriptions on the reopened connection.
void AppDatabase::close() {
    if (!_connection) return;
    try {
        // TRUNCATE copies the logged pages into the database file and cuts the log to zero length.
        // It needs the connection, so it comes before the resets, and a failure is only logged so
        // that closing goes on.
        _connection->execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    } catch (const std::exception& error) {
        // The close below checkpoints too; this one only makes it certain.
        LogSink::log(QStringLiteral("⚠️ [DB] No se pudo volcar el registro de escritura"), exceptionMessage(error));
    }
    // The fold expression resets every optional in the tuple, whatever its type, so a table added
    // to TableSlots is covered without a change here.
    std::apply([](auto&... table) { (table.reset(), ...); }, _tables);  // they point at the connection
    _connection.reset();
}

SqliteConnection& AppDatabase::connection() {
    if (_connection) return *_connection;
    // A failed open is not tried again, even if its cause has gone since; the stored error lasts
    // as long as this object.
    if (_openError) std::rethrow_exception(_openError);
    try {
        // Set before the open runs, so that the open's own statements reach it.
        _connection = _connector.open();
        // An exception from here counts as a failed open just like one from the connector: it is
        // stored and the connection is given up.
        _open();
    } catch (...) {
        // Kept beside the explained error, because explain may return a different exception and
        // the log wants both texts.
        const std::exception_ptr original = std::current_exception();
        _openError = DatabaseOpenError::explain(original, _connector.filePath());
        // _open may already have made table descriptions on this connection, so they go before it.
        // With _connection empty again, later calls reach the stored error instead of a
        // half-prepared database.
        _tables = TableSlots{};
        _connection.reset();
        // An exception_ptr gives access to its exception only by rethrowing it. Anything not
        // derived from std::exception yields an empty text.
        const auto textOf = [](const std::exception_ptr& error) -> QString {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                return exceptionMessage(e);
            } catch (...) {
                return {};
            }
        };
        // The log keeps SQLite's own words too.
        QString logged = textOf(_openError);
        // The pointers are equal when both refer to the same exception object; the text is then
        // logged once.
        if (original != _openError) logged += QStringLiteral("\n") + textOf(original);
        LogSink::log(QStringLiteral("❌ [DB] No se pudo abrir la base de datos"), logged);
        std::rethrow_exception(_openError);
    }
    return *_connection;
}

// Each accessor pairs one slot of Daos with its class. A new access object needs a slot there, a
// forward declaration and an accessor in the header, and its include above.
ProductsDao& AppDatabase::productsDao() { return made(_daos->products, *this); }
CustomerDao& AppDatabase::customerDao() { return made(_daos->customer, *this); }
InvoiceDao& AppDatabase::invoiceDao() { return made(_daos->invoice, *this); }
InvoiceItemDao& AppDatabase::invoiceItemDao() { return made(_daos->invoiceItem, *this); }
FiscalClosureDao& AppDatabase::fiscalClosureDao() { return made(_daos->fiscalClosure, *this); }
PaymentDao& AppDatabase::paymentDao() { return made(_daos->payment, *this); }
PaymentMethodDao& AppDatabase::paymentMethodDao() { return made(_daos->paymentMethod, *this); }
CashMovementDao& AppDatabase::cashMovementDao() { return made(_daos->cashMovement, *this); }
ClosingSettingsDao& AppDatabase::closingSettingsDao() { return made(_daos->closingSettings, *this); }
GeneralSettingsDao& AppDatabase::generalSettingsDao() { return made(_daos->generalSettings, *this); }
UserDao& AppDatabase::userDao() { return made(_daos->user, *this); }
RoleDao& AppDatabase::roleDao() { return made(_daos->role, *this); }
PermissionDao& AppDatabase::permissionDao() { return made(_daos->permission, *this); }
RolePermissionDao& AppDatabase::rolePermissionDao() { return made(_daos->rolePermission, *this); }
ReportsDao& AppDatabase::reportsDao() { return made(_daos->reports, *this); }
EmployeesDao& AppDatabase::employeesDao() { return made(_daos->employees, *this); }
PayrollPeriodsDao& AppDatabase::payrollPeriodsDao() { return made(_daos->payrollPeriods, *this); }
EmployeeMovementsDao& AppDatabase::employeeMovementsDao() { return made(_daos->employeeMovements, *this); }
WorkShiftsDao& AppDatabase::workShiftsDao() { return made(_daos->workShifts, *this); }
StockMovementsDao& AppDatabase::stockMovementsDao() { return made(_daos->stockMovements, *this); }
ProductionCalibrationsDao& AppDatabase::productionCalibrationsDao() {
    return made(_daos->productionCalibrations, *this);
}
ProductionOrdersDao& AppDatabase::productionOrdersDao() { return made(_daos->productionOrders, *this); }
RecipesDao& AppDatabase::recipesDao() { return made(_daos->recipes, *this); }
