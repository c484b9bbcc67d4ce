/*
 * Accepts the register's cloud calls and does nothing with them: co_return makes each body a
 * coroutine, so callers can await it like a real upload.
 */
#include "infrastructure/services/cloud/cloud_sync_service_stand_in.h"

QCoro::Task<void> CloudSyncServiceStandIn::syncClosureOpened(std::optional<QString>, qint64, double) { co_return; }

QCoro::Task<void> CloudSyncServiceStandIn::syncCashMovement(std::optional<QString>, qint64, qint64, QString, double,
                                                            QString, std::optional<QString>, std::optional<QString>,
                                                            bool, std::optional<QDateTime>) {
    co_return;
}

QCoro::Task<void> CloudSyncServiceStandIn::syncPersonalExpenseFlag(QString, qint64, qint64, bool) { co_return; }

// Defines the same symbol as cloud_sync_service.cpp, so a program can link only one of the two.
const Provider<CloudSyncService> cloudSyncServiceProvider{
    "cloudSyncServiceProvider", [](AppContext&) { return std::make_shared<CloudSyncServiceStandIn>(); }};
