/*
 * Builds the worker from the main database object, taking that object's file path and the
 * table-change bus of its connection. Both arguments come from the read of appDatabaseProvider, so
 * that read has to stay first; it also keeps the opening order noted below.
 */
#include "infrastructure/database/providers/database_worker_provider.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"

const Provider<DatabaseWorker> databaseWorkerProvider{"databaseWorkerProvider", [](AppContext& c) {
                                                          // Opened (and upgraded) by the main connection first.
                                                          AppDatabase& database = c.read(appDatabaseProvider);
                                                          SqliteConnection& main = database.connection();
                                                          return std::make_shared<DatabaseWorker>(database.filePath(),
                                                                                                  main.sharedBus());
                                                      }};
