#pragma once
// What the benchmarks share about their generated shops: the size taken from
// the environment (TOLVANO_BENCH_YEARS, default 1; TOLVANO_BENCH_SALES_PER_DAY,
// default 300), the history shop and the register shop (an open day of 5,000
// sales and 300 movements), each made once in the temporary folder.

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

namespace bench_shop_detail {

inline ShopDataOptions sizedOptions() {
    ShopDataOptions options;
    options.years = benchEnvInt("TOLVANO_BENCH_YEARS", 1);
    options.salesPerDay = benchEnvInt("TOLVANO_BENCH_SALES_PER_DAY", 300);
    return options;
}

// The shop's zone, pinned as in the tests: with TZ unset every local
// date-time conversion makes the C library look at /etc/localtime again.
inline void pinZone() {
    qputenv("TZ", "America/Costa_Rica");
    tzset();
}

// Generates the file unless an earlier run left it.
inline QString generatedFile(const QString& prefix, const ShopDataOptions& options) {
    pinZone();
    const QString folder = QDir::tempPath() + QStringLiteral("/tolvano-bench");
    QDir().mkpath(folder);
    const QString path =
        folder + QStringLiteral("/%1-%2y-%3.sqlite").arg(prefix).arg(options.years).arg(options.salesPerDay);
    if (!QFile::exists(path)) {
        AppDatabase db(AppDatabaseConnection::atPath(path));
        generateShopData(db, options);
    }
    return path;
}

}  // namespace bench_shop_detail

// The shop's whole history, without an open day of its own.
inline const QString& historyShopFile() {
    static const QString file =
        bench_shop_detail::generatedFile(QStringLiteral("shop"), bench_shop_detail::sizedOptions());
    return file;
}

// The register shop's file, generated on first use: the zone is pinned before
// `makeApplication` makes the program's application object.
inline const QString& registerShopFile(QCoreApplication& (*makeApplication)()) {
    static const QString file = [makeApplication] {
        bench_shop_detail::pinZone();
        makeApplication();
        ShopDataOptions options = bench_shop_detail::sizedOptions();
        options.openDaySales = 5000;
        options.openDayMovements = 300;
        return bench_shop_detail::generatedFile(QStringLiteral("register"), options);
    }();
    return file;
}

// The history shop with credit sales (2 % of sales) and their payments.
inline const QString& creditShopFile() {
    static const QString file = [] {
        ShopDataOptions options = bench_shop_detail::sizedOptions();
        options.creditShare = 0.02;
        return bench_shop_detail::generatedFile(QStringLiteral("credit-shop"), options);
    }();
    return file;
}
