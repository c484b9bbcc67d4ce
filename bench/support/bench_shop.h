#pragma once
// What the benchmarks share about their generated shops: the size taken from
// the environment, and the register shop (an open day of 5,000 sales and 300
// movements) made once in the temporary folder.

#include "infrastructure/database/app_database.h"
#include "support/shop_data_generator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <ctime>

inline int benchEnvInt(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// The shop's file, generated on first use: the zone is pinned before
// `makeApplication` makes the program's application object.
inline const QString& registerShopFile(QCoreApplication& (*makeApplication)()) {
    static const QString file = [makeApplication] {
        qputenv("TZ", "America/Costa_Rica");
        tzset();
        makeApplication();
        ShopDataOptions options;
        options.years = benchEnvInt("TOLVANO_BENCH_YEARS", 1);
        options.salesPerDay = benchEnvInt("TOLVANO_BENCH_SALES_PER_DAY", 300);
        options.openDaySales = 5000;
        options.openDayMovements = 300;
        const QString folder = QDir::tempPath() + QStringLiteral("/tolvano-bench");
        QDir().mkpath(folder);
        const QString path =
            folder + QStringLiteral("/register-%1y-%2.sqlite").arg(options.years).arg(options.salesPerDay);
        if (!QFile::exists(path)) {
            AppDatabase db(AppDatabaseConnection::atPath(path));
            generateShopData(db, options);
        }
        return path;
    }();
    return file;
}
