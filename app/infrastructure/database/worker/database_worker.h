#pragma once
// The worker connection: a second connection to the database file, on a
// thread of its own, for reads over large data (the whole sales list,
// reports over long ranges, backups) so that the window never waits on them.
// Jobs run one at a time in the order given; each is awaited through QCoro
// and its result, or its exception, comes back on the awaiting thread.
//
//   DatabaseWorker& worker = context.read(databaseWorkerProvider);
//   std::vector<Invoice> all = co_await worker.run([](SqliteConnection& c) {
//       return InvoicesTable(&c).select();
//   });
//
// The connection shares the main connection's table-change bus, so a write
// made here is announced to the same watchers after its commit. It opens on
// the first job and sees what the main connection has committed (WAL).

#include "infrastructure/database/sqlite/sqlite_connection.h"

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotask.h>
#include <QFuture>
#include <QString>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

class DatabaseWorker {
public:
    DatabaseWorker(QString filePath, std::shared_ptr<TableChangeBus> bus);
    // Waits for the job running, then closes the connection.
    ~DatabaseWorker();
    DatabaseWorker(const DatabaseWorker&) = delete;
    DatabaseWorker& operator=(const DatabaseWorker&) = delete;

    const QString& filePath() const { return _filePath; }

    // Runs `job(connection)` on the worker's thread.
    template <class Job>
    auto run(Job job) -> QCoro::Task<std::invoke_result_t<Job&, SqliteConnection&>> {
        using R = std::invoke_result_t<Job&, SqliteConnection&>;
        // Held by pointer: the future hands out copies of its result, and a
        // copy of a long list would cost the awaiting thread a second read.
        QFuture<std::shared_ptr<Outcome<R>>> future = QtConcurrent::run(&_pool, [this, job = std::move(job)]() mutable {
            auto outcome = std::make_shared<Outcome<R>>();
            try {
                if constexpr (std::is_void_v<R>)
                    job(_open());
                else
                    outcome->value.emplace(job(_open()));
            } catch (...) {
                outcome->error = std::current_exception();
            }
            return outcome;
        });
        std::shared_ptr<Outcome<R>> outcome = co_await future;
        if (outcome->error) std::rethrow_exception(outcome->error);
        if constexpr (!std::is_void_v<R>) co_return std::move(*outcome->value);
    }

    // Waits for the jobs given so far (tests, shutdown).
    void waitForIdle();

private:
    template <class R>
    struct Outcome {
        std::optional<R> value;
        std::exception_ptr error;
    };

    // Only ever called on the worker's thread.
    SqliteConnection& _open();

    QString _filePath;
    std::shared_ptr<TableChangeBus> _bus;
    QThreadPool _pool;
    std::unique_ptr<SqliteConnection> _connection;
};

template <>
struct DatabaseWorker::Outcome<void> {
    std::exception_ptr error;
};
