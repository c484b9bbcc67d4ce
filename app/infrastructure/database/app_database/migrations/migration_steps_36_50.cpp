// Steps 36 to 50: general settings, employees, synchronisation and shifts.

#include "infrastructure/database/app_database/migrations/migration_kit.h"
#include "infrastructure/database/daos/general_settings_dao.h"

using namespace MigrationKit;

namespace {

using Settings = GeneralSettingsTable;

// A failed creation is passed over here, but whatever ensureInitialized() throws leaves the step.
void step36(AppDatabase& db) {
    silentBlock([&] { createTable<Settings>(db); });
    // Not guarded: without its settings row the file is not upgraded.
    db.generalSettingsDao().ensureInitialized();
}

// When the column exists already, SQLite's duplicate-column error is swallowed and the upgrade
// goes on; a file that cannot be read or written still stops it.
void step37(AppDatabase& db) {
    silentBlock([&] { addColumn<Settings>(db, "business_email"); });
}

void step38(AppDatabase& db) {
    silentBlock([&] { addColumn<CashMovementsTable>(db, "user_id"); });
}

// The add must come first, because the UPDATE names the new column. If the add fails the block
// ends there and no row is touched.
void step39(AppDatabase& db) {
    silentBlock([&] {
        addColumn<BillingSettingsTable>(db, "show_quantity_dialog");
        execute(db, QStringLiteral(
                        "UPDATE billing_settings SET show_quantity_dialog = 1 WHERE show_quantity_dialog IS NULL;"));
    });
}

void step40(AppDatabase& db) {
    silentBlock([&] {
        addColumn<ClosingSettingsTable>(db, "show_movements_detail");
        fillNulls<ClosingSettingsTable>(db, "show_movements_detail", "1");
    });
}

// One block for everything: if the first add fails, the second column, both fills and the seeding
// are skipped in this step. ensureDeclaredSchema(), run after the last step, makes the columns
// still lacking.
void step41(AppDatabase& db) {
    block(errorIn(41), [&] {
        addColumn<Settings>(db, "block_closing_exit");
        addColumn<Settings>(db, "is_closing_in_process");
        fillNulls<Settings>(db, "block_closing_exit", "0");
        fillNulls<Settings>(db, "is_closing_in_process", "0");
        db.initializeSeedData();
    });
}

void step42(AppDatabase& db) {
    block(errorIn(42), [&] {
        addColumn<Settings>(db, "show_current_sale_data");
        fillNulls<Settings>(db, "show_current_sale_data", "0");
    });
}

// Movements come last because their rows refer to an employee and a period.
void step43(AppDatabase& db) {
    block(errorIn(43), [&] {
        createTable<EmployeesTable>(db);
        createTable<PayrollPeriodsTable>(db);
        createTable<EmployeeMovementsTable>(db);
    });
}

// Three blocks rather than one, so that a column already present does not hold back the others: a
// file that has entry_date but lacks exit_date still gets exit_date.
void step44(AppDatabase& db) {
    silentBlock([&] { addColumn<EmployeesTable>(db, "entry_date"); });
    silentBlock([&] { addColumn<EmployeesTable>(db, "exit_date"); });
    silentBlock([&] { addColumn<EmployeeMovementsTable>(db, "authorized_by"); });
}

// Changes no table itself; it repeats the seeding that _onCreate() uses, here on a file that
// already holds the shop's data.
void step45(AppDatabase& db) {
    block(errorIn(45), [&] { db.initializeSeedData(); });
}

void step46(AppDatabase& db) {
    block(errorIn(46), [&] { addColumn<Settings>(db, "cloud_business_id"); });
}

void step47(AppDatabase& db) {
    reportedStep(QStringLiteral("☁️ Migración 47: Agregando isSynced a Invoices..."), errorIn(47),
                 QStringLiteral("✅ Migración 47 completada. Historial marcado como sincronizado."), [&] {
                     // This add also guards the UPDATE below, which has no WHERE and marks every
                     // sale. If the step is repeated, the add fails on the existing column and the
                     // block ends, so newer sales still waiting for upload keep their mark.
                     addColumn<InvoicesTable>(db, "is_synced");
                     // Sales made before the sync existed are not uploaded.
                     execute(db, QStringLiteral("UPDATE invoices SET is_synced = 1"));
                 });
}

void step48(AppDatabase& db) {
    static const char* const kColumns[] = {"hide_current_box_data", "hide_cash_in_movements", "hide_cash_in_closing",
                                           "enable_shifts"};
    reportedStep(QStringLiteral("🛡️ Migración 48: Agregando opciones de privacidad y turnos..."), errorIn(48),
                 completed(48), [&] {
                     // All four columns are added before the first fill; one failed add skips the
                     // fills and the completion line.
                     for (const char* column : kColumns) addColumn<Settings>(db, column);
                     for (const char* column : kColumns) fillNulls<Settings>(db, column, "0");
                 });
}

void step49(AppDatabase& db) {
    reportedStep(QStringLiteral("⏱️ Migración 49: Creando infraestructura de Turnos..."),
                 QStringLiteral("⚠️ Error crítico en migración 49: "),
                 QStringLiteral("✅ Migración 49 completada con éxito."), [&] {
                     // The table is made before the two columns that point to its shifts; if it
                     // cannot be created, this step adds neither.
                     createTable<WorkShiftsTable>(db);
                     addColumn<InvoicesTable>(db, "work_shift_id");
                     addColumn<CashMovementsTable>(db, "work_shift_id");
                 });
}

void step50(AppDatabase& db) {
    reportedStep(QStringLiteral("📊 Migración 50: Creando tabla de Detalles de Turno (Arqueo)..."),
                 QStringLiteral("⚠️ Error crítico en migración 50: "),
                 QStringLiteral("✅ Migración 50 completada con éxito."),
                 [&] { createTable<WorkShiftDetailsTable>(db); });
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. The number in each pair decides whether its step runs: a file stored at 40 skips 36
// to 40 and starts with 41. The ascending order matters, since step 44 alters tables that step 43
// creates.
const std::vector<Step>& migrationSteps36To50() {
    static const std::vector<Step> steps = {
        {36, step36}, {37, step37}, {38, step38}, {39, step39}, {40, step40}, {41, step41}, {42, step42}, {43, step43},
        {44, step44}, {45, step45}, {46, step46}, {47, step47}, {48, step48}, {49, step49}, {50, step50},
    };
    return steps;
}
