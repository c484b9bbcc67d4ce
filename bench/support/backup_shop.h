#pragma once
// The shop the backup benchmarks share: a copy of the register shop with a
// month's pay period over its whole history (TOLVANO_BENCH_YEARS), made once
// in the temporary folder, with a worker connection over it; and the
// process's peak memory, reset before each measured run.

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/worker/database_worker.h"
#include "support/bench_shop.h"
#include "support/payroll_data_generator.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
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

inline void resetPeakMemory() {
    if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", refs);
        std::fclose(refs);
    }
}

inline double peakMemoryMiB() {
    double kib = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %lf kB", &kib) == 1) break;
        std::fclose(status);
    }
    return kib / 1024.0;
}

// Only the process's resident memory right now, for a baseline.
inline double residentMemoryMiB() {
    double kib = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmRSS: %lf kB", &kib) == 1) break;
        std::fclose(status);
    }
    return kib / 1024.0;
}
