// The schema texts must match every installation's file character for character.

#include "table_fixture.h"

namespace {

// SQLite accepts an expression as a DEFAULT only inside parentheses, hence the outer pair.
// CURRENT_TIMESTAMP is UTC text, strftime('%s') turns it into seconds since 1970 but still returns
// text, and the CAST makes that an integer.
const char* const kNow = "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))";
// CURRENT_DATE carries no time, so this is the second at which the current UTC day began: 86400 at
// every hour of 2 January 1970. There is no CAST, so the text from strftime becomes an integer
// only through the INTEGER affinity of the columns that use it. Adding a CAST to match kNow would
// change the expected text of each table that holds $TODAY.
const char* const kToday = "(strftime('%s', CURRENT_DATE))";

// Takes its argument by value because QString::replace edits in place. Each replace covers every
// occurrence, which recipes needs: both its created_at and its updated_at hold $TODAY. A text with
// neither placeholder, such as that of categories, comes back unchanged.
QString withDefaults(QString sql) {
    return sql.replace(QStringLiteral("$NOW"), QLatin1String(kNow))
        .replace(QStringLiteral("$TODAY"), QLatin1String(kToday));
}

// In the order of creation.
const std::vector<std::pair<const char*, const char*>> kExpected = {
    {"products",
     R"(CREATE TABLE IF NOT EXISTS "products" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "name" TEXT NOT NULL, "description" TEXT NULL, "category_id" INTEGER NULL, "barcode" TEXT NULL, "price" REAL NOT NULL, "cost" REAL NULL, "stock" INTEGER NOT NULL DEFAULT 0, "low_stock_threshold" INTEGER NULL, "tax" REAL NULL, "is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)), "is_favorite" INTEGER NOT NULL DEFAULT 0 CHECK ("is_favorite" IN (0, 1)));)"},
    {"categories",
     R"(CREATE TABLE IF NOT EXISTS "categories" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "name" TEXT NOT NULL, "description" TEXT NULL);)"},
    {"customers",
     R"(CREATE TABLE IF NOT EXISTS "customers" ("id" INTEGER NOT NULL, "name" TEXT NOT NULL, "identification" TEXT NULL, "phone" TEXT NULL, "email" TEXT NULL, "address" TEXT NULL, "customer_type" TEXT NOT NULL, "created_at" INTEGER NOT NULL, PRIMARY KEY ("id"));)"},
    {"fiscal_closures",
     R"(CREATE TABLE IF NOT EXISTS "fiscal_closures" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "start_date_time" INTEGER NOT NULL, "end_date_time" INTEGER NULL, "opening_amount" REAL NOT NULL DEFAULT 0.0, "total_cash" REAL NOT NULL DEFAULT 0.0, "total_card" REAL NOT NULL DEFAULT 0.0, "status" TEXT NOT NULL, "observations" TEXT NULL, "balance_status" TEXT NOT NULL DEFAULT 'ok');)"},
    {"users",
     R"(CREATE TABLE IF NOT EXISTS "users" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "username" TEXT NOT NULL, "password_hash" TEXT NOT NULL, "is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)), "created_at" INTEGER NOT NULL DEFAULT $NOW);)"},
    {"work_shifts",
     R"(CREATE TABLE IF NOT EXISTS "work_shifts" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "fiscal_closure_id" INTEGER NOT NULL REFERENCES fiscal_closures (id), "user_id" INTEGER NOT NULL REFERENCES users (id), "start_time" INTEGER NOT NULL, "end_time" INTEGER NULL, "opening_amount" REAL NOT NULL DEFAULT 0.0, "reported_cash" REAL NULL, "difference" REAL NULL, "status" TEXT NOT NULL DEFAULT 'open', "observations" TEXT NULL);)"},
    {"invoices",
     R"(CREATE TABLE IF NOT EXISTS "invoices" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "customer_id" INTEGER NOT NULL REFERENCES customers (id), "fiscal_close_id" INTEGER NOT NULL REFERENCES fiscal_closures (id), "user_id" INTEGER NOT NULL REFERENCES users (id), "date" INTEGER NOT NULL, "subtotal" REAL NOT NULL, "tax" REAL NULL, "total" REAL NOT NULL, "is_synced" INTEGER NOT NULL DEFAULT 0 CHECK ("is_synced" IN (0, 1)), "work_shift_id" INTEGER NULL REFERENCES work_shifts (id), "is_credit" INTEGER NOT NULL DEFAULT 0 CHECK ("is_credit" IN (0, 1)), "balance" REAL NOT NULL DEFAULT 0.0, "status" TEXT NOT NULL DEFAULT 'active');)"},
    {"invoice_items",
     R"(CREATE TABLE IF NOT EXISTS "invoice_items" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "invoice_id" INTEGER NOT NULL REFERENCES invoices(id) ON DELETE CASCADE, "product_id" INTEGER NOT NULL REFERENCES products(id), "quantity" INTEGER NOT NULL, "price" REAL NOT NULL, "total" REAL NOT NULL);)"},
    {"fiscal_closure_details",
     R"(CREATE TABLE IF NOT EXISTS "fiscal_closure_details" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "closure_id" INTEGER NOT NULL REFERENCES fiscal_closures (id), "payment_method" TEXT NOT NULL, "expected_amount" REAL NOT NULL DEFAULT 0.0, "counted_amount" REAL NOT NULL DEFAULT 0.0, "difference" REAL NOT NULL DEFAULT 0.0, "note" TEXT NULL, "created_at" INTEGER NOT NULL DEFAULT $NOW);)"},
    {"payment_methods",
     R"(CREATE TABLE IF NOT EXISTS "payment_methods" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "name" TEXT NOT NULL, "is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)), "accepts_change" INTEGER NOT NULL DEFAULT 0 CHECK ("accepts_change" IN (0, 1)));)"},
    {"payments",
     R"(CREATE TABLE IF NOT EXISTS "payments" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "invoice_id" INTEGER NOT NULL REFERENCES invoices (id) ON DELETE CASCADE, "method_id" INTEGER NOT NULL REFERENCES payment_methods (id) ON DELETE SET NULL, "amount" REAL NOT NULL, "received_amount" REAL NULL, "change_given" REAL NULL, "date" INTEGER NOT NULL DEFAULT $NOW, "note" TEXT NULL);)"},
    {"cash_movements",
     R"(CREATE TABLE IF NOT EXISTS "cash_movements" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "closure_id" INTEGER NOT NULL, "method_id" INTEGER NULL REFERENCES payment_methods (id), "user_id" INTEGER NULL REFERENCES users (id), "amount" REAL NOT NULL, "type" TEXT NOT NULL, "description" TEXT NULL, "created_at" INTEGER NOT NULL DEFAULT $NOW, "work_shift_id" INTEGER NULL REFERENCES work_shifts (id), "is_personal_expense" INTEGER NOT NULL DEFAULT 0 CHECK ("is_personal_expense" IN (0, 1)));)"},
    {"billing_settings",
     R"(CREATE TABLE IF NOT EXISTS "billing_settings" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "auto_print" INTEGER NOT NULL DEFAULT 0 CHECK ("auto_print" IN (0, 1)), "show_quantity_dialog" INTEGER NOT NULL DEFAULT 1 CHECK ("show_quantity_dialog" IN (0, 1)), "enable_credit_sales" INTEGER NOT NULL DEFAULT 0 CHECK ("enable_credit_sales" IN (0, 1)), "paper_size" TEXT NOT NULL DEFAULT '80mm', "printer_name" TEXT NOT NULL DEFAULT 'Ninguna', "printer_mac_address" TEXT NULL, "business_name" TEXT NOT NULL DEFAULT '', "phone" TEXT NULL, "address" TEXT NULL, "alignment" TEXT NOT NULL DEFAULT 'center', "show_column_headers" INTEGER NOT NULL DEFAULT 0 CHECK ("show_column_headers" IN (0, 1)), "show_quantity" INTEGER NOT NULL DEFAULT 1 CHECK ("show_quantity" IN (0, 1)), "show_unit_price" INTEGER NOT NULL DEFAULT 1 CHECK ("show_unit_price" IN (0, 1)), "show_subtotal" INTEGER NOT NULL DEFAULT 1 CHECK ("show_subtotal" IN (0, 1)), "show_iva" INTEGER NOT NULL DEFAULT 1 CHECK ("show_iva" IN (0, 1)), "show_discount" INTEGER NOT NULL DEFAULT 1 CHECK ("show_discount" IN (0, 1)), "footer_message" TEXT NOT NULL DEFAULT '¡GRACIAS POR SU COMPRA!', "template_json" TEXT NULL, "updated_at" INTEGER NOT NULL DEFAULT $NOW);)"},
    {"closing_settings_table",
     R"(CREATE TABLE IF NOT EXISTS "closing_settings_table" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "auto_print" INTEGER NOT NULL DEFAULT 0 CHECK ("auto_print" IN (0, 1)), "paper_size" TEXT NOT NULL DEFAULT '80mm', "printer_name" TEXT NOT NULL DEFAULT 'Ninguna', "printer_mac_address" TEXT NULL, "business_name" TEXT NOT NULL DEFAULT 'Tolvano POS', "address" TEXT NOT NULL DEFAULT '', "phone" TEXT NOT NULL DEFAULT '', "show_closing_number" INTEGER NOT NULL DEFAULT 1 CHECK ("show_closing_number" IN (0, 1)), "show_open_close_time" INTEGER NOT NULL DEFAULT 1 CHECK ("show_open_close_time" IN (0, 1)), "show_users" INTEGER NOT NULL DEFAULT 1 CHECK ("show_users" IN (0, 1)), "show_total_sales" INTEGER NOT NULL DEFAULT 1 CHECK ("show_total_sales" IN (0, 1)), "show_total_reported" INTEGER NOT NULL DEFAULT 1 CHECK ("show_total_reported" IN (0, 1)), "show_opening_amount" INTEGER NOT NULL DEFAULT 1 CHECK ("show_opening_amount" IN (0, 1)), "show_withdrawals" INTEGER NOT NULL DEFAULT 1 CHECK ("show_withdrawals" IN (0, 1)), "show_additions" INTEGER NOT NULL DEFAULT 1 CHECK ("show_additions" IN (0, 1)), "show_difference" INTEGER NOT NULL DEFAULT 1 CHECK ("show_difference" IN (0, 1)), "show_movements_detail" INTEGER NOT NULL DEFAULT 1 CHECK ("show_movements_detail" IN (0, 1)), "show_payment_methods_detail" INTEGER NOT NULL DEFAULT 1 CHECK ("show_payment_methods_detail" IN (0, 1)), "show_observations" INTEGER NOT NULL DEFAULT 1 CHECK ("show_observations" IN (0, 1)), "email_closure_report_enabled" INTEGER NOT NULL DEFAULT 0 CHECK ("email_closure_report_enabled" IN (0, 1)));)"},
    {"general_settings_table",
     R"(CREATE TABLE IF NOT EXISTS "general_settings_table" ("id" INTEGER NOT NULL DEFAULT 1, "is_first_setup_completed" INTEGER NOT NULL DEFAULT 0, "business_email" TEXT NULL, "business_name" TEXT NULL, "block_closing_exit" INTEGER NOT NULL DEFAULT 0, "is_closing_in_process" INTEGER NOT NULL DEFAULT 0, "show_current_sale_data" INTEGER NOT NULL DEFAULT 0, "hide_current_box_data" INTEGER NOT NULL DEFAULT 0, "hide_cash_in_movements" INTEGER NOT NULL DEFAULT 0, "hide_cash_in_closing" INTEGER NOT NULL DEFAULT 0, "hide_closing_indicator" INTEGER NOT NULL DEFAULT 0, "personal_expense_enabled" INTEGER NOT NULL DEFAULT 0, "accumulated_invoice_enabled" INTEGER NOT NULL DEFAULT 0, "onboarding_tour_status" INTEGER NOT NULL DEFAULT 0, "onboarding_tour_step" INTEGER NOT NULL DEFAULT 0, "enable_shifts" INTEGER NOT NULL DEFAULT 0, "enable_inventory" INTEGER NOT NULL DEFAULT 0, "low_stock_alert_threshold" INTEGER NULL, "block_sale_when_out_of_stock" INTEGER NOT NULL DEFAULT 0, "inventory_printer_name" TEXT NULL, "inventory_printer_mac_address" TEXT NULL, "inventory_paper_size" TEXT NOT NULL DEFAULT 'A4', "cloud_business_id" TEXT NULL, "cloud_sync_enabled" INTEGER NOT NULL DEFAULT 0, "client_id" TEXT NULL, "currency_code" TEXT NOT NULL DEFAULT 'CRC', "theme_mode" TEXT NOT NULL DEFAULT 'light', "theme_style_id" TEXT NOT NULL DEFAULT 'purpura_clasico', "keyboard_floating_fields_enabled" INTEGER NOT NULL DEFAULT 0, PRIMARY KEY ("id"));)"},
    {"roles",
     R"(CREATE TABLE IF NOT EXISTS "roles" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "name" TEXT NOT NULL, "description" TEXT NULL);)"},
    {"permissions",
     R"(CREATE TABLE IF NOT EXISTS "permissions" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "key" TEXT NOT NULL UNIQUE, "name" TEXT NOT NULL, "module" TEXT NOT NULL);)"},
    {"user_roles",
     R"(CREATE TABLE IF NOT EXISTS "user_roles" ("user_id" INTEGER NOT NULL REFERENCES users (id) ON DELETE CASCADE, "role_id" INTEGER NOT NULL REFERENCES roles (id) ON DELETE CASCADE, PRIMARY KEY ("user_id", "role_id"));)"},
    {"role_permissions",
     R"(CREATE TABLE IF NOT EXISTS "role_permissions" ("role_id" INTEGER NOT NULL REFERENCES roles (id) ON DELETE CASCADE, "permission_id" INTEGER NOT NULL REFERENCES permissions (id) ON DELETE CASCADE, PRIMARY KEY ("role_id", "permission_id"));)"},
    {"user_permissions",
     R"(CREATE TABLE IF NOT EXISTS "user_permissions" ("user_id" INTEGER NOT NULL REFERENCES users (id) ON DELETE CASCADE, "permission_id" INTEGER NOT NULL REFERENCES permissions (id) ON DELETE CASCADE, "allowed" INTEGER NOT NULL CHECK ("allowed" IN (0, 1)), PRIMARY KEY ("user_id", "permission_id"));)"},
    {"employees",
     R"(CREATE TABLE IF NOT EXISTS "employees" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "name" TEXT NOT NULL, "identification" TEXT NULL, "phone" TEXT NULL, "email" TEXT NULL, "position" TEXT NULL, "base_salary" REAL NOT NULL DEFAULT 0.0, "entry_date" INTEGER NULL, "exit_date" INTEGER NULL, "is_active" INTEGER NOT NULL DEFAULT 1 CHECK ("is_active" IN (0, 1)), "created_at" INTEGER NOT NULL DEFAULT $TODAY);)"},
    {"payroll_periods",
     R"(CREATE TABLE IF NOT EXISTS "payroll_periods" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "name" TEXT NULL, "start_date" INTEGER NOT NULL, "end_date" INTEGER NULL, "status" INTEGER NOT NULL, "total_amount" REAL NOT NULL DEFAULT 0.0, "report_json" TEXT NULL, "email_status" TEXT NULL, "email_sent_at" INTEGER NULL, "email_error" TEXT NULL, "print_status" TEXT NULL, "printed_at" INTEGER NULL);)"},
    {"employee_movements",
     R"(CREATE TABLE IF NOT EXISTS "employee_movements" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "employee_id" INTEGER NOT NULL REFERENCES employees (id), "period_id" INTEGER NOT NULL REFERENCES payroll_periods (id) ON DELETE CASCADE, "amount" REAL NOT NULL, "type" INTEGER NOT NULL, "note" TEXT NULL, "authorized_by" TEXT NULL, "transaction_date" INTEGER NOT NULL DEFAULT $TODAY);)"},
    {"work_shift_details", R"(CREATE TABLE IF NOT EXISTS "work_shift_details" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "work_shift_id" INTEGER NOT NULL REFERENCES work_shifts (id) ON DELETE CASCADE, "payment_method" TEXT NOT NULL, "expected_amount" REAL NOT NULL DEFAULT 0.0, "counted_amount" REAL NOT NULL DEFAULT 0.0, "difference" REAL NOT NULL DEFAULT 0.0, "created_at" INTEGER NOT NULL DEFAULT $NOW);)"},
    {"credit_payments",
     R"(CREATE TABLE IF NOT EXISTS "credit_payments" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "customer_id" INTEGER NOT NULL REFERENCES customers (id), "invoice_id" INTEGER NOT NULL REFERENCES invoices (id), "method_id" INTEGER NOT NULL REFERENCES payment_methods (id), "fiscal_close_id" INTEGER NOT NULL REFERENCES fiscal_closures (id), "work_shift_id" INTEGER NULL REFERENCES work_shifts (id), "amount" REAL NOT NULL, "date" INTEGER NOT NULL DEFAULT $NOW, "note" TEXT NULL);)"},
    {"stock_movements",
     R"(CREATE TABLE IF NOT EXISTS "stock_movements" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "product_id" INTEGER NOT NULL REFERENCES products (id), "type" TEXT NOT NULL, "quantity" INTEGER NOT NULL, "previous_stock" INTEGER NOT NULL, "new_stock" INTEGER NOT NULL, "reference_invoice_id" INTEGER NULL, "user_id" INTEGER NULL, "note" TEXT NULL, "created_at" INTEGER NOT NULL DEFAULT $NOW);)"},
    {"auto_backup_settings_table",
     R"(CREATE TABLE IF NOT EXISTS "auto_backup_settings_table" ("id" INTEGER NOT NULL DEFAULT 1, "enabled" INTEGER NOT NULL DEFAULT 0, "folder_path" TEXT NULL, "on_closure" INTEGER NOT NULL DEFAULT 0, "on_exit" INTEGER NOT NULL DEFAULT 0, "groups" TEXT NOT NULL DEFAULT '', "last_run_at" INTEGER NULL, PRIMARY KEY ("id"));)"},
    {"production_calibrations",
     R"(CREATE TABLE IF NOT EXISTS "production_calibrations" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "version" TEXT NOT NULL, "calibration_json" TEXT NOT NULL, "is_active" INTEGER NOT NULL DEFAULT 0 CHECK ("is_active" IN (0, 1)), "created_at" INTEGER NOT NULL DEFAULT $TODAY, "source" TEXT NOT NULL, "notes" TEXT NULL);)"},
    {"production_orders",
     R"(CREATE TABLE IF NOT EXISTS "production_orders" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "created_at" INTEGER NOT NULL DEFAULT $TODAY, "mass_type_id" TEXT NOT NULL, "calibration_version" TEXT NOT NULL, "calculated_kg" REAL NOT NULL, "recommended_kg" REAL NOT NULL, "prepared_kg" REAL NULL, "result" TEXT NULL, "leftover_kg" REAL NULL, "shortage_kg" REAL NULL, "notes" TEXT NULL, "created_by" TEXT NULL);)"},
    {"production_order_items",
     R"(CREATE TABLE IF NOT EXISTS "production_order_items" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "order_id" INTEGER NOT NULL REFERENCES production_orders (id) ON DELETE CASCADE, "product_id" INTEGER NOT NULL REFERENCES products (id), "quantity" REAL NOT NULL, "unit" TEXT NOT NULL, "coefficient_used_kg" REAL NOT NULL, "sub_product_breakdown_json" TEXT NULL);)"},
    {"recipes",
     R"(CREATE TABLE IF NOT EXISTS "recipes" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "name" TEXT NOT NULL, "type" TEXT NOT NULL, "product_id" INTEGER NULL REFERENCES products (id), "mass_type_id" TEXT NULL, "ingredients_json" TEXT NOT NULL, "instructions_json" TEXT NOT NULL, "scale_mode" TEXT NOT NULL DEFAULT 'personalizada', "temperature" TEXT NULL, "time_minutes" INTEGER NULL, "observations" TEXT NULL, "version" INTEGER NOT NULL DEFAULT 1, "created_at" INTEGER NOT NULL DEFAULT $TODAY, "updated_at" INTEGER NOT NULL DEFAULT $TODAY);)"},
    {"accumulated_invoices",
     R"(CREATE TABLE IF NOT EXISTS "accumulated_invoices" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "closure_id" INTEGER NOT NULL, "amount" REAL NOT NULL, "description" TEXT NULL, "user_id" INTEGER NULL, "created_at" INTEGER NOT NULL DEFAULT $NOW);)"},
};

}  // namespace

