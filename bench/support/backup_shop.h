#pragma once
// The shop the backup benchmarks share: a copy of the register shop with a
// month's pay period over its whole history (TOLVANO_BENCH_YEARS), made once
// in the temporary folder, with a worker connection over it.

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/worker/database_worker.h"
#include "support/bench_shop.h"
#include "support/payroll_data_generator.h"
#include "support/process_memory.h"

#include <QCoreApplication>
#include <memory>

struct BackupShop {
    QString path;
    std::unique_ptr<AppDatabase> db;
    std::unique_ptr<DatabaseWorker> worker;
};

inline BackupShop& backupShop(QCoreApplication& (*application)()) {
    static BackupShop made = [application] {
        BackupShop result;
        result.path =
            extendedShopFile(registerShopFile(application), QStringLiteral("/register-"), QStringLiteral("/backup-"),
                             [](AppDatabase& db) { generatePayrollOverHistory(db); });
        result.db = std::make_unique<AppDatabase>(AppDatabaseConnection::atPath(result.path));
        result.worker = std::make_unique<DatabaseWorker>(result.path, result.db->connection().sharedBus());
        return result;
    }();
    return made;
}
