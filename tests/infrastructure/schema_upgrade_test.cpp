// Files of older schema versions are upgraded on open and end like a new file
// of version 74: the same tables, the same columns (added ones at the end),
// the data changes of the steps and their console lines.

#include "core/app_paths.h"
#include "support/database_fixture.h"
#include "support/old_version_schema.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {

// Console lines of each step: for a file of its time, and for a file older
// than the step's table, where its additions meet the columns the table was
// created with. A line ending in ": " stands for any line it begins.
struct StepLines {
    // The version a step leads to. A step runs on a file when this number is greater than the
    // file's version, so step 47 runs on a file of version 46 but not on one of version 47.
    int step;
    // Empty for a step that prints nothing when it succeeds, such as 41 or 74.
    QStringList regular;
    QStringList onDuplicate{};  // empty: the same as regular
    // Files older than this got the step's columns with their table.
    int tableCreatedIn = 36;
};

// Only the start of this line is fixed, and its final ": " makes lineMatches() compare by prefix.
// It must stay above kStepLines, which copies it while the variables of this file are initialised
// from top to bottom.
const QString kCalibration = QStringLiteral("🏭 Calibración inicial: ");

// Keep the entries in ascending order of step: expectedConsole() joins them as they stand and
// expectConsole() compares by position. A step without an entry, such as 43 or 51, is expected to
// print nothing, so a line from it would break the count.
const std::vector<StepLines> kStepLines = {
    {41, {}, {"⚠️ Error en migración 41: "}},
    {42, {}, {"⚠️ Error en migración 42: "}},
    {46, {}, {"⚠️ Error en migración 46: "}},
    {47,
     {"☁️ Migración 47: Agregando isSynced a Invoices...",
      "✅ Migración 47 completada. Historial marcado como sincronizado."}},
    {48,
     {"🛡️ Migración 48: Agregando opciones de privacidad y turnos...", "✅ Migración 48 completada."},
     {"🛡️ Migración 48: Agregando opciones de privacidad y turnos...", "⚠️ Error en migración 48: "}},
    {49, {"⏱️ Migración 49: Creando infraestructura de Turnos...", "✅ Migración 49 completada con éxito."}},
    {50, {"📊 Migración 50: Creando tabla de Detalles de Turno (Arqueo)...", "✅ Migración 50 completada con éxito."}},
    {53, {}, {"⚠️ Error en migración 53: "}},
    {54, {"💰 Migración 54: Creando tabla de Abonos (CreditPayments)...", "✅ Migración 54 completada."}},
    {55, {"🧾 Migración 55: Agregando isCredit y balance a Invoices...", "✅ Migración 55 completada."}},
    {56, {"🧾 Migración 56: Agregando enableCreditSales a BillingSettings...", "✅ Migración 56 completada."}},
    {57,
     {"📦 Migración 57: Creando kardex y agregando status/enableInventory...", "✅ Migración 57 completada."},
     {"📦 Migración 57: Creando kardex y agregando status/enableInventory...",
      "⚠️ Error en migración 57 (enableInventory): ", "✅ Migración 57 completada."}},
    {58,
     {"📦 Migración 58: Agregando lowStockAlertThreshold y blockSaleWhenOutOfStock...", "✅ Migración 58 completada."},
     {"📦 Migración 58: Agregando lowStockAlertThreshold y blockSaleWhenOutOfStock...",
      "⚠️ Error en migración 58: "}},
    {59,
     {"🖨️ Migración 59: Agregando inventoryPrinterName y inventoryPaperSize...", "✅ Migración 59 completada."},
     {"🖨️ Migración 59: Agregando inventoryPrinterName y inventoryPaperSize...",
      "⚠️ Error en migración 59: "}},
    {60,
     {"🖨️ Migración 60: Agregando inventoryPrinterMacAddress...", "✅ Migración 60 completada."},
     {"🖨️ Migración 60: Agregando inventoryPrinterMacAddress...", "⚠️ Error en migración 60: "}},
    {61,
     {"💱 Migración 61: Agregando currencyCode, themeMode y themeStyleId...", "✅ Migración 61 completada."},
     {"💱 Migración 61: Agregando currencyCode, themeMode y themeStyleId...", "⚠️ Error en migración 61: "}},
    {62, {"💾 Migración 62: Creando auto_backup_settings...", "✅ Migración 62 completada."}},
    // Below 36 the step passes over the settings column that exists and
    // still gives the closing settings theirs.
    {63, {"💾 Migración 63: Agregando switches de app móvil y correo de cierre...", "✅ Migración 63 completada."}},
    {64,
     {"⌨️ Migración 64: Agregando keyboardFloatingFieldsEnabled...", "✅ Migración 64 completada."},
     {"⌨️ Migración 64: Agregando keyboardFloatingFieldsEnabled...", "⚠️ Error en migración 64: "}},
    {65, {"🏭 Migración 65: Creando tablas de Producción...", kCalibration, "✅ Migración 65 completada."}},
    {66,
     {"📖 Migración 66: Agregando scaleMode a Recipes...", "✅ Migración 66 completada."},
     {"📖 Migración 66: Agregando scaleMode a Recipes...", "⚠️ Error en migración 66: "},
     65},
    {67,
     {"🔗 Migración 67: Agregando massTypeId a Recipes...", "✅ Migración 67 completada."},
     {"🔗 Migración 67: Agregando massTypeId a Recipes...", "⚠️ Error en migración 67: "},
     65},
    {68,
     {"🏢 Migración 68: Agregando businessName a GeneralSettings...", "✅ Migración 68 completada."},
     {"🏢 Migración 68: Agregando businessName a GeneralSettings...", "⚠️ Error en migración 68: "}},
    {69,
     {"🍞 Migración 69: Agregando subProductBreakdownJson a ProductionOrderItems...", "✅ Migración 69 completada."},
     {"🍞 Migración 69: Agregando subProductBreakdownJson a ProductionOrderItems...", "⚠️ Error en migración 69: "},
     65},
    {70,
     {"🛡️ Migración 70: Agregando hideClosingIndicator a GeneralSettings...", "✅ Migración 70 completada."},
     {"🛡️ Migración 70: Agregando hideClosingIndicator a GeneralSettings...", "⚠️ Error en migración 70: "}},
    {71,
     {"📜 Migración 71: Agregando historial de reporte a PayrollPeriods...", "✅ Migración 71 completada."},
     {"📜 Migración 71: Agregando historial de reporte a PayrollPeriods...", "⚠️ Error en migración 71: "},
     43},
    {72,
     {"🎓 Migración 72: Agregando estado del tutorial a GeneralSettings...", "✅ Migración 72 completada."},
     {"🎓 Migración 72: Agregando estado del tutorial a GeneralSettings...", "⚠️ Error en migración 72: "}},
    {73,
     {"💸 Migración 73: gasto personal y facturas acumuladas..."},
     {"💸 Migración 73: gasto personal y facturas acumuladas...", "⚠️ Migración 73 (personalExpenseEnabled): "}},
    {74, {}, {"⚠️ Migración 74 (accumulatedInvoiceEnabled): "}},
};

