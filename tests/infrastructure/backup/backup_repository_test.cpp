// The backup file: its bytes against a golden, the 27 tables in order and
// read back, one snapshot while sales are written, and a failed write that
// leaves the earlier file alone.

#include "infrastructure/domain/repositories/backup/backup_repository.h"

#include "backup_fixture.h"
#include "core/app_error.h"
#include "infrastructure/database/tables/all_tables.h"
#include "support/power_cut_disk.h"
#include "test_source_dir.h"

#include <sys/stat.h>
#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

using backup_document::Json;

// Points into the source tree, so rewriting the golden changes the kept file itself. The macro
// must expand to a string literal for the two parts to join.
const QString kGolden = QStringLiteral(TOLVANO_TEST_SOURCE_DIR "/infrastructure/backup/backup_golden.json");

class BackupRepositoryTest : public BackupFixture {
protected:
    BackupRepository repository() { return BackupRepository(*database, *worker, clock); }
    QString exportNow() {
        BackupRepository backup = repository();
        return await(backup.exportToFolder(folder.path()));
    }

    // Every row of a table read back with its row reader equals the table.
    template <class Table>
    void expectReadsBack(const Json& data, const char* key) {
        SCOPED_TRACE(key);
        // The rows are compared in order, so the export has to list them as select() does. An
        // empty table passes with two empty lists, but its key must exist, because at() throws on
        // a missing one.
        const std::vector<typename Table::Row> stored = Table(&database->connection()).select();
        std::vector<typename Table::Row> back;
        for (const Json& row : data.at(key)) back.push_back(Table::Row::fromJson(row));
        EXPECT_EQ(back, stored);
    }
};

// A file that takes the first `limit` bytes and then reports a full drive.
class FillingSaveFile final : public SavedFile::Writer {
public:
    // The limit counts bytes over the whole life of the file, not per write.
    FillingSaveFile(const QString& path, qint64 limit) : SavedFile::Writer(path), _limit(limit) {}

protected:
    qint64 writeData(const char* data, qint64 length) override {
        // With a limit of 2048 and 2000 bytes written, a write of 100 has room for 48: those 48
        // reach the file and the call then fails with -1. A later write finds no room and fails at
        // once.
        const qint64 room = std::max<qint64>(0, _limit - _written);
        if (length > room) {
            if (room > 0) _written += SavedFile::Writer::writeData(data, room);
            // The failing-write test looks for this text in the exception, which shows that the
            // device's own reason reaches the caller.
            setErrorString(QStringLiteral("No queda espacio en el dispositivo"));
            return -1;
        }
        _written += length;
        return SavedFile::Writer::writeData(data, length);
    }

private:
    qint64 _limit;
    qint64 _written = 0;
};

