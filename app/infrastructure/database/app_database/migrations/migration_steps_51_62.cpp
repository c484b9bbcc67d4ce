// Steps 51 to 62: printers, credit sales, inventory, currency and theme, and
// the automatic backup settings.

#include "infrastructure/database/app_database/migrations/migration_kit.h"

using namespace MigrationKit;

namespace {

using Settings = GeneralSettingsTable;

// Unlike the silent early steps, a failure here is written to the console and the log under the
// step's number, and the upgrade then continues.
void step51(AppDatabase& db) {
    block(errorIn(51), [&] { addColumn<BillingSettingsTable>(db, "printer_mac_address"); });
}

void step52(AppDatabase& db) {
    block(errorIn(52), [&] { addColumn<ClosingSettingsTable>(db, "printer_mac_address"); });
}

void step53(AppDatabase& db) {
    block(errorIn(53), [&] { addColumn<Settings>(db, "client_id"); });
}

void step54(AppDatabase& db) {
    reportedStep(QStringLiteral("💰 Migración 54: Creando tabla de Abonos (CreditPayments)..."), errorIn(54),
                 completed(54), [&] { createTable<CreditPaymentsTable>(db); });
}

// A single condition covers both values: only rows whose is_credit is NULL are set to no credit
// and nothing owed. A row that already has is_credit keeps its balance as it is.
void step55(AppDatabase& db) {
    reportedStep(
        QStringLiteral("🧾 Migración 55: Agregando isCredit y balance a Invoices..."), errorIn(55), completed(55),
        [&] {
            addColumn<InvoicesTable>(db, "is_credit");
            addColumn<InvoicesTable>(db, "balance");
            execute(db, QStringLiteral("UPDATE invoices SET is_credit = 0, balance = 0.0 WHERE is_credit IS NULL;"));
        });
}

// The fill matters only for rows left NULL by the add; if the column's declaration carries a
// default, SQLite gives it to the existing rows and the UPDATE matches none.
void step56(AppDatabase& db) {
    reportedStep(QStringLiteral("🧾 Migración 56: Agregando enableCreditSales a BillingSettings..."), errorIn(56),
                 completed(56), [&] {
                     addColumn<BillingSettingsTable>(db, "enable_credit_sales");
                     execute(db, QStringLiteral("UPDATE billing_settings SET enable_credit_sales = 0 WHERE "
                                                "enable_credit_sales IS NULL;"));
                 });
}

// Each part has its own block, so a failure is reported under that part's name and the rest still
// run. The last line marks the end of the step whatever the blocks reported, whereas
// reportedStep() writes it only on success.
void step57(AppDatabase& db) {
    consoleLine(QStringLiteral("📦 Migración 57: Creando kardex y agregando status/enableInventory..."));
    block(QStringLiteral("⚠️ Error en migración 57 (stockMovements): "),
          [&] { createTable<StockMovementsTable>(db); });
    block(QStringLiteral("⚠️ Error en migración 57 (lowStockThreshold): "),
          [&] { addColumn<ProductsTable>(db, "low_stock_threshold"); });
    block(QStringLiteral("⚠️ Error en migración 57 (invoices.status): "), [&] {
        // Sales made before the column existed become active ones.
        addColumn<InvoicesTable>(db, "status");
        execute(db, QStringLiteral("UPDATE invoices SET status = 'active' WHERE status IS NULL;"));
    });
    block(QStringLiteral("⚠️ Error en migración 57 (enableInventory): "), [&] {
        addColumn<Settings>(db, "enable_inventory");
        fillNulls<Settings>(db, "enable_inventory", "0");
    });
    // Brings the inventory permissions.
    block(QStringLiteral("⚠️ Error en migración 57 (seed permisos inventario): "),
          [&] { db.initializeSeedData(); });
    consoleLine(completed(57));
}

void step58(AppDatabase& db) {
    reportedStep(QStringLiteral("📦 Migración 58: Agregando lowStockAlertThreshold y blockSaleWhenOutOfStock..."),
                 errorIn(58), completed(58), [&] {
                     // This column gets no fill: existing rows hold the default of its
                     // declaration, or NULL if it has none. Only the switch after it is set to 0.
                     addColumn<Settings>(db, "low_stock_alert_threshold");
                     addColumn<Settings>(db, "block_sale_when_out_of_stock");
                     fillNulls<Settings>(db, "block_sale_when_out_of_stock", "0");
                 });
}

void step59(AppDatabase& db) {
    reportedStep(QStringLiteral("🖨️ Migración 59: Agregando inventoryPrinterName y inventoryPaperSize..."),
                 errorIn(59), completed(59), [&] {
                     addColumn<Settings>(db, "inventory_printer_name");
                     addColumn<Settings>(db, "inventory_paper_size");
                     // fillNulls() puts the value into the SQL as it stands, so a text needs its
                     // own single quotes: the result is SET inventory_paper_size = 'A4'. Without
                     // them SQLite would read A4 as a column name and the step would fail.
                     fillNulls<Settings>(db, "inventory_paper_size", "'A4'");
                 });
}

void step60(AppDatabase& db) {
    reportedStep(QStringLiteral("🖨️ Migración 60: Agregando inventoryPrinterMacAddress..."), errorIn(60),
                 completed(60), [&] { addColumn<Settings>(db, "inventory_printer_mac_address"); });
}

void step61(AppDatabase& db) {
    // Pairs of column and SQL value, the texts again with their quotes inside.
    static const std::pair<const char*, const char*> kColumns[] = {
        {"currency_code", "'CRC'"}, {"theme_mode", "'light'"}, {"theme_style_id", "'purpura_clasico'"}};
    reportedStep(QStringLiteral("💱 Migración 61: Agregando currencyCode, themeMode y themeStyleId..."), errorIn(61),
                 completed(61), [&] {
                     for (const auto& column : kColumns) addColumn<Settings>(db, column.first);
                     // Runs once all three columns exist. For the second pair it sets theme_mode
                     // to 'light' where it is NULL; a value already stored is kept.
                     for (const auto& [column, value] : kColumns) fillNulls<Settings>(db, column, value);
                 });
}

// Creates the table alone; no settings row is inserted here.
void step62(AppDatabase& db) {
    reportedStep(QStringLiteral("💾 Migración 62: Creando auto_backup_settings..."), errorIn(62), completed(62),
                 [&] { createTable<AutoBackupSettingsTable>(db); });
}

}  // namespace

// A step runs only if its pair is in this list, and the pairs must stay in ascending order. A file
// stored at 56 starts here with step 57, while one at 50 or below goes through all twelve.
const std::vector<Step>& migrationSteps51To62() {
    static const std::vector<Step> steps = {
        {51, step51}, {52, step52}, {53, step53}, {54, step54}, {55, step55}, {56, step56},
        {57, step57}, {58, step58}, {59, step59}, {60, step60}, {61, step61}, {62, step62},
    };
    return steps;
}
