/*
 * Each call binds its parameters by position, steps the statement and resets it, so one object can
 * be run repeatedly without preparing the SQL again. Errors in preparing or stepping become
 * std::runtime_error with SQLite's message. The connection is borrowed: it is not closed here and
 * must outlive the query.
 */
#pragma once
// SQL run straight through SQLite's C API, as the yardstick of the benchmarks:
// one prepared statement, values bound and read by hand.

#include <sqlite3.h>
#include <QString>
#include <stdexcept>
#include <variant>
#include <vector>

using RawValue = std::variant<std::nullptr_t, qint64, double, QString>;
using RawParams = std::vector<RawValue>;

class RawQuery {
public:
    RawQuery(sqlite3* db, const QString& sql) : _db(db) {
        // The persistent flag tells SQLite that the statement will be kept for long and reused. If
        // this throws, the destructor does not run, but a failed prepare leaves no statement to
        // finalize.
        if (sqlite3_prepare_v3(db, sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &_statement, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~RawQuery() { sqlite3_finalize(_statement); }
    // A copy would finalize the same statement a second time.
    RawQuery(const RawQuery&) = delete;
    RawQuery& operator=(const RawQuery&) = delete;

    // Every result row, each value read into its own kind.
    std::vector<std::vector<RawValue>> rows(const RawParams& params) {
        _bind(params);
        std::vector<std::vector<RawValue>> result;
        const int columns = sqlite3_column_count(_statement);
        int code;
        while ((code = sqlite3_step(_statement)) == SQLITE_ROW) {
            std::vector<RawValue> row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c) {
                // Asked for each value, not once per column, as SQLite may store different types
                // in one column.
                switch (sqlite3_column_type(_statement, c)) {
                    case SQLITE_INTEGER:
                        row.emplace_back(qint64(sqlite3_column_int64(_statement, c)));
                        break;
                    case SQLITE_FLOAT:
                        row.emplace_back(sqlite3_column_double(_statement, c));
                        break;
                    case SQLITE_NULL:
                        row.emplace_back(nullptr);
                        break;
                    default:
                        // Text and blobs both end here, read as UTF-8; the byte count keeps text
                        // with embedded NULs whole.
                        row.emplace_back(
                            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(_statement, c)),
                                              sqlite3_column_bytes(_statement, c)));
                }
            }
            result.push_back(std::move(row));
        }
        // The loop also ends on an error; this throws then, and the rows read so far are dropped.
        _finish(code);
        return result;
    }

    void run(const RawParams& params) {
        _bind(params);
        // A single step completes a statement that returns no rows; if one does come back, it is
        // ignored.
        _finish(sqlite3_step(_statement));
    }

    qint64 insert(const RawParams& params) {
        run(params);
        // The id belongs to the connection, so it is read before anything else can insert.
        return sqlite3_last_insert_rowid(_db);
    }

private:
    void _bind(const RawParams& params) {
        // SQLite numbers parameters from 1, the vector from 0.
        for (int i = 0; i < int(params.size()); ++i) {
            const RawValue& value = params[i];
            if (const qint64* whole = std::get_if<qint64>(&value))
                sqlite3_bind_int64(_statement, i + 1, *whole);
            else if (const double* real = std::get_if<double>(&value))
                sqlite3_bind_double(_statement, i + 1, *real);
            else if (const QString* text = std::get_if<QString>(&value)) {
                const QByteArray utf8 = text->toUtf8();
                // SQLite must take its own copy, because the buffer is gone before the statement
                // is stepped.
                sqlite3_bind_text(_statement, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            } else
                sqlite3_bind_null(_statement, i + 1);
        }
    }

    void _finish(int code) {
        // Resetting before the check leaves the statement usable even after a failure.
        sqlite3_reset(_statement);
        sqlite3_clear_bindings(_statement);
        if (code != SQLITE_DONE && code != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(_db));
    }

    sqlite3* _db;
    sqlite3_stmt* _statement = nullptr;
};