TEST_F(BackupRepositoryTest, TheFileMatchesItsGoldenByteForByte) {
    const QString written = exportNow();
    // The name comes from the clock down to the minute; the seconds are dropped.
    EXPECT_EQ(written, QDir(folder.path()).filePath(QStringLiteral("auto_backup_20250307_1805.json")));
    const QByteArray bytes = bytesOf(written);
    // With this variable set the golden is replaced by the bytes just written, so the comparison
    // below then passes by itself. The inner scope matters: closing the file there flushes it
    // before it is read back.
    if (qEnvironmentVariableIsSet("TOLVANO_WRITE_GOLDEN")) {
        QFile out(kGolden);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    const QByteArray golden = bytesOf(kGolden);
    // A golden that is missing or unreadable reads as empty and stops the test here.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(bytes.toStdString(), golden.toStdString());
    // The kinds the restore relies on, spelled out.
    for (const char* part :
         {"\"price\": 1500.0", "\"cost\": 0.25", "\"isFirstSetupCompleted\": 1", "\"isActive\": true",
          "\"isFavorite\": false", "\"endDateTime\": null", "\"date\": 1741392342000", "\"status\": 1", "\"type\": 0",
          "\"type\": \"sale\"", "Pan de ñame 🍞", "\"credit_payments\": []", "\"platform\": \"linux\"",
          "\"generated_at\": \"2025-03-07T18:05:42.481\"", "Harina\\nde trigo", "\"note\": \"Venta \\\"1\\\"\""})
        EXPECT_TRUE(bytes.contains(part)) << part;
    // The file ends at the closing brace, with no line break after it, and starts without a byte
    // order mark.
    EXPECT_TRUE(bytes.endsWith('}'));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
}

TEST_F(BackupRepositoryTest, TheStreamedFileIsTheDumpOfTheTreeAndEveryRowReadsBack) {
    const QByteArray bytes = bytesOf(exportNow());
    BackupRepository backup = repository();
    // Builds the same backup a second way, as a tree in memory, to be held against the file
    // written straight from the rows.
    Json tree = await(backup.buildBackupJson());
    // Manual time moves on while a backup is awaited: compare at one moment.
    const Json streamed = Json::parse(bytes.toStdString());
    // The first 17 characters reach just past the minutes. The seconds are left out because time
    // may have run on between the two backups.
    EXPECT_EQ(tree.at("metadata").at("generated_at").get<std::string>().substr(0, 17), "2025-03-07T18:05:");
    // With the file's moment copied in, the two must agree in every byte, so a difference in key
    // order, spacing or number form fails as well.
    tree["metadata"]["generated_at"] = streamed.at("metadata").at("generated_at");
    EXPECT_EQ(bytes.toStdString(), backup_document::serialize(tree).toStdString());

    std::vector<std::string> keys;
    // The order is part of the format: a Json type that sorts its keys would list data before
    // metadata.
    for (const auto& [key, value] : tree.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"metadata", "data"}));
    const Json& meta = tree.at("metadata");
    // The schema version is pinned here and in the golden, so raising it means updating both.
    EXPECT_EQ(meta.dump(),
              "{\"version\":\"2.0\",\"schema_version\":74,\"generated_at\":\"2025-03-07T18:05:42.481\","
              "\"platform\":\"linux\",\"note\":\"Backup completo del sistema POS\"}");
    // Same order as kBackedUpTables, but these are the file's keys: closing_settings and
    // general_settings drop the _table ending that their tables carry.
    const std::vector<std::string> expected = {"categories",
                                               "products",
                                               "customers",
                                               "stock_movements",
                                               "payment_methods",
                                               "invoices",
                                               "invoice_items",
                                               "payments",
                                               "credit_payments",
                                               "fiscal_closures",
                                               "fiscal_closure_details",
                                               "cash_movements",
                                               "accumulated_invoices",
                                               "work_shifts",
                                               "work_shift_details",
                                               "billing_settings",
                                               "closing_settings",
                                               "general_settings",
                                               "users",
                                               "roles",
                                               "permissions",
                                               "role_permissions",
                                               "user_roles",
                                               "user_permissions",
                                               "employees",
                                               "payroll_periods",
                                               "employee_movements"};
    keys.clear();
    for (const auto& [key, value] : tree.at("data").items()) keys.push_back(key);
    EXPECT_EQ(keys, expected);

    const Json& data = tree.at("data");
    // Each key is paired with its table class by hand. A table added to the backup needs a line
    // here as well as an entry in the list above and in kBackedUpTables.
    expectReadsBack<CategoriesTable>(data, "categories");
    expectReadsBack<ProductsTable>(data, "products");
    expectReadsBack<CustomersTable>(data, "customers");
    expectReadsBack<StockMovementsTable>(data, "stock_movements");
    expectReadsBack<PaymentMethodsTable>(data, "payment_methods");
    expectReadsBack<InvoicesTable>(data, "invoices");
    expectReadsBack<InvoiceItemsTable>(data, "invoice_items");
    expectReadsBack<PaymentsTable>(data, "payments");
    expectReadsBack<CreditPaymentsTable>(data, "credit_payments");
    expectReadsBack<FiscalClosuresTable>(data, "fiscal_closures");
    expectReadsBack<FiscalClosureDetailsTable>(data, "fiscal_closure_details");
    expectReadsBack<CashMovementsTable>(data, "cash_movements");
    expectReadsBack<AccumulatedInvoicesTable>(data, "accumulated_invoices");
    expectReadsBack<WorkShiftsTable>(data, "work_shifts");
    expectReadsBack<WorkShiftDetailsTable>(data, "work_shift_details");
    expectReadsBack<BillingSettingsTable>(data, "billing_settings");
    expectReadsBack<ClosingSettingsTable>(data, "closing_settings");
    expectReadsBack<GeneralSettingsTable>(data, "general_settings");
    expectReadsBack<UsersTable>(data, "users");
    expectReadsBack<RolesTable>(data, "roles");
    expectReadsBack<PermissionsTable>(data, "permissions");
    expectReadsBack<RolePermissionsTable>(data, "role_permissions");
    expectReadsBack<UserRolesTable>(data, "user_roles");
    expectReadsBack<UserPermissionsTable>(data, "user_permissions");
    expectReadsBack<EmployeesTable>(data, "employees");
    expectReadsBack<PayrollPeriodsTable>(data, "payroll_periods");
    expectReadsBack<EmployeeMovementsTable>(data, "employee_movements");
}