// Version 71 takes the regular lines of steps 72, 73 and 74, which makes 2 + 1 + 0 = 3 lines.
// Version 64 gets the duplicate lines for step 66, because 64 is below that entry's tableCreatedIn
// of 65: step 65 has just created the table with the column already in it.
QStringList expectedConsole(int version) {
    QStringList lines;
    for (const StepLines& step : kStepLines)
        if (step.step > version)
            lines << (version < step.tableCreatedIn && !step.onDuplicate.isEmpty() ? step.onDuplicate : step.regular);
    // A file of version 73 gives an empty list here, since step 74 has no regular lines.
    return lines;
}

// An expected line ending in ": " needs some text after it, so an error line that lost its message
// does not match. Other lines must be equal in full.
bool lineMatches(const QString& actual, const QString& expected) {
    return expected.endsWith(QStringLiteral(": ")) ? actual.startsWith(expected) && actual.size() > expected.size()
                                                   : actual == expected;
}

// The size check comes first because the loop indexes both lists by the same i. A failed ASSERT
// leaves only this function, so the calling test carries on after it.
void expectConsole(const QStringList& actual, const QStringList& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << actual.join(u'\n').toStdString();
    for (int i = 0; i < actual.size(); ++i) EXPECT_TRUE(lineMatches(actual[i], expected[i])) << actual[i].toStdString();
}

// Leaves out SQLite's own tables, such as sqlite_sequence, and sorts by name, since an upgraded
// file creates its tables in another order than a new one.
const QString kTablesSql =
    QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");

