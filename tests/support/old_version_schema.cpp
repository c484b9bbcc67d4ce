/*
 * Builds databases of past versions by filtering today's table declarations through one list of
 * dated changes. `changeOf` finds the step that brought in a table or column, `hasTable` and
 * `hasColumn` compare its version with the one asked for, and `create` and `upgradedColumnOrder`
 * apply those two tests to the declarations. What the list doesn't mention counts as present from
 * the beginning, so a table or column added by a new step needs its entry here, or older files
 * would be built with it already inside.
 */
#include "support/old_version_schema.h"

#include "infrastructure/database/tables/all_tables.h"

#include <vector>

namespace {

// One table or column brought in by a step. A step with several changes has several entries under
// the same version, as 43 does with its three tables, and their order matters:
// `upgradedColumnOrder` appends columns in list order.
struct Change {
    // The first version that has the change: a file of exactly this version already holds it.
    int version;
    const char* table;
    const char* column;  // null: the step creates the table
};

// What the upgrade steps create and add, in step order.
const std::vector<Change> kChanges = {
    {36, "general_settings_table", nullptr},
    {37, "general_settings_table", "business_email"},
    {38, "cash_movements", "user_id"},
    {39, "billing_settings", "show_quantity_dialog"},
    {40, "closing_settings_table", "show_movements_detail"},
    {41, "general_settings_table", "block_closing_exit"},
    {41, "general_settings_table", "is_closing_in_process"},
    {42, "general_settings_table", "show_current_sale_data"},
    {43, "employees", nullptr},
    {43, "payroll_periods", nullptr},
    {43, "employee_movements", nullptr},
    {44, "employees", "entry_date"},
    {44, "employees", "exit_date"},
    {44, "employee_movements", "authorized_by"},
    {46, "general_settings_table", "cloud_business_id"},
    {47, "invoices", "is_synced"},
    {48, "general_settings_table", "hide_current_box_data"},
    {48, "general_settings_table", "hide_cash_in_movements"},
    {48, "general_settings_table", "hide_cash_in_closing"},
    {48, "general_settings_table", "enable_shifts"},
    {49, "work_shifts", nullptr},
    {49, "invoices", "work_shift_id"},
    {49, "cash_movements", "work_shift_id"},
    {50, "work_shift_details", nullptr},
    {51, "billing_settings", "printer_mac_address"},
    {52, "closing_settings_table", "printer_mac_address"},
    {53, "general_settings_table", "client_id"},
    {54, "credit_payments", nullptr},
    {55, "invoices", "is_credit"},
    {55, "invoices", "balance"},
    {56, "billing_settings", "enable_credit_sales"},
    {57, "stock_movements", nullptr},
    {57, "products", "low_stock_threshold"},
    {57, "invoices", "status"},
    {57, "general_settings_table", "enable_inventory"},
    {58, "general_settings_table", "low_stock_alert_threshold"},
    {58, "general_settings_table", "block_sale_when_out_of_stock"},
    {59, "general_settings_table", "inventory_printer_name"},
    {59, "general_settings_table", "inventory_paper_size"},
    {60, "general_settings_table", "inventory_printer_mac_address"},
    {61, "general_settings_table", "currency_code"},
    {61, "general_settings_table", "theme_mode"},
    {61, "general_settings_table", "theme_style_id"},
    {62, "auto_backup_settings_table", nullptr},
    {63, "general_settings_table", "cloud_sync_enabled"},
    {63, "closing_settings_table", "email_closure_report_enabled"},
    {64, "general_settings_table", "keyboard_floating_fields_enabled"},
    {65, "production_calibrations", nullptr},
    {65, "production_orders", nullptr},
    {65, "production_order_items", nullptr},
    {65, "recipes", nullptr},
    {66, "recipes", "scale_mode"},
    {67, "recipes", "mass_type_id"},
    {68, "general_settings_table", "business_name"},
    {69, "production_order_items", "sub_product_breakdown_json"},
    {70, "general_settings_table", "hide_closing_indicator"},
    {71, "payroll_periods", "report_json"},
    {71, "payroll_periods", "email_status"},
    {71, "payroll_periods", "email_sent_at"},
    {71, "payroll_periods", "email_error"},
    {71, "payroll_periods", "print_status"},
    {71, "payroll_periods", "printed_at"},
    {72, "general_settings_table", "onboarding_tour_status"},
    {72, "general_settings_table", "onboarding_tour_step"},
    {73, "cash_movements", "is_personal_expense"},
    {73, "accumulated_invoices", nullptr},
    {73, "general_settings_table", "personal_expense_enabled"},
    {74, "general_settings_table", "accumulated_invoice_enabled"},
};

// With a null `column` it looks only for the entry that creates the table; otherwise only for the
// one that adds that column, so creation entries never match a column.
const Change* changeOf(const QString& table, const char* column) {
    for (const Change& change : kChanges)
        if (table == QLatin1String(change.table) &&
            (column ? change.column && QLatin1String(column) == QLatin1String(change.column) : !change.column))
            return &change;
    // No entry means no step brought it in, which the callers read as there from the earliest
    // version.
    return nullptr;
}

}  // namespace

namespace OldVersionSchema {

bool hasTable(const QString& table, int version) {
    const Change* created = changeOf(table, nullptr);
    return !created || created->version <= version;
}

bool hasColumn(const QString& table, const QString& column, int version) {
    // A column can't be older than its table. Without this test, an unlisted column of `recipes`
    // would count as present at 64, though the table comes at 65.
    if (!hasTable(table, version)) return false;
    // The Latin-1 copy lives only until the call ends; the result points into `kChanges`, not into
    // that text.
    const Change* added = changeOf(table, column.toLatin1().constData());
    return !added || added->version <= version;
}

void create(SqliteConnection& connection, int version) {
    for (const TableSchema* schema : allTableSchemas()) {
        // With no table, every column would be filtered out too, leaving a CREATE TABLE without
        // columns.
        if (!hasTable(schema->name(), version)) continue;
        std::vector<ColumnDef> columns;
        // Columns keep their declared order, the same order `upgradedColumnOrder` gives for the
        // part a file already had.
        for (const ColumnDef& column : schema->columns())
            if (hasColumn(schema->name(), column.sqlName, version)) columns.push_back(column);
        connection.execute(TableSchema(schema->name(), columns).createTableSql());
    }
    connection.execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

// For `recipes` from 65 the result is the declared columns without `scale_mode` and
// `mass_type_id`, then those two at the end, wherever the declaration puts them. From 64 the table
// doesn't exist yet, so the result is simply the declared order.
QStringList upgradedColumnOrder(const TableSchema& table, int version) {
    QStringList order;
    const bool existed = hasTable(table.name(), version);
    // A table created during the upgrade takes all its columns here, in declared order, including
    // those that have a later step of their own.
    for (const ColumnDef& column : table.columns())
        if (!existed || hasColumn(table.name(), column.sqlName, version)) order << column.sqlName;
    // Takes just the steps after `version`; earlier ones are already in the first part, and would
    // otherwise be listed twice.
    for (const Change& change : kChanges)
        if (existed && change.column && change.version > version && table.name() == QLatin1String(change.table))
            order << QString::fromLatin1(change.column);
    return order;
}

}  // namespace OldVersionSchema
