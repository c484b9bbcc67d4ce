#pragma once
// The catch-up uploader: every run first sends again what the cloud sync
// service's queues hold, then uploads the invoices whose sync flag is off in
// slices of 30, marking them synced slice by slice, and keeps the count of
// sales still waiting on the business document. Two one-time repairs mark
// the recent sales for upload again. Nothing is shown: everything is logged.

#include "core/result.h"
#include "infrastructure/services/cloud/cloud_pending_queue.h"
#include "infrastructure/services/cloud/cloud_sync_service.h"

#include <qcoro/qcorotask.h>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class AppDatabase;
struct Invoice;

class SyncManager {
public:
    using Log = std::function<void(const QString& message, const std::optional<QString>& error)>;

    static constexpr int kSliceSize = 30;
    // How often the program runs the catch-up.
    static constexpr std::chrono::seconds kTickInterval{300};
    inline static const QString kRepairFalselySynced = QStringLiteral("sync_repair_falsely_synced_2026_10");
    inline static const QString kRepairSaleDates = QStringLiteral("sync_repair_sale_dates_2026_10");
    // Sales from this moment on (local time) are sent again by the repairs.
    static QDateTime repairCutOff();

    struct Setup {
        PreferencesSource preferences;  // the application's store when empty
        Log log;                        // the local log when empty
    };

    SyncManager(AppDatabase& database, CloudSyncService& cloud);
    SyncManager(AppDatabase& database, CloudSyncService& cloud, Setup setup);

    // Never fails; a run while one is under way returns at once.
    QCoro::Task<void> processPendingSales();
    QCoro::Task<void> repairFalselySyncedSales();
    QCoro::Task<void> repairCloudSaleDates();

    bool isRunning() const { return _running; }
    std::optional<qint64> lastReportedCount() const { return _lastReported; }

private:
    QCoro::Task<void> _upload(QString businessId, std::vector<Invoice> pending);
    QCoro::Task<void> _revertVoided(QString businessId, const std::vector<Invoice>& voided);
    QCoro::Task<void> _repair(QString flag, QString doneLine, QString failureLine);
    PendingCloudSale _pendingSale(const Invoice& invoice, bool withProducts);
    void _log(const QString& message, const std::optional<QString>& error = std::nullopt) const;

    AppDatabase& _database;
    CloudSyncService& _cloud;
    Setup _setup;
    bool _running = false;
    std::optional<qint64> _lastReported;
    QHash<qint64, std::optional<QString>> _cashiers;  // of the run under way
};
