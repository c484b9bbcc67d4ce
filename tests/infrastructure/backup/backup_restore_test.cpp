// The restore over real database files: an exported file puts every table
// back as it was while the tables outside the backup keep their rows, the
// readers' defaults and date forms, and a table of bad files, each of which
// leaves the whole database as it was with foreign keys still on.

#include "infrastructure/domain/repositories/backup/backup_restore.h"

#include "backup_fixture.h"
#include "infrastructure/database/daos/general_settings_dao.h"
#include "infrastructure/domain/repositories/backup/backup_repository.h"
#include "support/process_locks.h"

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// Tables that a backup file doesn't carry. everything() adds them to its snapshot, so a restore
// that touched one of them would fail the same comparison as damage to a backed-up table.
const char* const kOutside[] = {"auto_backup_settings_table", "production_calibrations", "production_orders",
                                "production_order_items", "recipes"};

class BackupRestoreTest : public BackupFixture {
protected:
    // The recipe points at product 1. Later tests rely on that link: its row must survive each
    // accepted restore, and a file that drops the product must be refused because of it.
    BackupRestoreTest() {
        // The tables outside the backup hold rows that point into it.
        raw()->execute(QStringLiteral(
            "INSERT INTO recipes (id, name, type, product_id, ingredients_json, instructions_json, created_at, "
            "updated_at) VALUES (7, 'Pan de ñame', 'producto', 1, '[]', '[]', 1741392342, 1741392342)"));
        raw()->execute(QStringLiteral("INSERT INTO auto_backup_settings_table (id, enabled) VALUES (1, 1)"));
    }

    BackupRepository repository() { return BackupRepository(*database, *worker, clock); }
    // Takes a real export as the starting document, so the cases edit what the exporter writes and
    // not a hand-made copy. The ordered JSON type keeps tables and members in file order when the
    // document is dumped again.
    Json exported() {
        BackupRepository backup = repository();
        return Json::parse(bytesOf(await(backup.exportToFolder(folder.path()))).toStdString());
    }
    // Calls that keep the default name overwrite the same file, since opening for writing
    // truncates it. The QFile is closed and flushed when it goes out of scope, so the whole text
    // is on disk before the caller hands the path to restore().
    QString write(const Json& document, const char* name = "restore.json") {
        const QString file = folder.filePath(QLatin1String(name));
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(QByteArray::fromStdString(document.dump(2)));
        return file;
    }
    // Runs the path the program uses, through the repository and its worker, and waits for the
    // end. A refused file surfaces here as an exception, which the tests for bad files catch.
    void restore(const QString& file) {
        BackupRepository backup = repository();
        await(backup.restoreFromImport(file));
    }
    // Every row of every table, ids included.
    std::map<QString, QStringList> everything() {
        std::map<QString, QStringList> tables;
        auto connection = raw();
        std::vector<const char*> names(std::begin(kBackedUpTables), std::end(kBackedUpTables));
        // Both groups go into one map, so a single equality check covers what the restore must put
        // back and what it must leave alone.
        names.insert(names.end(), std::begin(kOutside), std::end(kOutside));
        // SQLite promises no row order without ORDER BY, so two equal tables could otherwise
        // compare as different. The second column settles the order in tables whose first column
        // repeats.
        for (const char* name : names)
            tables[QLatin1String(name)] =
                rows(*connection, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(name)));
        return tables;
    }
    // SQLite keeps the foreign_keys setting per connection and not in the database file. The
    // question therefore has to go to the connection that `database` itself uses; an answer from
    // another connection would say nothing about it.
    bool uiForeignKeysOn() {
        return std::get<qint64>(database->connection().queryValue(QStringLiteral("PRAGMA foreign_keys")).storage()) ==
               1;
    }
    qint64 value(const QString& sql) { return number(*raw(), sql); }
};

