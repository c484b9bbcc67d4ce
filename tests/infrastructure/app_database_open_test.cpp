/*
 * Opens real SQLite files through AppDatabase and checks what the opening leaves behind: tables,
 * indexes, seed rows, stored version, console output and log. The work happens on the first use of
 * connection() or another accessor, not in the constructor, so the tests capture output and expect
 * errors around that call. Several tests follow one path: open() builds a complete file and is let
 * go, raw() alters that file behind the class's back, and a new open shows which steps run again.
 * The raw connection is released before the reopening, so that its changes are in place and it
 * holds no lock.
 */
#include "core/app_error.h"
#include "core/app_paths.h"
#include "core/installation_settings.h"
#include "core/password_hasher.h"
#include "infrastructure/database/seeds/default_permissions.h"
#include "infrastructure/services/local_log_service.h"
#include "support/database_fixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <nlohmann/json.hpp>

using AppDatabaseOpen = DatabaseFixture;

namespace {

// Listed in order of creation, since the query sorts by rowid and the fresh-file test compares the
// lists element by element. A new table belongs at the position where the schema creates it.
const QStringList kTables = {"products",
                             "categories",
                             "customers",
                             "fiscal_closures",
                             "users",
                             "work_shifts",
                             "invoices",
                             "invoice_items",
                             "fiscal_closure_details",
                             "payment_methods",
                             "payments",
                             "cash_movements",
                             "billing_settings",
                             "closing_settings_table",
                             "general_settings_table",
                             "roles",
                             "permissions",
                             "user_roles",
                             "role_permissions",
                             "user_permissions",
                             "employees",
                             "payroll_periods",
                             "employee_movements",
                             "work_shift_details",
                             "credit_payments",
                             "stock_movements",
                             "auto_backup_settings_table",
                             "production_calibrations",
                             "production_orders",
                             "production_order_items",
                             "recipes",
                             "accumulated_invoices"};

// Also in order of creation for a fresh file. An index that is dropped and made again moves to the
// end of sqlite_master, which is why the reopening test sorts both lists first.
const QStringList kIndexes = {"idx_unique_open_closure",
                              "idx_invoices_is_synced",
                              "idx_invoices_fiscal_close_id",
                              "idx_invoices_work_shift_id",
                              "idx_invoices_customer_id",
                              "idx_invoices_date",
                              "idx_invoice_items_invoice_id",
                              "idx_invoice_items_product_id",
                              "idx_payments_invoice_id",
                              "idx_payments_date",
                              "idx_cash_movements_work_shift_id",
                              "idx_credit_payments_invoice_id",
                              "idx_stock_movements_product_id",
                              "idx_cash_movements_closure_id",
                              "idx_stock_movements_created_at",
                              "idx_credit_payments_customer_id",
                              "idx_invoices_status_date",
                              "idx_fiscal_closure_details_created_at",
                              "idx_cash_movements_type_created_at",
                              "idx_employee_movements_employee_period",
                              "idx_invoices_is_credit_customer_id",
                              "idx_fiscal_closure_details_closure_id",
                              "idx_fiscal_closures_status_end",
                              "idx_work_shifts_status"};

// The name filter leaves out SQLite's internal tables, such as sqlite_sequence. In the index query
// below, the idx_ prefix likewise leaves out the automatic indexes behind UNIQUE and PRIMARY KEY
// constraints.
const QString kTablesSql =
    QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid");
const QString kIndexesSql =
    QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'idx_%' ORDER BY rowid");

// Gives an empty string when the log cannot be opened. A check that some text is absent would then
// pass by itself, so it needs a check for present text beside it.
QString readLog() {
    QFile file(LocalLogService::filePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

// Walks through everything a first open writes, table by table. The expected ids are part of the
// contract here, because grants and the administrator's role refer to them.
TEST_F(AppDatabaseOpen, AFreshFileGetsTheSchemaTheSeedsAndTheVersion) {
    AppDatabase database;  // the documents folder's file
    EXPECT_EQ(database.filePath(), path());
    EXPECT_FALSE(QFile::exists(path()));  // nothing on disk before the first statement

    // The first connection() call creates the schema and seeds it, and seeding prints to the
    // console, so the capture has to surround exactly this call.
    testing::internal::CaptureStdout();
    SqliteConnection& db = database.connection();
    const QString console = QString::fromStdString(testing::internal::GetCapturedStdout());
    ASSERT_TRUE(QFile::exists(path()));

    EXPECT_EQ(rows(db, kTablesSql), kTables);
    EXPECT_EQ(rows(db, kIndexesSql), kIndexes);
    EXPECT_EQ(number(db, "PRAGMA user_version"), 74);
    // SQLite keeps this setting per connection and not in the file, so it must be switched on at
    // each open; the reopening tests check it again.
    EXPECT_EQ(number(db, "PRAGMA foreign_keys"), 1);

    EXPECT_EQ(rows(db, "SELECT id, name, description FROM roles ORDER BY id"),
              QStringList({"1|Administrador|Acceso total al sistema", "2|Vendedor|Acceso limitado a ventas y clientes",
                           "3|Supervisor|Puede ver reportes y gestionar caja, pero no usuarios"}));
    // Ids follow the position in defaultPermissions(), starting at 1: the entry at index 0 must be
    // stored with id 1. Inserting an entry in the middle of that list would shift the ids after
    // it.
    QStringList permissions;
    for (std::size_t i = 0; i < defaultPermissions().size(); ++i) {
        const auto& p = defaultPermissions()[i];
        permissions << QStringLiteral("%1|%2|%3|%4").arg(i + 1).arg(p.key, p.name, p.module);
    }
    EXPECT_EQ(rows(db, "SELECT id, key, name, module FROM permissions ORDER BY id"), permissions);
    // Roles 1 and 3 hold 35 grants each and role 2 holds 11, the eleven keys that the next query
    // spells out in the order they were inserted.
    EXPECT_EQ(rows(db, "SELECT role_id, COUNT(*) FROM role_permissions GROUP BY role_id ORDER BY role_id"),
              QStringList({"1|35", "2|11", "3|35"}));
    EXPECT_EQ(rows(db,
                   "SELECT p.key FROM role_permissions rp JOIN permissions p ON p.id = rp.permission_id "
                   "WHERE rp.role_id = 2 ORDER BY rp.rowid"),
              QStringList({"ventas.crear", "caja.abrir", "caja.cerrar", "caja.retirar", "caja.agregar",
                           "planilla.abrirperiodo", "planilla.cerrarperiodo", "gastos.registrarvale",
                           "gastos.registrabono", "gastos.registrarextra", "gastos.registrardeduccion"}));

    // The administrator's password is the installation's, hashed as bcrypt 2a cost 10.
    EXPECT_EQ(rows(db, "SELECT id, username, is_active FROM users"), QStringList({"1|admin|1"}));
    EXPECT_EQ(rows(db, "SELECT user_id, role_id FROM user_roles"), QStringList({"1|1"}));
    // A bcrypt hash contains a random salt, so it cannot be compared with a fixed text. The prefix
    // shows the variant and cost, and verify() shows that it belongs to the installation's
    // password.
    const QString hash = rows(db, "SELECT password_hash FROM users").value(0);
    EXPECT_TRUE(hash.startsWith("$2a$10$"));
    const QString password = InstallationSettings::initialAdminPassword();
    EXPECT_EQ(password.size(), 6);
    EXPECT_TRUE(PasswordHasher::verify(password, hash));

    EXPECT_EQ(rows(db, "SELECT id, name, identification, phone, email, address, customer_type FROM customers"),
              QStringList({"1|Consumidor final|NULL|NULL|NULL|NULL|consumer_final"}));
    EXPECT_EQ(rows(db, "SELECT id, currency_code, theme_style_id FROM general_settings_table"),
              QStringList({"1|CRC|purpura_clasico"}));

    // The calibration is dated now, not at the start of the UTC day.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    EXPECT_EQ(rows(db, "SELECT id, version, is_active, source, notes FROM production_calibrations"),
              QStringList({"1|1.0.0|1|seed|NULL"}));
    // The clock is read after the open, so the stored time may lie slightly earlier; five seconds
    // leave room for schema creation and password hashing.
    EXPECT_NEAR(double(number(db, "SELECT created_at FROM production_calibrations")), double(now), 5.0);
    // The ordered parser keeps the keys as they were stored, so dump() can be compared with a
    // literal text. The default nlohmann type would sort them by name.
    const auto document = nlohmann::ordered_json::parse(
        rows(db, "SELECT calibration_json FROM production_calibrations").value(0).toStdString());
    EXPECT_EQ(document["massTypes"].size(), 4u);
    // The products array is empty because the fresh catalogue has no products to link; the names
    // that found no match are reported on the console instead.
    EXPECT_EQ(document["massTypes"][3].dump(),
              R"({"id":"baguette","name":"Baguette","roundingStepKg":0.5,"products":[]})");

    // Checking both the beginning and the end pins the count of 26, the first and last names and
    // the closing newline without repeating the whole list.
    EXPECT_TRUE(console.startsWith(
        "🏭 Calibración inicial: 26 producto(s) del MD no se encontraron por nombre exacto en el catálogo y "
        "quedaron sin enlazar (agrégalos/vinculalos más adelante): danesa/Rollo, danesa/Pizzitas, "))
        << console.toStdString();
    EXPECT_TRUE(console.endsWith("baguette/Espiga, baguette/Bonete de baguette\n")) << console.toStdString();
    EXPECT_FALSE(console.contains("⚠️"));
}

// Separates the work tied to the stored version from the work done at every open. Rows and a table
// removed by hand stay away, because the file already carries the current version, while a removed
// index comes back.
TEST_F(AppDatabaseOpen, ReopeningRunsOnlyTheChecksOfEveryOpen) {
    open().reset();
    {
        // The block closes the raw connection before the database is opened again.
        auto db = raw();
        for (const char* sql :
             {"DROP TABLE recipes", "DELETE FROM user_roles", "DELETE FROM users", "DELETE FROM customers",
              "DELETE FROM role_permissions WHERE role_id = 2", "DROP INDEX idx_payments_date"})
            db->execute(sql);
    }
    testing::internal::CaptureStdout();
    auto database = open();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    SqliteConnection& db = database->connection();
    EXPECT_FALSE(rows(db, kTablesSql).contains("recipes"));  // no table statement ran
    EXPECT_EQ(number(db, "SELECT COUNT(*) FROM users"), 0);  // no seed ran
    EXPECT_EQ(number(db, "SELECT COUNT(*) FROM customers"), 0);
    EXPECT_EQ(number(db, "SELECT COUNT(*) FROM role_permissions WHERE role_id = 2"), 0);
    // The rebuilt idx_payments_date now has the highest rowid instead of its original place, so
    // only the set of names can be compared.
    QStringList indexes = rows(db, kIndexesSql);
    indexes.sort();
    QStringList expected = kIndexes;
    expected.sort();
    EXPECT_EQ(indexes, expected);  // the checks of every open did run
    EXPECT_EQ(number(db, "PRAGMA foreign_keys"), 1);
}

// A newer program's file keeps its version: stamped back, the newer program
// would run its upgrades over it again.
TEST_F(AppDatabaseOpen, AStoredVersionAbove74IsKept) {
    open().reset();
    // The temporary connection lasts until the end of this statement, so the file is released
    // before the next open.
    raw()->execute("PRAGMA user_version = 80");
    auto database = open();
    EXPECT_EQ(number(database->connection(), "PRAGMA user_version"), 80);
    // The caller can learn that the file is ahead of the program: the stored 80 is reported, and
    // opening still succeeds with foreign keys on and the data intact.
    EXPECT_EQ(database->newerFileVersion(), 80);
    EXPECT_EQ(number(database->connection(), "PRAGMA foreign_keys"), 1);
    EXPECT_EQ(number(database->connection(), "SELECT COUNT(*) FROM users"), 1);
}

// An open that failed once must report the same error on later uses, through whichever accessor
// they come, so that callers see the original cause and not a follow-up error from a half-opened
// database.
TEST_F(AppDatabaseOpen, AFailedOpenStaysFailedWithTheSameError) {
    open().reset();
    {
        auto db = raw();
        // The unique index would refuse the second open closure, so it goes first. The next open
        // tries to create it again, finds two rows with status 'open' and fails on the constraint.
        db->execute("DROP INDEX idx_unique_open_closure");
        db->execute("INSERT INTO fiscal_closures (start_date_time, status) VALUES (1, 'open'), (2, 'open')");
    }
    // Constructing the object does not touch the faulty data; the error comes from the
    // connection() call inside the try block.
    AppDatabase database(AppDatabaseConnection::atPath(path()));
    std::string first;
    try {
        database.connection();
        FAIL() << "two open closures must fail the open";
    } catch (const SqliteError& error) {
        EXPECT_EQ(error.extendedCode(), 2067);  // SQLITE_CONSTRAINT_UNIQUE
        // Copied into a std::string because the text behind what() ends with the exception, and so
        // that the later comparison is by content and not by pointer.
        first = error.what();
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            // Uses a DAO accessor instead of connection() to show that it passes through the same
            // remembered failure.
            database.users();
            FAIL() << "a failed open must stay failed";
        } catch (const SqliteError& error) {
            EXPECT_EQ(error.what(), first);
        }
    }

    // No folder can be created under /proc, not even by root, so this path fails before SQLite is
    // reached and gives the folder message instead of an SqliteError.
    AppDatabase unreachable(AppDatabaseConnection::atPath("/proc/no-such-folder/app_database.sqlite"));
    EXPECT_THROW(unreachable.connection(), std::runtime_error);
    try {
        unreachable.connection();
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(exceptionMessage(error).startsWith("No se pudo crear la carpeta de la base de datos"));
    }
}

// Two kinds of obstacle are told apart. An index whose column does not exist is passed over in
// silence, while one whose columns exist but which SQLite refuses is logged; neither stops the
// open.
TEST_F(AppDatabaseOpen, IndexesOfMissingColumnsAreSkippedAndFailuresLogged) {
    LocalLogService::init();
    open().reset();
    {
        // An invoices table from an upgrade that left work_shift_id out, and
        // a payments object that cannot be indexed.
        auto db = raw();
        // Dropping invoices_old takes the indexes that moved with it, so those of invoices must be
        // built anew on the smaller table. The payments view does offer invoice_id and date, so a
        // lookup of columns finds them, but SQLite cannot index a view.
        for (const char* sql :
             {"PRAGMA legacy_alter_table = ON", "DROP INDEX idx_invoices_work_shift_id",
              "ALTER TABLE invoices RENAME TO invoices_old",
              "CREATE TABLE invoices (id INTEGER PRIMARY KEY, customer_id INTEGER, fiscal_close_id INTEGER, "
              "date INTEGER, is_synced INTEGER)",
              "DROP TABLE invoices_old", "DROP TABLE payments",
              "CREATE VIEW payments AS SELECT 1 AS invoice_id, 2 AS date"})
            db->execute(sql);
    }
    auto database = open();
    const QStringList indexes = rows(database->connection(), kIndexesSql);
    EXPECT_FALSE(indexes.contains("idx_invoices_work_shift_id"));
    EXPECT_FALSE(indexes.contains("idx_invoices_status_date"));  // that table has no status either
    // The four on invoices vanished with the old table, so their presence shows they were made on
    // the new one. The other three sit on tables left untouched and must still be there.
    for (const char* made :
         {"idx_invoices_is_synced", "idx_invoices_fiscal_close_id", "idx_invoices_customer_id", "idx_invoices_date",
          "idx_invoice_items_invoice_id", "idx_cash_movements_work_shift_id", "idx_stock_movements_product_id"})
        EXPECT_TRUE(indexes.contains(made)) << made;

    const QString log = readLog();
    EXPECT_FALSE(log.contains("invoices.work_shift_id"));
    EXPECT_FALSE(log.contains("idx_invoices_status_date"));
    // The log names the table and column, not the index. The line break before ERROR is part of
    // the expected entry.
    EXPECT_TRUE(log.contains("] ⚠️ [DB] No se pudo crear el índice payments.invoice_id\nERROR: "))
        << log.toStdString();
    EXPECT_TRUE(log.contains("] ⚠️ [DB] No se pudo crear el índice payments.date\nERROR: "));
}

// Follows one change from the write-ahead log into the main file, then checks that a closed object
// can be used again.
TEST_F(AppDatabaseOpen, ClosingWritesTheLogBackIntoTheFileAndRemovesIt) {
    AppDatabase database;
    database.connection().execute(
        QStringLiteral("UPDATE general_settings_table SET business_name = 'Panadería Sol' WHERE id = 1"));
    // Confirms that the write-ahead log exists before the close; otherwise its absence afterwards
    // would show nothing.
    ASSERT_TRUE(QFile::exists(path() + "-wal"));

    database.close();
    EXPECT_FALSE(QFile::exists(path() + "-wal"));
    EXPECT_FALSE(QFile::exists(path() + "-shm"));
    database.close();  // a second close does nothing

    AppDatabase again;  // the change is in the file itself
    EXPECT_EQ(rows(again.connection(), "SELECT business_name FROM general_settings_table"),
              QStringList({"Panadería Sol"}));
    // Closes the second object before the first one reopens the same file.
    again.close();
    // A closed database opens again on its next use.
    EXPECT_EQ(number(database.connection(), "PRAGMA user_version"), 74);
    EXPECT_EQ(rows(database.connection(), "SELECT business_name FROM general_settings_table"),
              QStringList({"Panadería Sol"}));
}
