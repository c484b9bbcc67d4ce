// Steps 63 to 74: mobile link and closing e-mail, production, payroll report
// history, the tour, personal expenses and accumulated invoices.

#include "infrastructure/database/app_database/app_database_migrations.h"
#include "infrastructure/database/app_database/migrations/migration_kit.h"
#include "infrastructure/database/app_database/table_columns.h"
#include "infrastructure/database/daos/permission_dao.h"
#include "infrastructure/database/daos/role_dao.h"
#include "infrastructure/database/daos/role_permission_dao.h"

#include <algorithm>

using namespace MigrationKit;

namespace {

using Settings = GeneralSettingsTable;

// Adds the permission once, told by its key. When the key is already stored it returns before
// touching any role, so existing role assignments stay as they are. Otherwise the id from the
// insert is handed to the two named roles.
void grantPayrollReportPermission(AppDatabase& db) {
    // Only this key decides whether the permission is already there; the label and the group text
    // passed to the insert are not compared.
    const QString key = QStringLiteral("planilla.imprimirreporte");
    const auto permissions = db.permissionDao().getAllPermissions();
    if (std::any_of(permissions.begin(), permissions.end(), [&](const PermissionData& p) { return p.key == key; }))
        return;
    const qint64 permissionId = db.permissionDao().insertPermission(
        PermissionsCompanion::insert(key, QStringLiteral("Imprimir Reporte de Planilla"), QStringLiteral("Planilla")));
    // Read once before the loop; the iterators found below point into this list, so it has to
    // outlive them.
    const auto roles = db.roleDao().getAllRoles();
    for (const QString& name : {QStringLiteral("Administrador"), QStringLiteral("Supervisor")}) {
        // Roles are matched by exact name. One that was renamed or deleted is skipped without an
        // error, and the permission still exists for whoever assigns it later.
        const auto role = std::find_if(roles.begin(), roles.end(), [&](const RoleData& r) { return r.name == name; });
        if (role != roles.end()) db.rolePermissionDao().assignPermission(role->id, permissionId);
    }
}

void step63(AppDatabase& db) {
    // Two columns and one permission in a single step: the settings switch, the closing report
    // switch, then the grant. Only the first is guarded by a column check.
    reportedStep(
        QStringLiteral("💾 Migración 63: Agregando switches de app móvil y correo de cierre..."), errorIn(63),
        completed(63), [&] {
            // A file older than the settings table got this column with the table in
            // step 36; the closing settings column after it must be added all the same.
            if (!tableHasColumn(db.connection(), Settings::schema().name(), QStringLiteral("cloud_sync_enabled")))
                addColumn<Settings>(db, "cloud_sync_enabled");
            addColumn<ClosingSettingsTable>(db, "email_closure_report_enabled");
            grantPayrollReportPermission(db);
        });
}

void step64(AppDatabase& db) {
    // The number given to errorIn and completed has to match the one paired with this function in
    // migrationSteps63To74, here and in the other steps, or the messages would name a different
    // step.
    reportedStep(QStringLiteral("⌨️ Migración 64: Agregando keyboardFloatingFieldsEnabled..."), errorIn(64),
                 completed(64), [&] { addColumn<Settings>(db, "keyboard_floating_fields_enabled"); });
}

void step65(AppDatabase& db) {
    reportedStep(QStringLiteral("🏭 Migración 65: Creando tablas de Producción..."), errorIn(65), completed(65), [&] {
        createTable<ProductionCalibrationsTable>(db);
        createTable<ProductionOrdersTable>(db);
        createTable<ProductionOrderItemsTable>(db);
        createTable<RecipesTable>(db);
        // The seed comes after the four createTable calls, so that the tables exist by the time it
        // runs.
        AppDatabaseMigrations::seedInitialProductionCalibration(db);
    });
}

void step66(AppDatabase& db) {
    reportedStep(QStringLiteral("📖 Migración 66: Agregando scaleMode a Recipes..."), errorIn(66), completed(66),
                 [&] { addColumn<RecipesTable>(db, "scale_mode"); });
}

void step67(AppDatabase& db) {
    reportedStep(QStringLiteral("🔗 Migración 67: Agregando massTypeId a Recipes..."), errorIn(67), completed(67),
                 [&] { addColumn<RecipesTable>(db, "mass_type_id"); });
}

void step68(AppDatabase& db) {
    reportedStep(QStringLiteral("🏢 Migración 68: Agregando businessName a GeneralSettings..."), errorIn(68),
                 completed(68), [&] { addColumn<Settings>(db, "business_name"); });
}

void step69(AppDatabase& db) {
    reportedStep(QStringLiteral("🍞 Migración 69: Agregando subProductBreakdownJson a ProductionOrderItems..."),
                 errorIn(69), completed(69),
                 [&] { addColumn<ProductionOrderItemsTable>(db, "sub_product_breakdown_json"); });
}

void step70(AppDatabase& db) {
    reportedStep(QStringLiteral("🛡️ Migración 70: Agregando hideClosingIndicator a GeneralSettings..."),
                 errorIn(70), completed(70), [&] { addColumn<Settings>(db, "hide_closing_indicator"); });
}

void step71(AppDatabase& db) {
    // The loop below makes one addColumn call per name, in this order. The array is static, so the
    // lambda uses it without capturing a copy.
    static const char* const kColumns[] = {"report_json", "email_status", "email_sent_at",
                                           "email_error", "print_status", "printed_at"};
    reportedStep(QStringLiteral("📜 Migración 71: Agregando historial de reporte a PayrollPeriods..."), errorIn(71),
                 completed(71), [&] {
                     for (const char* column : kColumns) addColumn<PayrollPeriodsTable>(db, column);
                 });
}

void step72(AppDatabase& db) {
    reportedStep(QStringLiteral("🎓 Migración 72: Agregando estado del tutorial a GeneralSettings..."), errorIn(72),
                 completed(72), [&] {
                     // Both columns come before the UPDATE: SQLite refuses a statement that names
                     // a column the table does not have. The UPDATE sets the status to 1 only
                     // where is_first_setup_completed is 1; other rows keep the value the new
                     // column came with, and the tour step is left alone everywhere.
                     addColumn<Settings>(db, "onboarding_tour_status");
                     addColumn<Settings>(db, "onboarding_tour_step");
                     // An installation already set up does not get the tour.
                     execute(db, QStringLiteral("UPDATE general_settings_table SET onboarding_tour_status = 1 WHERE "
                                                "is_first_setup_completed = 1;"));
                 });
}

// Makes three independent changes, each in its own block with its own warning prefix, so a message
// tells which of them it is about: the movement flag, the invoices table or the settings switch.
void step73(AppDatabase& db) {
    consoleLine(QStringLiteral("💸 Migración 73: gasto personal y facturas acumuladas..."));
    block(QStringLiteral("⚠️ Migración 73 (isPersonalExpense): "),
          [&] { addColumn<CashMovementsTable>(db, "is_personal_expense"); });
    block(QStringLiteral("⚠️ Migración 73 (accumulatedInvoices): "),
          [&] { createTable<AccumulatedInvoicesTable>(db); });
    block(QStringLiteral("⚠️ Migración 73 (personalExpenseEnabled): "),
          [&] { addColumn<Settings>(db, "personal_expense_enabled"); });
}

// Adds the switch for accumulated invoices; the table itself comes from step 73.
void step74(AppDatabase& db) {
    block(QStringLiteral("⚠️ Migración 74 (accumulatedInvoiceEnabled): "),
          [&] { addColumn<Settings>(db, "accumulated_invoice_enabled"); });
}

}  // namespace

// Pairs each step number with its function, in ascending order. The list is built on the first
// call and lives until the program ends, so callers may keep the reference. A new step needs its
// function above and its entry here.
const std::vector<Step>& migrationSteps63To74() {
    static const std::vector<Step> steps = {
        {63, step63}, {64, step64}, {65, step65}, {66, step66}, {67, step67}, {68, step68},
        {69, step69}, {70, step70}, {71, step71}, {72, step72}, {73, step73}, {74, step74},
    };
    return steps;
}