TEST_F(BackupRestoreTest, AnExportPutsEveryTableBackAndTheOtherTablesKeepTheirRows) {
    // The export comes first and the snapshot next, both before any change, so the file and
    // `before` describe the same state.
    const Json document = exported();
    const std::map<QString, QStringList> before = everything();
    // The changes cover an added row, altered rows and emptied tables. A restore that only
    // inserted missing rows, or only overwrote existing ones, would leave some of them behind.
    for (const char* change :
         {"INSERT INTO users (id, username, password_hash, is_active, created_at) VALUES (9, 'intruso', 'x', 1, 1)",
          "UPDATE products SET name = 'Otro nombre', price = 1.0", "DELETE FROM invoice_items",
          "UPDATE general_settings_table SET business_name = 'Otra'", "DELETE FROM user_permissions"})
        raw()->execute(QString::fromUtf8(change));
    // Proves that the changes took hold. Without this, a restore that did nothing would also pass
    // the equality check below.
    ASSERT_NE(everything(), before);

    restore(write(document));
    EXPECT_EQ(everything(), before);
    // User 9 isn't in the file, so it has to be gone: a restore replaces a table's rows and
    // doesn't merge the file into them.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM users WHERE username = 'intruso'")), 0);
    EXPECT_TRUE(uiForeignKeysOn());
}

TEST_F(BackupRestoreTest, DefaultsDateFormsMissingKeysAndOtherVersionsAreRead) {
    // Both flags are switched on before the export, so the first case starts from a sum of 2. A
    // result of 0 can then only come from the reader's default for a missing member, not from
    // values that were already off.
    raw()->execute(
        QStringLiteral("UPDATE general_settings_table SET personal_expense_enabled = 1, "
                       "accumulated_invoice_enabled = 1"));
    const Json document = exported();
    // `change` edits a copy of the export, and `query` must give `expected` as a single number
    // once that copy is restored.
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        const char* query;
        qint64 expected;
    };
    // The ISO date carries no zone and is read as local time. 18:05:42 on 7 March, six hours
    // behind UTC, is 00:05:42 UTC on 8 March, which is second 1741392342, so the expected number
    // holds only at that offset. The millisecond form reaches the same second after division by
    // 1000.
    const Case cases[] = {
        {"general settings without the two flags",
         [](Json& d) {
             // Members with a default may be absent. This differs from a required member such as
             // keyboardFloatingFieldsEnabled, whose absence gets the file refused in the next
             // test.
             d["data"]["general_settings"][0].erase("personalExpenseEnabled");
             d["data"]["general_settings"][0].erase("accumulatedInvoiceEnabled");
         },
         "SELECT personal_expense_enabled + accumulated_invoice_enabled FROM general_settings_table", 0},
        {"a cash movement without its personal-expense flag",
         [](Json& d) { d["data"]["cash_movements"][0].erase("isPersonalExpense"); },
         "SELECT is_personal_expense FROM cash_movements", 0},
        {"a cash movement in an older run's word and case",
         [](Json& d) { d["data"]["cash_movements"][0]["type"] = "Retiro"; },
         "SELECT COUNT(*) FROM cash_movements WHERE type = 'Retiro'", 1},
        {"a date as ISO text, local time",
         [](Json& d) { d["data"]["invoices"][0]["date"] = "2025-03-07T18:05:42.000"; }, "SELECT date FROM invoices",
         1741392342},
        {"a date as milliseconds", [](Json& d) { d["data"]["invoices"][0]["date"] = 1741392342000; },
         "SELECT date FROM invoices", 1741392342},
        {"another format and schema version",
         [](Json& d) {
             // Every table is still present here, so the case shows that unfamiliar version
             // numbers don't by themselves get a file refused.
             d["metadata"]["version"] = "9.1";
             d["metadata"]["schema_version"] = 12;
         },
         "SELECT count(*) FROM products", 1},
        {"invoice and closing settings left empty, made again when first read",
         [](Json& d) {
             // These two tables may come back empty, while an empty general_settings is refused.
             // The count is taken with plain SQL, because reading through the program's own
             // settings code would create the rows again and hide the 0.
             d["data"]["billing_settings"] = Json::array();
             d["data"]["closing_settings"] = Json::array();
         },
         "SELECT (SELECT count(*) FROM billing_settings) + (SELECT count(*) FROM closing_settings_table)", 0},
        {"no metadata, a null key and an unknown one",
         [](Json& d) {
             // A null table counts as present and empty, so it isn't reported as missing. An
             // unknown table is passed over without looking at its rows: here they are plain
             // numbers, which would be refused in a known table.
             d.erase("metadata");
             d["data"]["work_shift_details"] = nullptr;
             d["data"]["old_table"] = Json::array({1, 2});
         },
         "SELECT count(*) FROM work_shift_details", 0},
        {"a file of schema 72, from before the accumulated invoices",
         [](Json& d) {
             // The schema version decides which tables may be missing. At 72 accumulated_invoices
             // may be absent, but credit_payments may not, as a case in the damaged-file test
             // shows.
             d["metadata"]["schema_version"] = 72;
             d["data"].erase("accumulated_invoices");
         },
         "SELECT count(*) FROM accumulated_invoices", 0},
        {"a file of schema 42, from before payroll, shifts, credits and the stock ledger",
         [](Json& d) {
             // With this version number the eight tables erased below are accepted as absent and
             // end up empty.
             d["metadata"]["schema_version"] = 42;
             for (const char* key :
                  {"employees", "payroll_periods", "employee_movements", "work_shifts", "work_shift_details",
                   "credit_payments", "stock_movements", "accumulated_invoices"})
                 d["data"].erase(key);
             // With work_shifts gone, a movement or invoice that still named a shift would point
             // at a missing row and the file would be refused for that. Clearing the links leaves
             // the absent tables as the only thing under test.
             for (Json& movement : d["data"]["cash_movements"]) movement["workShiftId"] = nullptr;
             for (Json& invoice : d["data"]["invoices"]) invoice["workShiftId"] = nullptr;
         },
         "SELECT count(*) FROM work_shifts", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case edits a fresh copy, so edits don't pile up. The database isn't reset between
        // cases: each restore has to replace what the one before it left.
        Json changed = document;
        c.change(changed);
        restore(write(changed));
        EXPECT_EQ(value(QString::fromLatin1(c.query)), c.expected);
        // The restore replaces the products while this recipe refers to one of them. A count of 1
        // shows that removing the old products didn't take the recipe along.
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM recipes")), 1);
        EXPECT_TRUE(uiForeignKeysOn());
    }
}