// Tables are matched by position, so moving one in allTableSchemas() fails here even when its text
// is right. The order in kExpected puts each referenced table before the tables that refer to it;
// payment_methods, for instance, stands ahead of payments, cash_movements and credit_payments.
// Keep to that when adding a table.
TEST(TableSchema, CreateTableTextOfEveryTableInCreationOrder) {
    const auto& schemas = allTableSchemas();
    // This has to be an ASSERT: it leaves the test when the sizes differ, so the loop below, which
    // is bounded by schemas alone, cannot index past the end of kExpected.
    ASSERT_EQ(schemas.size(), kExpected.size());
    for (std::size_t i = 0; i < schemas.size(); ++i) {
        SCOPED_TRACE(kExpected[i].first);
        EXPECT_EQ(schemas[i]->name().toStdString(), kExpected[i].first);
        // Even spacing counts. invoice_items has "REFERENCES invoices(id)" where payments has
        // "REFERENCES invoices (id)", and the flags of general_settings_table have no CHECK while
        // those of billing_settings do, so a generator that evened these out would fail. The
        // expected text is decoded with fromUtf8 because the footer default of billing_settings
        // starts with a character outside ASCII; read as Latin-1 it would become two characters.
        EXPECT_EQ(schemas[i]->createTableSql().toStdString(),
                  withDefaults(QString::fromUtf8(kExpected[i].second)).toStdString());
    }
}

