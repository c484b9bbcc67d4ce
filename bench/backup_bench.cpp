// The backup file of the register shop with its payroll history
// (TOLVANO_BENCH_YEARS, default 1): the export as the program writes it
// (worker connection, one snapshot, rows streamed into a QSaveFile) beside a
// raw dump of the same rows, read with SQLite's C API and written straight
// out as JSON text of the same layout. Each run reports the file's size and
// the process's peak memory during it (the high-water mark, reset first).

#include "core/clock.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/worker/database_worker.h"
#include "infrastructure/domain/repositories/backup/backup_document.h"
#include "infrastructure/domain/repositories/backup/backup_repository.h"
#include "support/backup_shop.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <charconv>
#include <cstdio>

namespace {

// QCoreApplication refers to argc and argv for as long as it lives, so they are static like the
// object itself, which is built on the first call.
QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "backup_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

BackupShop& shop() { return backupShop(&application); }

// Sizes are in MiB. A 50 MiB file with a 20 MiB peak gives peak_per_file 0.4; a missing or empty
// file has size 0 and gives 0 instead of a division by zero.
void report(benchmark::State& state, const QString& file, double peak) {
    const double size = double(QFileInfo(file).size()) / (1024.0 * 1024.0);
    state.counters["file_MiB"] = size;
    state.counters["peak_MiB"] = peak;
    state.counters["peak_per_file"] = size > 0 ? peak / size : 0;
}

// Each iteration writes the same path again, and building the repository counts in its time.
// waitFor runs this thread's event loop until the export's coroutine ends. The largest peak of the
// iterations is the one reported.
void BM_BackupExport(benchmark::State& state) {
    BackupShop& backup = shop();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("backup.json"));
    double peak = 0;
    for (auto _ : state) {
        resetPeakMemory();
        BackupRepository repository(*backup.db, *backup.worker, Clock::system());
        QCoro::waitFor(repository.writeBackupFile(file));
        peak = std::max(peak, peakMemoryMiB());
    }
    report(state, file, peak);
}
// Wall time, because the CPU time of the benchmark's own thread would leave out what the worker
// does.
BENCHMARK(BM_BackupExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The yardstick: the same 27 tables, each value written by hand.
class RawJsonWriter {
public:
    explicit RawJsonWriter(FILE* out) : _out(out) { _buffer.reserve(1 << 21); }
    ~RawJsonWriter() { flush(); }
    // The size is checked here and not in string or number, so the buffer may pass 1 MiB until the
    // next put writes it out. rawDump follows each value with a put, which limits the excess to
    // about one value.
    void put(std::string_view text) {
        _buffer.append(text);
        if (_buffer.size() > (1 << 20)) flush();
    }
    void string(const unsigned char* text, int length) {
        _buffer += '"';
        for (int i = 0; i < length; ++i) {
            const unsigned char c = text[i];
            if (c == '"' || c == '\\') {
                _buffer += '\\';
                _buffer += char(c);
            } else if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                _buffer += escaped;
            } else {
                _buffer += char(c);
            }
        }
        _buffer += '"';
    }
    // The longest value, -9223372036854775808, has 20 characters, so 24 are enough. to_chars
    // writes no terminator; the end pointer it returns bounds the append.
    void number(qint64 value) {
        char digits[24];
        _buffer.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    // Without a format, to_chars gives the shortest digits that read back as the same double: 0.1
    // stays 0.1 and 2.0 becomes 2.
    void number(double value) {
        char digits[32];
        _buffer.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    void flush() {
        std::fwrite(_buffer.data(), 1, _buffer.size(), _out);
        _buffer.clear();
    }

private:
    FILE* _out;
    std::string _buffer;
};

// Each pair is the key in the JSON, then the table in SQL; they differ for the closing and general
// settings. The tables are written in this order.
const char* kTables[][2] = {
    {"categories", "categories"},
    {"products", "products"},
    {"customers", "customers"},
    {"stock_movements", "stock_movements"},
    {"payment_methods", "payment_methods"},
    {"invoices", "invoices"},
    {"invoice_items", "invoice_items"},
    {"payments", "payments"},
    {"credit_payments", "credit_payments"},
    {"fiscal_closures", "fiscal_closures"},
    {"fiscal_closure_details", "fiscal_closure_details"},
    {"cash_movements", "cash_movements"},
    {"accumulated_invoices", "accumulated_invoices"},
    {"work_shifts", "work_shifts"},
    {"work_shift_details", "work_shift_details"},
    {"billing_settings", "billing_settings"},
    {"closing_settings", "closing_settings_table"},
    {"general_settings", "general_settings_table"},
    {"users", "users"},
    {"roles", "roles"},
    {"permissions", "permissions"},
    {"role_permissions", "role_permissions"},
    {"user_roles", "user_roles"},
    {"user_permissions", "user_permissions"},
    {"employees", "employees"},
    {"payroll_periods", "payroll_periods"},
    {"employee_movements", "employee_movements"},
};

// An underscore is dropped and raises the next letter: created_at becomes createdAt. Two in a row
// still raise one letter.
std::string camel(const char* column) {
    std::string name;
    for (bool upper = false; *column; ++column) {
        if (*column == '_') {
            upper = true;
            continue;
        }
        name += upper ? char(std::toupper(*column)) : *column;
        upper = false;
    }
    return name;
}

void rawDump(const QString& database, const QString& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    FILE* out = std::fopen(file.toLocal8Bit().constData(), "wb");
    {
        // The inner block ends the writer before the file is synced and closed: its destructor
        // hands over the rest of the buffer, which would otherwise go to a closed file.
        RawJsonWriter json(out);
        // One transaction around the SELECTs gives all tables the same snapshot.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        json.put("{\n  \"metadata\": {\n    \"version\": \"2.0\"\n  },\n  \"data\": {\n");
        bool firstTable = true;
        for (const auto& table : kTables) {
            json.put(firstTable ? "    \"" : ",\n    \"");
            firstTable = false;
            json.put(table[0]);
            json.put("\": [");
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, (std::string("SELECT * FROM ") + table[1]).c_str(), -1, &statement, nullptr);
            // The quoted keys with their indentation are built once per table, not for each row.
            std::vector<std::string> keys;
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                keys.push_back("        \"" + camel(sqlite3_column_name(statement, c)) + "\": ");
            bool firstRow = true;
            while (sqlite3_step(statement) == SQLITE_ROW) {
                json.put(firstRow ? "\n      {\n" : ",\n      {\n");
                firstRow = false;
                for (int c = 0; c < int(keys.size()); ++c) {
                    if (c > 0) json.put(",\n");
                    json.put(keys[c]);
                    switch (sqlite3_column_type(statement, c)) {
                        case SQLITE_INTEGER:
                            json.number(qint64(sqlite3_column_int64(statement, c)));
                            break;
                        case SQLITE_FLOAT:
                            json.number(sqlite3_column_double(statement, c));
                            break;
                        case SQLITE_NULL:
                            json.put("null");
                            break;
                        default:
                            json.string(sqlite3_column_text(statement, c), sqlite3_column_bytes(statement, c));
                    }
                }
                json.put("\n      }");
            }
            sqlite3_finalize(statement);
            // Without rows the bracket closes at once and the table reads [].
            json.put(firstRow ? "]" : "\n    ]");
        }
        json.put("\n  }\n}");
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // On the disk before it counts as written, as the export's file is.
    std::fflush(out);
    ::fdatasync(::fileno(out));
    std::fclose(out);
    sqlite3_close(db);
}

void BM_RawJsonDump(benchmark::State& state) {
    BackupShop& backup = shop();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("raw.json"));
    double peak = 0;
    for (auto _ : state) {
        resetPeakMemory();
        rawDump(backup.path, file);
        peak = std::max(peak, peakMemoryMiB());
    }
    report(state, file, peak);
}
// Same clock and iteration count as the export, so the two results compare directly.
BENCHMARK(BM_RawJsonDump)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