// The file is written straight from the rows; every value must still come out
// as the row's own JSON form gives it, also text that is not UTF-8 and
// numbers at the edges.
TEST_F(BackupRepositoryTest, ValuesAtTheEdgesAreWrittenAsTheTreeWritesThem) {
    // Holds the bytes 00 to 7f as hex, two digits each. Without the zero padding 0x0a would become
    // a single "a" and shift each pair after it.
    std::string everyAscii;
    for (int c = 0; c < 0x80; ++c) everyAscii += QStringLiteral("%1").arg(c, 2, 16, QLatin1Char('0')).toStdString();
    // Kept as hex because several of these are not valid UTF-8 and would not survive a trip
    // through QString. SQLite turns the hex back into raw bytes and the CAST labels them as text
    // without checking them.
    const std::string texts[] = {
        everyAscii,            // controls, quotes and backslash
        "c3b1e282acf09f8d9e",  // ñ € 🍞
        "efbbbf416263",        // a leading byte order mark
        "efbfbf",              // a noncharacter
        "c3",                  // a cut sequence
        "c0af",                // an overlong slash
        "eda080",              // a surrogate
        "f4908080",            // past U+10FFFF
        "e08080",              // an overlong zero
        "41ff42",              // a byte UTF-8 never has
        "",
    };
    SqliteConnection& c = database->connection();
    // Starts above the fixture's rows, which have id 1, and runs on through the three tables: 10
    // to 20 for the texts, 21 for the numbers, 22 to 28 for the prices and 29 to 37 for the
    // moments.
    int id = 10;
    for (const std::string& hex : texts)
        c.execute(QStringLiteral("INSERT INTO categories VALUES (%1, CAST(x'%2' AS TEXT), CAST(x'%2' AS TEXT))")
                      .arg(id++)
                      .arg(QString::fromStdString(hex)));
    // Numbers where the other rows put text, so both ways of writing must treat such a value
    // alike.
    c.execute(QStringLiteral("INSERT INTO categories VALUES (%1, 12345, 1.5)").arg(id++));
    // 9e999 is too large for a double and SQLite reads it as infinity, for which JSON has no
    // number. The file and the tree must still agree on what to write.
    const char* prices[] = {"0.1", "-0.0", "1e300", "9e999", "-9e999", "123456789012.345", "7"};
    for (const char* price : prices)
        c.execute(QStringLiteral("INSERT INTO products VALUES (%1, 'P', NULL, 1, NULL, %2, %2, 0, NULL, 13.0, 1, 0)")
                      .arg(id++)
                      .arg(QLatin1String(price)));
    // Seconds become milliseconds in the file, and 9223372036854775807 times 1000 no longer fits
    // 64 bits. What is checked is that both ways give the same result for it, not which result.
    const char* moments[] = {"0",
                             "-62135596800",
                             "253402300799",
                             "4102444800",
                             "1710054000",
                             "99999999999999",
                             "100000000000000",
                             "-100000000000000",
                             "9223372036854775807"};
    for (const char* moment : moments)
        c.execute(QStringLiteral("INSERT INTO customers VALUES (%1, 'C', NULL, NULL, NULL, NULL, 'general', %2)")
                      .arg(id++)
                      .arg(QLatin1String(moment)));

    const QByteArray bytes = bytesOf(exportNow());
    BackupRepository backup = repository();
    Json tree = await(backup.buildBackupJson());
    tree["metadata"]["generated_at"] = Json::parse(bytes.toStdString()).at("metadata").at("generated_at");
    EXPECT_EQ(bytes.toStdString(), backup_document::serialize(tree).toStdString());
}