TEST_F(TableFixture, EveryTableIsCreatedAndCreatingAgainChangesNothing) {
    // The count is taken before this test creates anything, so it measures what the fixture made.
    // SQLite adds its own sqlite_sequence table once a table uses AUTOINCREMENT; without the NOT
    // LIKE filter the result would be 33. The 32 equals the number of entries in kExpected and has
    // to be raised with it.
    EXPECT_EQ(std::get<qint64>(
                  db->queryValue("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'")
                      .storage()),
              32);
    // IF NOT EXISTS makes each statement a no-op on an existing table, even where the stored
    // definition differs from the text. Running these again therefore never brings an old table up
    // to date; a new column needs the text from addColumnSql(). A refused statement would throw
    // out of execute() and fail the test.
    for (const TableSchema* schema : allTableSchemas()) db->execute(schema->createTableSql());
}

// Each expected text repeats the column's part of the CREATE TABLE text in kExpected, so a column
// added later gets the same type, default and check as one created with its table. addColumnSql()
// only builds the string; no database takes part.
TEST(TableSchema, AddColumnTextUsesTheColumnDefinition) {
    // The argument is the column's SQL name, not the C++ form such as customerType that
    // ColumnDef::fieldName holds. The default is what lets a NOT NULL column be added at all:
    // SQLite refuses one whose default is null.
    EXPECT_EQ(
        GeneralSettingsTable::schema().addColumnSql("accumulated_invoice_enabled").toStdString(),
        R"(ALTER TABLE "general_settings_table" ADD COLUMN "accumulated_invoice_enabled" INTEGER NOT NULL DEFAULT 0;)");
    // The CHECK follows the default and repeats the quoted column name, as in the CREATE TABLE
    // text, so the added column accepts 0 and 1 and refuses 2.
    EXPECT_EQ(
        InvoicesTable::schema().addColumnSql("is_synced").toStdString(),
        R"(ALTER TABLE "invoices" ADD COLUMN "is_synced" INTEGER NOT NULL DEFAULT 0 CHECK ("is_synced" IN (0, 1));)");
    // A text default keeps its single quotes inside the statement. It is a constant, which
    // matters: SQLite will not add a column whose default is a parenthesised expression, such as
    // created_at of recipes, to a table that already holds rows.
    EXPECT_EQ(RecipesTable::schema().addColumnSql("scale_mode").toStdString(),
              R"(ALTER TABLE "recipes" ADD COLUMN "scale_mode" TEXT NOT NULL DEFAULT 'personalizada';)");
    // An unknown column name gives an exception instead of an empty or partial statement, so a
    // misspelt name stops before any SQL reaches the database.
    EXPECT_THROW(RecipesTable::schema().addColumnSql("nope"), std::invalid_argument);
}

