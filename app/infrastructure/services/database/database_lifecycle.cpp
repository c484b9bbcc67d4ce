/*
 * Hands open and close to the main database, while the integrity check runs through the worker and
 * is awaited.
 */
#include "infrastructure/services/database/database_lifecycle.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/app_database/integrity_check.h"
#include "infrastructure/database/worker/database_worker.h"

void DatabaseLifecycle::open() { _database.connection(); }

void DatabaseLifecycle::close() { _database.close(); }

QCoro::Task<DatabaseIntegrity> DatabaseLifecycle::checkIntegrity() {
    DatabaseWorker& worker = _worker();
    const QString path = worker.filePath();
    auto checking = worker.run([](SqliteConnection& connection) { return integrity_check::problems(connection); });
    DatabaseIntegrity found;
    found.problems = co_await std::move(checking);
    // The advice is filled in only when there is damage, so an empty userText goes with an empty
    // problem list.
    if (!found.problems.isEmpty()) found.userText = integrity_check::userText(path);
    co_return found;
}