// name|type|notnull|default|pk of each column, in the stored order.
QStringList tableInfo(SqliteConnection& db, const QString& table) {
    QStringList columns;
    // Drops the first field, the column's position, which differs where an upgrade appended a
    // column that a new file has further up. A row "3|total|REAL|1||0" becomes "total|REAL|1||0".
    for (const QString& row : DatabaseFixture::rows(db, QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        columns << row.section(u'|', 1);
    return columns;
}

// A starting point for one run of the parameterised tests: the version of the old file and the
// state of its first setup.
struct UpgradeCase {
    int version;
    // Reaches the file only when its version has general_settings_table. For version 35
    // writeOldFile() has no row to put it in.
    bool setupCompleted;
};

// GoogleTest uses this operator to show the parameter in its messages, for example "v71 not set
// up".
std::ostream& operator<<(std::ostream& out, const UpgradeCase& c) {
    return out << "v" << c.version << (c.setupCompleted ? " set up" : " not set up");
}

// A test writes an old file with writeOldFile(), runs the steps with upgrade() and then reads the
// result through raw(), which leaves the stored version alone. The class also serves the TEST_F
// tests below under another name; those have no parameter and must not call GetParam().
class SchemaUpgrade : public DatabaseFixture, public testing::WithParamInterface<UpgradeCase> {
protected:
    // Tests of one program share the home folder when run outside ctest.
    void SetUp() override {
        QDir().mkpath(AppPaths::documents());
        // The -wal and -shm files go together with the database: SQLite could otherwise apply a
        // leftover log to the new file of the same name. A file that is not there just makes
        // remove() return false, which is fine here.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(path() + suffix);
    }

    // A new file of version 74, to compare with.
    static SqliteConnection& fresh() {
        // Built on first use and kept until the program ends, so all comparisons share one
        // database. Tests must only read from it.
        static std::unique_ptr<AppDatabase> database;
        if (!database) {
            // GoogleTest allows one capture of stdout at a time, so fresh() must not be called
            // while upgrade() is capturing. The tests call it after upgrade() has returned.
            testing::internal::CaptureStdout();
            database = std::make_unique<AppDatabase>(
                AppDatabaseConnection::atPath(AppPaths::documents() + QStringLiteral("/fresh_v74.sqlite")));
            // The connection is asked for before the capture ends, so that whatever opening prints
            // stays out of the test output.
            database->connection();
            testing::internal::GetCapturedStdout();
        }
        return database->connection();
    }

    // The old file, with a few rows of its time.
    void writeOldFile(const UpgradeCase& c) {
        // The handle is local, so it is gone before upgrade() opens the same file.
        auto db = raw();
        OldVersionSchema::create(*db, c.version);
        // The payroll report step is expected to find two of these roles by name. Vendedor is
        // there to show that it is passed over.
        db->execute(
            QStringLiteral("INSERT INTO roles (id, name) VALUES (1, 'Administrador'), (2, 'Vendedor'), "
                           "(3, 'Supervisor')"));
        // Names only columns that all the tested versions have. The columns added later are left
        // to the steps, and the tests check what ends up in them.
        db->execute(
            QStringLiteral("INSERT INTO invoices (id, customer_id, fiscal_close_id, user_id, date, subtotal, "
                           "total) VALUES (1, 1, 1, 1, 1700000000, 100.0, 113.0), "
                           "(2, 1, 1, 1, 1700000100, 50.0, 56.5)"));
        // DEFAULT VALUES works whatever columns the table has at this version.
        db->execute(QStringLiteral("INSERT INTO closing_settings_table DEFAULT VALUES"));
        // Version 35 has no such table. The upgrade itself then has to supply the row with id 1
        // that the tests read.
        if (OldVersionSchema::hasTable(QStringLiteral("general_settings_table"), c.version))
            db->execute(QStringLiteral("INSERT INTO general_settings_table (id, is_first_setup_completed) "
                                       "VALUES (1, %1)")
                            .arg(c.setupCompleted ? 1 : 0));
    }

    // Opens the old file, which runs the steps, and returns what they printed, one entry for each
    // message. It is for files that open: an exception would leave the capture running, so the
    // test of a failing open captures for itself.
    QStringList upgrade() {
        testing::internal::CaptureStdout();
        auto database = open();
        const QString output = QString::fromStdString(testing::internal::GetCapturedStdout());
        // Joining keeps one entry per message, so the number of entries can be compared with
        // expectedConsole(). The check for an empty list protects last() when the very first line
        // is indented.
        QStringList lines;
        // An error's causing statement continues its line.
        for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts))
            if (line.startsWith(QStringLiteral("  ")) && !lines.isEmpty())
                lines.last() += u'\n' + line;
            else
                lines << line;
        return lines;
    }
};

}  // namespace