TEST(TableSchema, KeysAndRequiredColumns) {
    // The order of a composite key is part of the result, because QStringList equality compares
    // position by position. The extra parentheses keep the preprocessor from splitting the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(UserRolesTable::schema().primaryKey(), (QStringList{"user_id", "role_id"}));
    // products declares its key on the column itself, user_roles in a clause at the end of the
    // table; primaryKey() reports both forms in the same way.
    EXPECT_EQ(ProductsTable::schema().primaryKey(), QStringList{"id"});
    // Walks the columns in table order, so the lists below fix that order too. The columns
    // expected in them are those that are NOT NULL, have no default and are not filled in by
    // SQLite itself.
    auto required = [](const TableSchema& schema) {
        QStringList names;
        for (const ColumnDef& column : schema.columns())
            if (column.requiredOnInsert) names << column.fieldName;
        return names;
    };
    // id is NOT NULL without a default and yet absent, because a single INTEGER primary key is
    // SQLite's row id and gets a value when none is given. createdAt is present since
    // customers.created_at has no default, unlike users.created_at, which falls back to $NOW.
    EXPECT_EQ(required(CustomersTable::schema()), (QStringList{"name", "customerType", "createdAt"}));
    // Of thirteen columns six remain: id is assigned by SQLite, tax and work_shift_id may be null,
    // and is_synced, is_credit, balance and status have defaults.
    EXPECT_EQ(required(InvoicesTable::schema()),
              (QStringList{"customerId", "fiscalCloseId", "userId", "date", "subtotal", "total"}));
    // Both key columns must be given: in a key of two columns neither is the row id, so SQLite
    // makes up no value. allowed has a CHECK but no default, so the caller must state it.
    EXPECT_EQ(required(UserPermissionsTable::schema()), (QStringList{"userId", "permissionId", "allowed"}));
    // Every column here is nullable or has a default, id included, so a row can be inserted
    // without giving any value. A new NOT NULL column without a default would end that and fail
    // this line.
    EXPECT_TRUE(required(GeneralSettingsTable::schema()).isEmpty());
    EXPECT_TRUE(required(AutoBackupSettingsTable::schema()).isEmpty());
}