TEST_F(BackupRestoreTest, ABadFileChangesNothingAndSaysWhy) {
    const Json document = exported();
    // `reason` is a part of the expected message, not the whole of it, so a case can pin just the
    // words that tell its refusal from the others.
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        const char* reason;
    };
    // Rows are counted from 1 in the messages. The export holds one role, so the number 3 pushed
    // after it is reported as row 2. The cases go from the shape of the file, through single rows
    // and keys, to checks that need all the tables, such as references and an active user.
    const Case cases[] = {
        {"top level an array", [](Json& d) { d = Json::array({d}); }, "no contiene un objeto JSON"},
        {"no data", [](Json& d) { d.erase("data"); }, "le falta la sección \"data\""},
        {"data not an object", [](Json& d) { d["data"] = Json::array(); }, "\"data\" no es un objeto"},
        {"a table that is not a list", [](Json& d) { d["data"]["products"] = Json::object(); },
         "\"products\" no es una lista de filas"},
        {"a row that is not an object", [](Json& d) { d["data"]["roles"].push_back(3); },
         "la fila 2 de \"roles\" no es un objeto"},
        {"a bad employee movement", [](Json& d) { d["data"]["employee_movements"][0]["type"] = 9; },
         "la fila 1 de \"employee_movements\""},
        {"a required member missing",
         [](Json& d) { d["data"]["general_settings"][0].erase("keyboardFloatingFieldsEnabled"); },
         "la fila 1 de \"general_settings\" no se puede leer"},
        {"a user name too short", [](Json& d) { d["data"]["users"][0]["username"] = "ab"; },
         "la fila 1 de \"users\" tiene valores no permitidos"},
        {"a duplicate id",
         [](Json& d) {
             // The copy keeps id 1, so the clash is on the table's key. This message names the key
             // and not a row number.
             Json copy = d["data"]["products"][0];
             d["data"]["products"].push_back(copy);
         },
         "\"products\" tiene dos filas con la misma clave (id 1)"},
        {"a duplicate permission key",
         [](Json& d) {
             // The new id 2 keeps the primary key free. What clashes is the rest of the copied
             // permission, which is why the refusal speaks of a row that couldn't be saved and not
             // of a repeated id.
             Json copy = d["data"]["permissions"][0];
             copy["id"] = 2;
             d["data"]["permissions"].push_back(copy);
         },
         "la fila 2 de \"permissions\" no se pudo guardar"},
        {"an orphan invoice line", [](Json& d) { d["data"]["invoice_items"][0]["invoiceId"] = 99; },
         "referencias a filas que no existen (invoice_items → invoices)"},
        {"a recipe whose product vanishes",
         [](Json& d) {
             // Invoice lines and stock movements are emptied too, since they would otherwise be
             // left pointing at the vanished product. The recipe is then the dangling row, which
             // shows that the reference check also covers tables outside the backup.
             d["data"]["products"] = Json::array();
             d["data"]["invoice_items"] = Json::array();
             d["data"]["stock_movements"] = Json::array();
         },
         "(recipes → products)"},
        {"no users", [](Json& d) { d["data"]["users"] = Json::array(); }, "ningún usuario activo"},
        {"only inactive users", [](Json& d) { d["data"]["users"][0]["isActive"] = false; }, "ningún usuario activo"},
        {"two billing rows",
         [](Json& d) {
             // A fresh id avoids the repeated-key refusal, so the file gets as far as the rule
             // that this table holds exactly one row when it isn't empty.
             Json copy = d["data"]["billing_settings"][0];
             copy["id"] = 2;
             d["data"]["billing_settings"].push_back(copy);
         },
         "\"billing_settings\" debe tener exactamente una fila y tiene 2"},
        {"no general settings", [](Json& d) { d["data"]["general_settings"] = Json::array(); },
         "\"general_settings\" debe tener exactamente una fila y tiene 0"},
        {"a table twice", [](Json&) {}, "la tabla \"roles\" aparece dos veces"},
    };
    // One snapshot serves all the cases, because a refused file must change nothing. A trace left
    // by one case would show up in the comparison that follows it.
    const std::map<QString, QStringList> before = everything();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json changed = document;
        c.change(changed);
        QString file = write(changed);
        // The case for a repeated table is recognised by its expected reason, as its `change` does
        // nothing. Another case with "dos veces" in its reason would also get the extra table
        // below.
        if (std::string_view(c.reason).find("dos veces") != std::string_view::npos) {
            // A JSON tree cannot hold a key twice; the text can.
            QByteArray text = QByteArray::fromStdString(changed.dump());
            // The pattern has no space after the colon, so it matches only the compact dump() and
            // not the indented text that write() produces. The empty list goes in first, which
            // makes the exported roles the second occurrence.
            text.replace("\"data\":{", "\"data\":{\"roles\":[],");
            QFile out(file);
            out.open(QIODevice::WriteOnly);
            out.write(text);
        }
        try {
            restore(file);
            ADD_FAILURE() << "restored";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
        EXPECT_EQ(everything(), before);
        EXPECT_TRUE(uiForeignKeysOn());
    }
}