TEST_F(BackupRepositoryTest, EveryInvoiceOfEveryFileHasItsLinesWhileSalesAreWritten) {
    std::atomic<bool> stop{false};
    std::atomic<int> sales{0};
    std::thread seller([&] {
        // The thread opens its own connection to the same file, so its sales compete with the
        // export as another writer would.
        SqliteConnection c(path());
        // Waits up to five seconds for a lock. Failing at once would throw, and an exception
        // leaving the thread ends the whole process.
        c.execute(QStringLiteral("PRAGMA busy_timeout = 5000"));
        // Ids from 100 keep these sales apart from the fixture's invoice 1, which has one line
        // instead of two.
        for (qint64 id = 100; !stop; ++id) {
            // The invoice, its two lines and its payment are committed together, so one snapshot
            // sees all four rows or none. An export reading its tables at different moments could
            // catch an invoice without its lines.
            c.transaction([&] {
                const SqlParams invoice{id};
                c.execute(QStringLiteral("INSERT INTO invoices (id, customer_id, fiscal_close_id, user_id, date, "
                                         "subtotal, total) VALUES (?, 1, 1, 1, 1741392342, 3000.0, 3000.0)"),
                          invoice, {QStringLiteral("invoices")});
                for (int line = 0; line < 2; ++line)
                    c.execute(QStringLiteral("INSERT INTO invoice_items (invoice_id, product_id, quantity, price, "
                                             "total) VALUES (?, 1, 1, 1500.0, 1500.0)"),
                              invoice, {QStringLiteral("invoice_items")});
                c.execute(QStringLiteral("INSERT INTO payments (invoice_id, method_id, amount, date) VALUES (?, 1, "
                                         "3000.0, 1741392342)"),
                          invoice, {QStringLiteral("payments")});
            });
            ++sales;
        }
    });
    int files = 0;
    for (; files < 6; ++files) {
        // A minute further for each file gives it a name of its own, from 18:06 on.
        clock.set(clock.now().addSecs(60));
        const QString written = exportNow();
        const Json document = Json::parse(bytesOf(written).toStdString());
        // An invoice missing from either table counts as 0, since the map creates the entry on
        // first use, and so fails the checks below.
        std::map<qint64, int> lines, paid;
        for (const Json& item : document["data"]["invoice_items"]) ++lines[item["invoiceId"].get<qint64>()];
        for (const Json& payment : document["data"]["payments"]) ++paid[payment["invoiceId"].get<qint64>()];
        for (const Json& invoice : document["data"]["invoices"]) {
            const qint64 id = invoice["id"].get<qint64>();
            if (id < 100) continue;
            // EXPECT and not ASSERT: an early return would destroy the thread before it is joined,
            // which ends the process.
            EXPECT_EQ(lines[id], 2) << "invoice " << id << " in file " << files;
            EXPECT_EQ(paid[id], 1) << "invoice " << id << " in file " << files;
        }
    }
    // Must come before the join, which would otherwise wait for a loop that never ends.
    stop = true;
    seller.join();
    // With no sale committed, the checks above would have had no invoice to look at.
    EXPECT_GT(sales.load(), 0);
}