TEST(TableSchema, DescriptionsCompareByTableAndAlias) {
    // Built without a connection, unlike the tables in the transaction tests that write: names,
    // aliases and keys come from the description alone.
    ProductsTable products;
    EXPECT_EQ(products.aliasedName(), "products");
    const ProductsTable aliased = products.createAlias("p");
    EXPECT_EQ(aliased.aliasedName(), "p");
    EXPECT_EQ(aliased.tableName(), "products");
    // The same table under two names counts as two, as a self-join needs, where "products" and "p"
    // stand for different rows. It also shows that createAlias() left products itself without the
    // alias.
    EXPECT_FALSE(products == aliased);
    // Two aliases created separately are equal, so the comparison looks at content and not at the
    // object. The hash on the next line has to agree with it, or a hash container would miss an
    // entry that is equal to the key.
    EXPECT_TRUE(aliased == products.createAlias("p"));
    EXPECT_EQ(aliased.hash(), products.createAlias("p").hash());
    // The column is qualified with the alias because, after FROM products AS p, SQLite no longer
    // resolves "products"."category_id". Each part has its own quotes; one pair around both would
    // make a single identifier with a dot in it.
    EXPECT_EQ(aliased.categoryId().sql(), R"("p"."category_id")");
    // products has no UNIQUE constraint, and its primary key is not counted among the unique keys.
    EXPECT_TRUE(products.uniqueKeys().isEmpty());
}