// Damage of the kinds found by restoring damaged copies of real backups: a
// lost table, values past what a column holds, a flipped member name, a
// changed kind, a cut file. Each is refused in Spanish, naming the table and
// the row, and the database file keeps every byte.
TEST_F(BackupRestoreTest, ADamagedFileIsRefusedWholeAndTheDatabaseKeepsEveryByte) {
    const Json document = exported();
    // Strings are held by value here, unlike in the other tests, because some names and reasons
    // are put together in the loop below and must outlive it.
    struct Case {
        std::string name;
        std::function<void(Json&)> change;
        std::string reason;
    };
    std::vector<Case> cases;
    // One case for each table in the export, taken from the document itself, so a table added to
    // the backup later is covered without a new entry here.
    for (const auto& [key, rows] : document["data"].items()) {
        // A copy of its own, which the lambda then captures by value. The edit runs long after
        // this loop has moved on from `key`.
        const std::string table = key;
        cases.push_back(
            {"without " + table, [table](Json& d) { d["data"].erase(table); }, "le falta la tabla \"" + table + "\"."});
    }
    // This is 2^64 - 1, twice the range of a signed 64-bit column. The JSON library parses it as
    // an unsigned number, so reading it as signed without a range check would store -1 as the
    // stock.
    const std::uint64_t pastInt64 = 18446744073709551615ULL;
    // The two large dates fail for different reasons: 10^19 doesn't fit a signed 64-bit number,
    // while 9 * 10^18 fits but lies far past the year 9999. Most reasons here run to the closing
    // full stop, so they pin the row, the member and the explanation together.
    cases.insert(
        cases.end(),
        {
            {"without two tables",
             [](Json& d) {
                 // The message lists user_roles before payments although they are erased the other
                 // way round, so its order doesn't follow the edits.
                 d["data"].erase("payments");
                 d["data"].erase("user_roles");
             },
             "le faltan las tablas \"user_roles\", \"payments\"."},
            {"schema 72 still carries the credit payments",
             [](Json& d) {
                 d["metadata"]["schema_version"] = 72;
                 d["data"].erase("credit_payments");
             },
             "le falta la tabla \"credit_payments\"."},
            {"a stock past 2^63", [&](Json& d) { d["data"]["products"][0]["stock"] = pastInt64; },
             "la fila 1 de \"products\" tiene valores no permitidos (stock: el número está fuera del rango "
             "permitido)."},
            {"a date of 10^19 ms", [](Json& d) { d["data"]["invoices"][0]["date"] = 10000000000000000000ULL; },
             "la fila 1 de \"invoices\" tiene valores no permitidos (date: la fecha está fuera del rango permitido)."},
            {"a date past the year 9999",
             [](Json& d) { d["data"]["customers"][0]["createdAt"] = 9000000000000000000LL; },
             "la fila 1 de \"customers\" tiene valores no permitidos (createdAt: la fecha está fuera del rango "
             "permitido)."},
            {"a price of 1e308", [](Json& d) { d["data"]["products"][0]["price"] = 1e308; },
             "la fila 1 de \"products\" tiene valores no permitidos (price: el número está fuera del rango "
             "permitido)."},
            {"a negative price", [](Json& d) { d["data"]["products"][0]["cost"] = -0.25; },
             "la fila 1 de \"products\" tiene valores no permitidos (cost: no puede ser negativo)."},
            {"a member name with a flipped bit",
             [](Json& d) {
                 Json& movement = d["data"]["cash_movements"][0];
                 movement["workShiftKd"] = movement["workShiftId"];
                 movement.erase("workShiftId");
             },
             "la fila 1 de \"cash_movements\" no se puede leer: el campo \"workShiftKd\" no es de esta tabla."},
            {"a price turned text", [](Json& d) { d["data"]["products"][0]["price"] = "1500.0"; },
             "la fila 1 de \"products\" no se puede leer: el campo \"price\" debe ser un número."},
            {"a flag turned number", [](Json& d) { d["data"]["users"][0]["isActive"] = 1; },
             "la fila 1 de \"users\" no se puede leer: el campo \"isActive\" debe ser true o false."},
            {"a movement type out of range", [](Json& d) { d["data"]["employee_movements"][0]["type"] = 9; },
             "la fila 1 de \"employee_movements\" no se puede leer: el campo \"type\" debe ser un número entero "
             "de 0 a 4."},
            {"an invoice status of no sale", [](Json& d) { d["data"]["invoices"][0]["status"] = "quemada"; },
             "la fila 1 de \"invoices\" tiene valores no permitidos (status: «quemada» no es uno de sus valores "
             "(active, voided))."},
            {"a cash movement of no kind", [](Json& d) { d["data"]["cash_movements"][0]["type"] = "regalo"; },
             "la fila 1 de \"cash_movements\" tiene valores no permitidos (type: «regalo» no es uno de sus "
             "valores"},
            {"a closing verdict of no count", [](Json& d) { d["data"]["fiscal_closures"][0]["balanceStatus"] = "OK!"; },
             "la fila 1 de \"fiscal_closures\" tiene valores no permitidos (balanceStatus: «OK!» no es uno de sus "
             "valores (ok, sobrante, faltante))."},
            {"a date that is no date", [](Json& d) { d["data"]["invoices"][0]["date"] = "ayer"; },
             "la fila 1 de \"invoices\" no se puede leer: el campo \"date\" debe ser una fecha."},
            {"a required member null", [](Json& d) { d["data"]["invoices"][0]["total"] = nullptr; },
             "la fila 1 de \"invoices\" no se puede leer: el campo \"total\" está vacío."},
            {"a description of 9 MB",
             [](Json& d) { d["data"]["products"][0]["description"] = std::string(9 * 1024 * 1024, 'x'); },
             "la fila 1 de \"products\" tiene valores no permitidos (description: el texto pasa de 8 MB)."},
        });
    // In WAL mode a committed change can sit in the journal while the main file stays the same, so
    // both are compared. The separator makes bytes that moved from one file to the other count as
    // a difference. The -shm file is left out because mere reading can alter it.
    const auto databaseBytes = [this] { return bytesOf(path()) + '|' + bytesOf(path() + QStringLiteral("-wal")); };
    const std::map<QString, QStringList> before = everything();
    const QByteArray bytesBefore = databaseBytes();
    // Shared by the edited documents and the cut files, so both are held to the same checks: the
    // reason, the rows, the raw bytes and the foreign keys.
    const auto refused = [&](const QString& file, const std::string& name, const std::string& reason) {
        SCOPED_TRACE(name);
        try {
            restore(file);
            ADD_FAILURE() << "restored";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos) << error.what();
            // Finding the Spanish reason isn't enough: the message must also be free of this
            // English fragment.
            EXPECT_EQ(std::string(error.what()).find("type '"), std::string::npos) << error.what();
        }
        EXPECT_EQ(everything(), before);
        // Stricter than comparing rows: a write that was later undone would leave every row equal
        // but could still change the files.
        EXPECT_EQ(databaseBytes(), bytesBefore);
        EXPECT_TRUE(uiForeignKeysOn());
    };
    for (const Case& c : cases) {
        Json changed = document;
        c.change(changed);
        refused(write(changed), c.name, c.reason);
    }
    // A file cut short anywhere is no JSON.
    const QByteArray whole = QByteArray::fromStdString(document.dump(2));
    // The lengths run from the opening brace alone to everything but the final one. dump() adds
    // nothing after that last brace, so even the longest cut leaves an object that is never
    // closed.
    for (const qsizetype cut : {qsizetype(1), whole.size() / 3, whole.size() / 2, whole.size() - 1}) {
        const QString file = folder.filePath(QStringLiteral("cortado.json"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(whole.left(cut));
        // `out` is still alive when the file is read below, so it has to be closed by hand.
        // Otherwise bytes left in its buffer would be missing and the cut would fall somewhere
        // else.
        out.close();
        refused(file, "cut at " + std::to_string(cut), "El archivo no es un JSON válido en UTF-8");
    }
}

// Picking the database itself, or a journal beside it, as the backup is
// refused before the file is opened: opening and closing it would drop
// SQLite's locks on it.
TEST_F(BackupRestoreTest, TheDatabaseOrItsJournalsAreRefusedUnreadAndKeepTheirLocks) {
    // SQLite takes its locks when a database is used and not when it is opened, so the connection
    // is put to work before the locks are listed.
    database->generalSettingsDao().ensureInitialized();
    const QStringList locks = process_locks::onDatabase(path());
    // An empty list would equal another empty list later on, and the test would prove nothing.
    ASSERT_FALSE(locks.isEmpty());
    const std::map<QString, QStringList> before = everything();
    for (const char* suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        try {
            restore(path() + QLatin1String(suffix));
            ADD_FAILURE() << "restored";
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find("es la base de datos del programa"), std::string::npos)
                << error.what();
        }
        // POSIX record locks belong to the process, and closing any descriptor of a file drops all
        // its locks on that file. Comparing the lists after each attempt shows whether the file
        // was opened and closed on the way to the refusal.
        EXPECT_EQ(process_locks::onDatabase(path()), locks);
    }
    EXPECT_EQ(everything(), before);
}