TEST_P(SchemaUpgrade, EndsWithTheSchemaOfANewFile) {
    const UpgradeCase c = GetParam();
    writeOldFile(c);
    const QStringList console = upgrade();
    auto db = raw();

    // Stops the test if a table is missing or left over, because the loop below reads the columns
    // of each declared table from both files.
    ASSERT_EQ(rows(*db, kTablesSql), rows(fresh(), kTablesSql));
    for (const TableSchema* table : AppDatabase::allSchemaEntities()) {
        SCOPED_TRACE(table->name().toStdString());
        const QStringList upgraded = tableInfo(*db, table->name());
        QStringList expected;
        const QStringList created = tableInfo(fresh(), table->name());
        // The order comes from OldVersionSchema and the type, default and key of each column from
        // the new file. Each name listed must exist in the new table, as the iterator found is
        // dereferenced at once.
        for (const QString& column : OldVersionSchema::upgradedColumnOrder(*table, c.version))
            expected << *std::find_if(created.begin(), created.end(),
                                      [&](const QString& info) { return info.section(u'|', 0, 0) == column; });
        // One comparison covers names, types, NOT NULL, defaults, keys and the column order.
        EXPECT_EQ(upgraded, expected);
    }
    EXPECT_EQ(number(*db, "PRAGMA user_version"), 74);
    expectConsole(console, expectedConsole(c.version));
}

TEST_P(SchemaUpgrade, KeepsTheRowsAndFillsWhatTheStepsSay) {
    const UpgradeCase c = GetParam();
    writeOldFile(c);
    upgrade();
    auto db = raw();

    // Sales from before the sync are marked as sent; new columns take their defaults.
    const QString synced = c.version < 47 ? QStringLiteral("1") : QStringLiteral("0");
    // A file of version 46 still runs step 47, which marks its two invoices with 1. In a file of
    // version 62 the column was there when the rows were inserted, so they keep the default 0.
    EXPECT_EQ(rows(*db, "SELECT id, total, is_synced, is_credit, balance, status FROM invoices ORDER BY id"),
              QStringList({"1|113.0|" + synced + "|0|0.0|active", "2|56.5|" + synced + "|0|0.0|active"}));
    EXPECT_EQ(rows(*db, "SELECT show_movements_detail, email_closure_report_enabled FROM closing_settings_table"),
              QStringList({"1|0"}));

    // The tour is skipped where the first setup was done before it existed.
    const bool tourDone = c.version >= 36 && c.version < 72 && c.setupCompleted;
    // Version 71 with the setup done gives "1|1|0|0", and without it "1|0|0|0". Version 73 also
    // stays at 0 because step 72 does not run on it, and version 35 because it had no settings row
    // to say that the setup was done.
    EXPECT_EQ(rows(*db,
                   "SELECT id, onboarding_tour_status, onboarding_tour_step, accumulated_invoice_enabled "
                   "FROM general_settings_table"),
              QStringList({tourDone ? "1|1|0|0" : "1|0|0|0"}));

    // The payroll report permission, given to the administrator and the supervisor.
    const QStringList granted =
        rows(*db,
             "SELECT r.name FROM role_permissions rp JOIN roles r ON r.id = rp.role_id "
             "JOIN permissions p ON p.id = rp.permission_id WHERE p.key = 'planilla.imprimirreporte' ORDER BY r.name");
    // From version 63 on the step that grants the permission does not run, and the fixture inserts
    // no permissions, so the list is empty.
    EXPECT_EQ(granted, c.version < 63 ? QStringList({"Administrador", "Supervisor"}) : QStringList());

    // Step 65 stores one active calibration along with its tables. A file that already has the
    // tables gets none.
    EXPECT_EQ(number(*db, "SELECT COUNT(*) FROM production_calibrations WHERE is_active = 1"), c.version < 65 ? 1 : 0);
}