// Every table's whole description must build, not only the parts used here.
#define TOLVANO_INSTANTIATE(Table) template class TableDescription<Table, Table::Row, Table::Companion>;
// An explicit instantiation compiles every non-template member function for that table, whereas
// ordinary use compiles only the members that are called and would leave an error in the others
// hidden. The lines stand outside the unnamed namespace because an explicit instantiation must sit
// in a namespace that encloses the template, and each may occur once in the whole program. The
// macro supplies the semicolon. The tests above do not look at this list, so a new table needs its
// own line here as well as an entry in kExpected.
TOLVANO_INSTANTIATE(ProductsTable)
TOLVANO_INSTANTIATE(CategoriesTable)
TOLVANO_INSTANTIATE(CustomersTable)
TOLVANO_INSTANTIATE(FiscalClosuresTable)
TOLVANO_INSTANTIATE(UsersTable)
TOLVANO_INSTANTIATE(WorkShiftsTable)
TOLVANO_INSTANTIATE(InvoicesTable)
TOLVANO_INSTANTIATE(InvoiceItemsTable)
TOLVANO_INSTANTIATE(FiscalClosureDetailsTable)
TOLVANO_INSTANTIATE(PaymentMethodsTable)
TOLVANO_INSTANTIATE(PaymentsTable)
TOLVANO_INSTANTIATE(CashMovementsTable)
TOLVANO_INSTANTIATE(BillingSettingsTable)
TOLVANO_INSTANTIATE(ClosingSettingsTable)
TOLVANO_INSTANTIATE(GeneralSettingsTable)
TOLVANO_INSTANTIATE(RolesTable)
TOLVANO_INSTANTIATE(PermissionsTable)
TOLVANO_INSTANTIATE(UserRolesTable)
TOLVANO_INSTANTIATE(RolePermissionsTable)
TOLVANO_INSTANTIATE(UserPermissionsTable)
TOLVANO_INSTANTIATE(EmployeesTable)
TOLVANO_INSTANTIATE(PayrollPeriodsTable)
TOLVANO_INSTANTIATE(EmployeeMovementsTable)
TOLVANO_INSTANTIATE(WorkShiftDetailsTable)
TOLVANO_INSTANTIATE(CreditPaymentsTable)
TOLVANO_INSTANTIATE(StockMovementsTable)
TOLVANO_INSTANTIATE(AutoBackupSettingsTable)
TOLVANO_INSTANTIATE(ProductionCalibrationsTable)
TOLVANO_INSTANTIATE(ProductionOrdersTable)
TOLVANO_INSTANTIATE(ProductionOrderItemsTable)
TOLVANO_INSTANTIATE(RecipesTable)
TOLVANO_INSTANTIATE(AccumulatedInvoicesTable)