TEST_F(BackupRestoreTest, BytesThatAreNoBackupAreRefusedBeforeTheDatabase) {
    struct Case {
        QByteArray bytes;
        const char* reason;
    };
    // The cases separate bytes that aren't JSON, including text after the closing brace and a byte
    // that UTF-8 doesn't allow, from valid JSON of the wrong shape. In the last one "data" sits
    // inside the metadata, which doesn't count as the top-level section.
    const Case cases[] = {
        {"", "no es un JSON válido"},
        {"{\"data\": {", "no es un JSON válido"},
        {"{\"data\": {}} trailing", "no es un JSON válido"},
        {"{\"data\": {\"roles\": [{\"name\": \"\xff\"}]}}", "no es un JSON válido en UTF-8"},
        {"{\"data\": null}", "\"data\" no es un objeto"},
        {"{\"data\": {}, \"data\": {}}", "\"data\" aparece dos veces"},
        {"{\"metadata\": {\"data\": {}}}", "le falta la sección \"data\""},
    };
    const std::map<QString, QStringList> before = everything();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        try {
            // check() is given only the bytes and no connection, so these refusals can't depend on
            // what the database holds.
            backup_restore::check(std::string_view(c.bytes.constData(), std::size_t(c.bytes.size())));
            ADD_FAILURE() << "accepted";
        } catch (const backup_restore::BackupFileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
    // check() takes bytes and not a path, so a missing file is tried through the repository.
    try {
        restore(folder.filePath(QStringLiteral("missing.json")));
        ADD_FAILURE() << "restored";
    } catch (const std::exception& error) {
        EXPECT_NE(std::string(error.what()).find("No se pudo leer el archivo de respaldo"), std::string::npos);
    }
    EXPECT_EQ(everything(), before);
}

}  // namespace