TEST_F(BackupRepositoryTest, AWriteFailingMidFileLeavesTheEarlierFileIntact) {
    const QString earlier = exportNow();
    const QByteArray before = bytesOf(earlier);
    // Well above the 2048 bytes the failing file accepts, so the failure falls in the middle of
    // the content and not after it.
    ASSERT_GT(before.size(), 4000);
    // Changes the data so that a new file would differ from the earlier one; with equal contents a
    // replaced file could go unnoticed.
    database->connection().execute(QStringLiteral("UPDATE categories SET name = 'Repostería'"));

    qint64 offered = 0;
    BackupRepository failing(*database, *worker, clock, [&](const QString& target) {
        // The assignment passes 2048 as the limit and also records that the repository really
        // asked for this file.
        return std::make_unique<FillingSaveFile>(target, offered = 2048);
    });
    try {
        await(failing.exportToFolder(folder.path()));
        ADD_FAILURE() << "the export should fail";
    } catch (const std::exception& error) {
        EXPECT_NE(exceptionMessage(error).indexOf(QStringLiteral("No queda espacio")), -1) << error.what();
    }
    EXPECT_EQ(offered, 2048);
    EXPECT_EQ(bytesOf(earlier), before);
    // Hidden files are listed too, so a half-written temporary file left in the folder would fail
    // this.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(earlier).fileName()});
}

TEST_F(BackupRepositoryTest, TheFileIsItsOwnersAloneAndReplacesOneOfTheSameMinute) {
    const QDateTime start = clock.now();
    const QString first = exportNow();
    // The struct keyword is needed because a function of the same name exists.
    struct stat info {};
    ASSERT_EQ(::stat(first.toLocal8Bit().constData(), &info), 0);
    // The mask leaves the permission bits and drops the file type: 0600 lets the owner read and
    // write, and nobody else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The same minute gives the same name: the later state replaces the first.
    database->connection().execute(QStringLiteral("UPDATE categories SET name = 'Repostería'"));
    // From the first one's start: manual time runs on while a busy disk syncs.
    clock.set(start.addSecs(15));
    const QString second = exportNow();
    EXPECT_EQ(second, first);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QFileInfo(first).fileName()});
    EXPECT_TRUE(bytesOf(second).contains("Repostería"));
    // Checked again because the replacement has to end up with the owner's permissions as well.
    ASSERT_EQ(::stat(second.toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(BackupRepositoryTest, AFolderIsUsedAsGivenAndNeverCreated) {
    BackupRepository backup = repository();
    EXPECT_EQ(backup.getDate(), QStringLiteral("20250307_1805"));
    // A trailing separator gives no doubled one.
    EXPECT_EQ(await(backup.exportToFolder(folder.path() + u'/')),
              folder.path() + QStringLiteral("/auto_backup_20250307_1805.json"));

    const QString missing = folder.path() + QStringLiteral("/usb");
    // The folder is not there, so the export must throw; the next check shows that it did not
    // create the folder on the way.
    EXPECT_THROW(await(backup.exportToFolder(missing)), std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists(missing));
}

}  // namespace

// Cut at any step, the automatic backup is absent or whole; once the export
// returned, it is there.
TEST_F(BackupRepositoryTest, ABackupCutAtAnyStepIsAbsentOrWholeAndKeptOnceWritten) {
    // Set up before the export so that it can follow the writes in the folder.
    PowerCutDisk disk({folder.path()});
    const QString written = exportNow();
    const std::vector<PowerCutDisk::Cut> cuts = disk.cuts();
    const QByteArray whole = bytesOf(written);
    // Stops the test on another count, so back() below always has an element. A change in how the
    // file is saved may change this number.
    ASSERT_EQ(cuts.size(), 4u);
    for (const PowerCutDisk::Cut& cut : cuts) {
        const QString there = cut.copy + QStringLiteral("/0/") + QFileInfo(written).fileName();
        // Comparing addresses works because cut is a reference into the vector; a copy would never
        // match. The last cut must hold the whole file, and the three before it no file under the
        // final name, not even a partial one.
        if (&cut == &cuts.back())
            EXPECT_EQ(bytesOf(there), whole) << cut.when.toStdString();
        else
            EXPECT_FALSE(QFileInfo::exists(there)) << cut.when.toStdString();
    }
}
