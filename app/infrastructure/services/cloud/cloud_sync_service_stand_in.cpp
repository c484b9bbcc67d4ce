#include "infrastructure/services/cloud/cloud_sync_service_stand_in.h"

QCoro::Task<void> CloudSyncServiceStandIn::syncClosureOpened(QString, qint64, double) { co_return; }

QCoro::Task<void> CloudSyncServiceStandIn::syncCashMovement(QString, qint64, std::optional<QString>, QString, qint64,
                                                            bool, double, QString, QString) {
    co_return;
}

QCoro::Task<void> CloudSyncServiceStandIn::syncPersonalExpenseFlag(QString, qint64, qint64, bool) { co_return; }

const Provider<CloudSyncService> cloudSyncServiceProvider{
    "cloudSyncServiceProvider", [](AppContext&) { return std::make_shared<CloudSyncServiceStandIn>(); }};
