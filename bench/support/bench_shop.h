#pragma once
// What the benchmarks share about their generated shops: the size taken from
// the environment (TOLVANO_BENCH_YEARS, default 1; TOLVANO_BENCH_SALES_PER_DAY,
// default 300), the history shop and the register shop (an open day of 5,000
// sales and 300 movements), each made once in the temporary folder.
//
// Programs started together share that folder: a shop is made under a
// temporary name and renamed when whole, under a lock the others wait on,
// so none of them reads a half-made file. Working copies go into a folder of
// the run's own.

#include "infrastructure/database/app_database.h"
#include "support/shop_data_generator.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>
#include <ctime>
#include <functional>
#include <stdexcept>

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

inline QString folder() {
    const QString path = QDir::tempPath() + QStringLiteral("/tolvano-bench");
    QDir().mkpath(path);
    return path;
}

// Held while a kept file is looked for or made. One lock for the folder: a
// shop made from another waits for that one too. Not reentrant: whatever a
// maker copies from is looked up before.
class FolderLock {
public:
    FolderLock()
        : _fd(::open(QFile::encodeName(folder() + QStringLiteral("/.lock")).constData(), O_CREAT | O_RDWR, 0600)) {
        if (_fd < 0 || ::flock(_fd, LOCK_EX) != 0) throw std::runtime_error("no lock on the benchmark folder");
    }
    ~FolderLock() { ::close(_fd); }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int _fd;
};

inline void removeDatabase(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) QFile::remove(path + QLatin1String(suffix));
}

// Everything of the database in its main file, so that a plain copy is whole.
inline void checkpoint(const QString& path) {
    AppDatabase db(AppDatabaseConnection::atPath(path));
    db.connection().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

// Puts the file on the disk: else the first commit's sync in a timed loop
// waits for the whole file to be written out.
inline void syncFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Copies the database at `source` to `target`, on the disk.
inline void copyDatabase(const QString& source, const QString& target) {
    checkpoint(source);
    removeDatabase(target);
    if (!QFile::copy(source, target))
        throw std::runtime_error(("could not copy " + source + " to " + target).toStdString());
    syncFile(target);
}

// The kept file at `path`, made by `make` (handed the temporary name) unless
// an earlier run left it. A database made must be closed when `make` returns.
inline void keptFile(const QString& path, const std::function<void(const QString& part)>& make) {
    FolderLock lock;
    if (QFile::exists(path)) return;
    const QFileInfo info(path);
    const QString part =
        info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".part.") + info.suffix();
    removeDatabase(part);
    make(part);
    if (QFile::exists(part + QStringLiteral("-wal"))) checkpoint(part);
    removeDatabase(part + QStringLiteral("-wal"));
    QFile::remove(part + QStringLiteral("-shm"));
    // Whole on the disk before it is kept, and not written out under the next run's timing.
    syncFile(part);
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0)
        throw std::runtime_error(("could not keep " + path).toStdString());
}

// Generates the file unless an earlier run left it.
inline QString generatedFile(const QString& prefix, const ShopDataOptions& options) {
    pinZone();
    const QString path =
        folder() + QStringLiteral("/%1-%2y-%3.sqlite").arg(prefix).arg(options.years).arg(options.salesPerDay);
    keptFile(path, [&options](const QString& part) {
        AppDatabase db(AppDatabaseConnection::atPath(part));
        generateShopData(db, options);
    });
    return path;
}

}  // namespace bench_shop_detail

// A fresh copy of the database at `source` for a run that writes, named
// `name` in the run's own folder (gone when the run ends).
inline QString workingCopy(const QString& source, const QString& name) {
    static QTemporaryDir run(bench_shop_detail::folder() + QStringLiteral("/run-XXXXXX"));
    const QString copy = run.filePath(name + QStringLiteral(".sqlite"));
    bench_shop_detail::copyDatabase(source, copy);
    return copy;
}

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

// A kept copy of `source` named after it with `prefix` for `from` (e.g. the
// history shop's "shop-" becoming "payroll-"), `extend` run over it once.
inline QString extendedShopFile(const QString& source, const QString& from, const QString& prefix,
                                const std::function<void(AppDatabase&)>& extend) {
    const QString path = QString(source).replace(from, prefix);
    bench_shop_detail::keptFile(path, [&](const QString& part) {
        bench_shop_detail::copyDatabase(source, part);
        AppDatabase db(AppDatabaseConnection::atPath(part));
        extend(db);
    });
    return path;
}