// The versions sit on the edges of the conditions above: 35 and 36 around the settings table, 46
// before step 47, 62 before 63, 64 before 65, 71 before 72 and 73 before the last step. Version 40
// also lies before the payroll table of 43. Version 71 comes twice because only there is the setup
// flag tried both ways.
INSTANTIATE_TEST_SUITE_P(FromOlderVersions, SchemaUpgrade,
                         testing::Values(UpgradeCase{35, true}, UpgradeCase{36, true}, UpgradeCase{40, true},
                                         UpgradeCase{46, true}, UpgradeCase{62, true}, UpgradeCase{64, true},
                                         UpgradeCase{71, true}, UpgradeCase{71, false}, UpgradeCase{73, true}),
                         [](const testing::TestParamInfo<UpgradeCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so the text of operator<< with its spaces cannot be
                             // used. The suffix keeps the two cases of version 71 apart.
                             return "v" + std::to_string(info.param.version) +
                                    (info.param.setupCompleted ? "" : "_not_set_up");
                         });

using SchemaUpgradeEdges = SchemaUpgrade;

// Version 62 makes step 63 run on a file that already has the permission, granted to role 2 only.
// The step must then add neither the administrator nor the supervisor.
TEST_F(SchemaUpgradeEdges, APayrollReportPermissionThatExistsKeepsItsGrants) {
    writeOldFile({62, true});
    raw()->execute(
        QStringLiteral("INSERT INTO permissions (id, key, name, module) VALUES "
                       "(7, 'planilla.imprimirreporte', 'Imprimir', 'Planilla');"
                       "INSERT INTO role_permissions (role_id, permission_id) VALUES (2, 7)"));
    upgrade();
    auto db = raw();
    EXPECT_EQ(rows(*db, "SELECT role_id, permission_id FROM role_permissions"), QStringList({"2|7"}));
    // The single row also shows that no second permission with this key was added and that the old
    // name was kept.
    EXPECT_EQ(rows(*db, "SELECT id, name FROM permissions"), QStringList({"7|Imprimir"}));
}

// Starts from a file that already holds the three roles, so seeding has to recognise existing
// rows. Doubled rows would show up as extra entries in the lists.
TEST_F(SchemaUpgradeEdges, SeedingThreeTimesEndsAsOneRun) {
    writeOldFile({40, true});
    upgrade();
    auto db = raw();
    // The queries compare names and keys instead of ids, which may differ between an upgraded and
    // a new file.
    for (const char* sql :
         {"SELECT name FROM roles ORDER BY name", "SELECT key, name, module FROM permissions ORDER BY key",
          "SELECT r.name, p.key FROM role_permissions rp JOIN roles r ON r.id = rp.role_id "
          "JOIN permissions p ON p.id = rp.permission_id ORDER BY r.name, p.key",
          "SELECT username FROM users",
          "SELECT u.username, r.name FROM user_roles ur "
          "JOIN users u ON u.id = ur.user_id JOIN roles r ON r.id = ur.role_id"})
        EXPECT_EQ(rows(*db, sql), rows(fresh(), sql)) << sql;
}

TEST_F(SchemaUpgradeEdges, ANewerVersionRunsNoStepAndKeepsItsVersion) {
    // Creates a file of the current version and closes it, so that only the version number is
    // raised afterwards.
    open().reset();
    raw()->execute(QStringLiteral("PRAGMA user_version = 80"));
    EXPECT_EQ(upgrade(), QStringList());
    EXPECT_EQ(number(*raw(), "PRAGMA user_version"), 80);
}

// The version must not move when the upgrade fails, or the next open would take the unfinished
// file for a complete one.
TEST_F(SchemaUpgradeEdges, ASettingsRowThatCannotBeWrittenFailsTheOpenAndKeepsTheVersion) {
    {
        // The inner block drops this handle before open() works on the file.
        auto db = raw();
        OldVersionSchema::create(*db, 35);
        // A settings table of unknown origin, without the columns of the row.
        db->execute(QStringLiteral("CREATE TABLE general_settings_table (id INTEGER PRIMARY KEY)"));
    }
    // Captured here and not through upgrade(), so that the capture is ended even though open()
    // throws.
    testing::internal::CaptureStdout();
    EXPECT_ANY_THROW(open());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(number(*raw(), "PRAGMA user_version"), 35);
}
