#pragma once
// One SQLite connection, owned by one thread: WAL journal, synchronous=FULL,
// cached prepared statements, transactions with savepoints when nested, and
// the table-change bus fed after each commit.

#include "core/state/table_change_bus.h"
#include "infrastructure/database/sqlite/result_row.h"
#include "infrastructure/database/sqlite/statement.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

struct sqlite3;

class SqliteConnection {
public:
    // Opens (and creates) the file; ":memory:" gives a private database.
    // Several connections may share one bus, e.g. a worker's and the UI's.
    explicit SqliteConnection(const QString& path, std::shared_ptr<TableChangeBus> bus = {});
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* handle() const { return _db; }
    TableChangeBus& bus() const { return *_bus; }
    const std::shared_ptr<TableChangeBus>& sharedBus() const { return _bus; }

    // A plain statement without parameters (schema, pragmas). Reports nothing.
    void execute(const QString& sql);
    // A write with bound parameters; the tables it touches are reported once
    // it is committed. Returns the number of rows changed.
    int execute(const QString& sql, const SqlParams& params, const TableSet& touched);
    // Runs a query and hands each result row to the callback.
    void query(const QString& sql, const SqlParams& params, const std::function<void(const ResultRow&)>& onRow);
    // The first column of the first row, or NULL when there is none.
    SqlValue queryValue(const QString& sql, const SqlParams& params = {});

    qint64 lastInsertRowId() const;
    int changes() const;
    bool inTransaction() const { return !_pending.empty(); }

    // Reports tables changed by other means (a restore, a cascade); held
    // until the enclosing transaction commits.
    void notifyChanged(const TableSet& tables);
    void notifyChanged(const QString& table);

    // Runs the work in a transaction (BEGIN IMMEDIATE), or in a savepoint
    // when one is already open. An exception rolls it back and goes on.
    template <class F>
    decltype(auto) transaction(F&& work) {
        _begin();
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
                work();
                _commit();
            } else {
                decltype(auto) result = work();
                _commit();
                return result;
            }
        } catch (...) {
            _rollback();
            throw;
        }
    }

    // A cached statement lent for one use; reset when the lease ends.
    class Lease {
    public:
        Lease(Statement* statement, bool* busy, std::unique_ptr<Statement> owned);
        Lease(Lease&& other) noexcept;
        ~Lease();
        Statement& operator*() const { return *_statement; }
        Statement* operator->() const { return _statement; }

    private:
        Statement* _statement;
        bool* _busy;
        std::unique_ptr<Statement> _owned;
    };
    Lease prepare(const QString& sql);
    // For generated statements: the SQL is made once per (owner, key).
    template <class MakeSql>
    Lease prepareKeyed(const void* owner, quint64 key, MakeSql&& makeSql) {
        Cached*& cached = _keyed[KeyedSql{owner, key}];
        if (!cached) cached = &_cached(makeSql());
        return _lend(*cached);
    }

private:
    struct Cached {
        std::unique_ptr<Statement> statement;
        bool busy = false;
    };

    struct KeyedSql {
        const void* owner;
        quint64 key;
        bool operator==(const KeyedSql&) const = default;
    };
    struct KeyedSqlHash {
        std::size_t operator()(const KeyedSql& k) const {
            return std::hash<const void*>()(k.owner) ^ std::hash<quint64>()(k.key * 0x9e3779b97f4a7c15ull);
        }
    };

    Cached& _cached(const QString& sql);
    Lease _lend(Cached& cached);
    void _begin();
    void _commit();
    void _rollback();

    sqlite3* _db = nullptr;
    std::shared_ptr<TableChangeBus> _bus;
    std::unordered_map<QString, Cached> _cache;
    std::unordered_map<KeyedSql, Cached*, KeyedSqlHash> _keyed;
    // One set of touched tables per open transaction level.
    std::vector<TableSet> _pending;
};
