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
#include <QFile>
#include <memory>

struct BackupShop {
    QString path;
    std::unique_ptr<AppDatabase> db;
    std::unique_ptr<DatabaseWorker> worker;
};

inline BackupShop& backupShop(QCoreApplication& (*application)()) {
    static BackupShop made = [application] {
        const QString source = registerShopFile(application);
        BackupShop result;
        result.path = QString(source).replace(QStringLiteral("/register-"), QStringLiteral("/backup-"));
        const bool fresh = !QFile::exists(result.path);
        if (fresh) QFile::copy(source, result.path);
        result.db = std::make_unique<AppDatabase>(AppDatabaseConnection::atPath(result.path));
        if (fresh) {
            const qint64 first =
                std::get<qint64>(result.db->connection()
                                     .queryValue(QStringLiteral("SELECT MIN(start_date_time) FROM fiscal_closures"))
                                     .storage());
            PayrollDataOptions options;
            options.firstDay = QDateTime::fromSecsSinceEpoch(first).date();
            options.lastDay = QDate(2025, 12, 31);
            generatePayrollData(*result.db, options);
        }
        result.worker = std::make_unique<DatabaseWorker>(result.path, result.db->connection().sharedBus());
        return result;
    }();
    return made;
}
