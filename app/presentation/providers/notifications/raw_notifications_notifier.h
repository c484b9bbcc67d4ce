#pragma once
// The notices that exist now: the standing ones, then the low-stock count.

#include "core/state/state_notifier.h"
#include "presentation/providers/notifications/app_notification_model.h"
#include "presentation/providers/notifications/low_stock_alert_count_provider.h"

#include <QList>

class RawNotificationsNotifier final : public StateNotifier<QList<AppNotificationModel>> {
public:
    // `standing`: notices of the whole run, such as one about the database file.
    explicit RawNotificationsNotifier(LowStockCountNotifier& lowStockCount, QList<AppNotificationModel> standing = {});

private:
    static QList<AppNotificationModel> _compute(const AsyncValue<std::optional<int>>& count,
                                                const QList<AppNotificationModel>& standing);

    QList<AppNotificationModel> _standing;
};
