#pragma once
// The start-up's hold on the run's database file: the first open, the close
// at a normal end, and SQLite's quick check of the whole file.

#include <qcoro/qcorotask.h>
#include <QString>
#include <QStringList>
#include <functional>

class AppDatabase;
class DatabaseWorker;

// What the quick check found: SQLite's lines about the damage (none when the
// file is whole) and, with damage, what the user is told to do.
struct DatabaseIntegrity {
    QStringList problems;
    QString userText;
};

class DatabaseLifecycle {
public:
    // The worker is made only when the check first runs.
    using WorkerSource = std::function<DatabaseWorker&()>;

    DatabaseLifecycle(AppDatabase& database, WorkerSource worker) : _database(database), _worker(std::move(worker)) {}

    // Opens (and upgrades) the main connection; throws when the database
    // cannot be used.
    void open();
    // Puts the write-ahead log back into the file and closes it.
    void close();
    // Reads every page on the worker connection (seconds on a shop of some
    // years); throws when the check itself cannot run.
    QCoro::Task<DatabaseIntegrity> checkIntegrity();

private:
    AppDatabase& _database;
    WorkerSource _worker;
};
