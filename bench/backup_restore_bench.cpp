// The restore of the backup shop's own export (TOLVANO_BENCH_YEARS, default
// 1), as the program runs it (worker connection; one transaction that
// empties the tables, streams the file a chunk at a time, reads and checks
// every row before it is written, and checks every reference) beside a raw
// restore of the same file: streamed once, each value bound by plain sqlite3
// statements, nothing checked. Both write into a copy of the shop, so the tables outside
// the backup are there. Each run reports the file's size and the peak memory
// above the baseline; the program's run also the share of its time that each
// stage of its progress took.

#include "core/clock.h"
#include "infrastructure/database/tables/all_tables.h"
#include "infrastructure/domain/repositories/backup/backup_file_reader.h"
#include "infrastructure/domain/repositories/backup/backup_repository.h"
#include "infrastructure/domain/repositories/backup/backup_restore.h"
#include "support/backup_shop.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <map>
#include <mutex>
#include <optional>

namespace {

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "backup_restore_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

struct RestoreScene {
    QString file;    // the shop's export
    QString target;  // a copy of the shop that is restored over
    // Members are destroyed in reverse order, so the worker ends before the database whose
    // connection gave it its bus.
    std::unique_ptr<AppDatabase> db;
    std::unique_ptr<DatabaseWorker> worker;
};

// Made on the first call and shared by both benchmarks, which therefore restore the same file over
// the same target. The export takes the shop's path with .json in place of .sqlite.
RestoreScene& scene() {
    static RestoreScene made = [] {
        BackupShop& shop = backupShop(&application);
        RestoreScene result;
        result.file = QString(shop.path).replace(QStringLiteral(".sqlite"), QStringLiteral(".json"));
        bench_shop_detail::keptFile(result.file, [&shop](const QString& part) {
            BackupRepository repository(*shop.db, *shop.worker, Clock::system());
            QCoro::waitFor(repository.writeBackupFile(part));
        });
        // The source's worker finishes its work before the database file is copied.
        shop.worker->waitForIdle();
        result.target = workingCopy(shop.path, QStringLiteral("restore"));
        result.db = std::make_unique<AppDatabase>(AppDatabaseConnection::atPath(result.target));
        result.worker = std::make_unique<DatabaseWorker>(result.target, result.db->connection().sharedBus());
        return result;
    }();
    return made;
}

// peakAbove is the growth over the memory in use before the run: 30 MiB for a 60 MiB file gives
// 0.5.
void report(benchmark::State& state, const QString& file, double peakAbove) {
    const double size = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
    state.counters["file_MiB"] = size;
    state.counters["peak_MiB"] = peakAbove;
    state.counters["peak_per_file"] = size > 0 ? peakAbove / size : 0;
}

// When each part of the work began, as the progress told it: the emptying,
// the rows, the references and the commit, the end.
class StageClock {
public:
    using Stage = backup_restore::RestoreProgress::Stage;
    // A fraction of 1 or more means the end, whatever the stage. The first reading of a part sets
    // its start, and parts passed over get the same time: if the first reading is of rows at 5 ms,
    // emptying and rows both begin at 5 ms and emptying has length zero. Later readings of a part
    // change nothing.
    void heard(const backup_restore::RestoreProgress::Reading& reading) {
        const int part = reading.fraction >= 1.0             ? 3
                         : reading.stage == Stage::finishing ? 2
                         : reading.stage == Stage::emptying  ? 0
                                                             : 1;
        const std::lock_guard<std::mutex> lock(_mutex);
        for (int p = 0; p <= part; ++p)
            if (!_began[p]) _began[p] = _timer.nsecsElapsed();
    }
    // A part lasts from its own start to the start of the next, divided by the time of the end.
    // Starts at 0, 200, 900 and 1000 ns give 0.2, 0.7 and 0.1. Time before the first reading
    // counts in the whole but belongs to no part, so the sum can stay below 1.
    void report(benchmark::State& state) const {
        const std::lock_guard<std::mutex> lock(_mutex);
        const double whole = double(_began[3].value_or(1));
        const char* names[] = {"share_empty", "share_rows", "share_finish"};
        for (int p = 0; p < 3; ++p)
            state.counters[names[p]] = double(_began[p + 1].value_or(0) - _began[p].value_or(0)) / whole;
    }
    // Restarts the timer but keeps the recorded starts, so one object measures one run.
    void start() { _timer.start(); }

private:
    mutable std::mutex _mutex;
    QElapsedTimer _timer;
    std::optional<qint64> _began[4];
};

void BM_BackupRestore(benchmark::State& state) {
    RestoreScene& restore = scene();
    double peak = 0;
    StageClock stages;
    for (auto _ : state) {
        // The high-water mark includes memory already resident, so the baseline is taken first and
        // subtracted: a peak of 150 MiB over 120 gives 30.
        const double baseline = residentMemoryMiB();
        resetPeakMemory();
        BackupRepository repository(*restore.db, *restore.worker, Clock::system());
        // The callback refers to stages, which must outlive the restore; waitFor returns only once
        // that has ended.
        auto progress = std::make_shared<backup_restore::RestoreProgress>(
            [&stages](backup_restore::RestoreProgress::Reading reading) { stages.heard(reading); });
        stages.start();
        QCoro::waitFor(repository.restoreFromImport(restore.file, progress));
        peak = std::max(peak, peakMemoryMiB() - baseline);
    }
    report(state, restore.file, peak);
    stages.report(state);
}
// A single iteration, since StageClock would keep the starts of the first run.
BENCHMARK(BM_BackupRestore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The yardstick: one pass, each member bound by its column's name and kind.
class RawInserter final : public backup_file::RowVisitor {
public:
    // The map finds a schema by its SQL name. For each table, beginTable prepares one INSERT, row
    // binds and runs it again and again, and endTable releases it.
    explicit RawInserter(sqlite3* db) : _db(db) {
        for (const TableSchema* schema : allTableSchemas()) _schemas[schema->name()] = schema;
    }
    ~RawInserter() override { endTable(); }

    bool beginTable(const std::string& key) override {
        QString table = QString::fromStdString(key);
        // The file's keys for these two tables lack the suffix that their SQL names have.
        if (table == QLatin1String("closing_settings") || table == QLatin1String("general_settings"))
            table += QStringLiteral("_table");
        const auto found = _schemas.find(table);
        if (found == _schemas.end()) return false;
        _schema = found->second;
        QStringList names;
        QStringList places;
        // Names and placeholders follow the schema's column order, the same order in which row
        // binds the values.
        for (const ColumnDef& column : _schema->columns()) {
            names << column.sqlName;
            places << QStringLiteral("?");
        }
        const QByteArray sql = (QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(u',') +
                                QStringLiteral(") VALUES (") + places.join(u',') + u')')
                                   .toUtf8();
        sqlite3_prepare_v2(_db, sql.constData(), -1, &_insert, nullptr);
        return true;
    }
    void nullTable() override {}
    void row(backup_file::Json& row, std::size_t) override {
        // SQLite counts parameters from 1. sqlite3_reset keeps old bindings, so each column is
        // bound for each row, an absent member as null; skipping one would repeat the previous
        // row's value.
        int index = 1;
        for (const ColumnDef& column : _schema->columns()) {
            const auto member = row.find(column.fieldName.toStdString());
            if (member == row.end() || member->is_null()) {
                sqlite3_bind_null(_insert, index);
            } else if (member->is_boolean()) {
                sqlite3_bind_int64(_insert, index, member->get<bool>() ? 1 : 0);
            } else if (member->is_number_integer()) {
                // Integers are tested before is_number, which is true for them too. Dates are
                // milliseconds in the file and seconds in the table: 1735689600123 becomes
                // 1735689600.
                const qint64 value = member->get<qint64>();
                sqlite3_bind_int64(_insert, index, column.kind == ColumnKind::dateTime ? value / 1000 : value);
            } else if (member->is_number()) {
                sqlite3_bind_double(_insert, index, member->get<double>());
            } else {
                const std::string& text = member->get_ref<const std::string&>();
                // SQLITE_TRANSIENT makes SQLite copy the text, since the binding stays on the
                // statement after this row is gone.
                sqlite3_bind_text(_insert, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
            }
            ++index;
        }
        sqlite3_step(_insert);
        sqlite3_reset(_insert);
    }
    // Clearing the pointer lets the destructor call this again after a normal end; that call
    // matters when the scan stops inside a table.
    void endTable() override {
        if (_insert) sqlite3_finalize(_insert);
        _insert = nullptr;
    }

private:
    sqlite3* _db;
    std::map<QString, const TableSchema*> _schemas;
    const TableSchema* _schema = nullptr;
    sqlite3_stmt* _insert = nullptr;
};

void rawRestore(const QString& database, const QString& file) {
    QFile source(file);
    source.open(QIODevice::ReadOnly);
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA foreign_keys = OFF", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const char* table : {"user_roles",
                              "role_permissions",
                              "user_permissions",
                              "employee_movements",
                              "credit_payments",
                              "work_shift_details",
                              "stock_movements",
                              "invoice_items",
                              "payments",
                              "cash_movements",
                              "accumulated_invoices",
                              "fiscal_closure_details",
                              "work_shifts",
                              "invoices",
                              "fiscal_closures",
                              "products",
                              "customers",
                              "categories",
                              "payment_methods",
                              "payroll_periods",
                              "employees",
                              "users",
                              "roles",
                              "permissions",
                              "billing_settings",
                              "closing_settings_table",
                              "general_settings_table"})
        sqlite3_exec(db, (std::string("DELETE FROM ") + table).c_str(), nullptr, nullptr, nullptr);
    {
        // The block ends the inserter, and with it any open statement, before the connection
        // closes; sqlite3_close refuses while a statement remains.
        RawInserter inserter(db);
        backup_file::scan(source, inserter);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void BM_RawRestore(benchmark::State& state) {
    RestoreScene& restore = scene();
    // The raw restore writes to the target through a connection of its own, so the worker first
    // finishes what it still has to do there.
    restore.worker->waitForIdle();
    double peak = 0;
    for (auto _ : state) {
        const double baseline = residentMemoryMiB();
        resetPeakMemory();
        rawRestore(restore.target, restore.file);
        peak = std::max(peak, peakMemoryMiB() - baseline);
    }
    report(state, restore.file, peak);
}
BENCHMARK(BM_RawRestore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
