#pragma once
// The notices that exist now, following the low-stock count.

#include "core/state/state_notifier.h"
#include "presentation/providers/notifications/app_notification_model.h"
#include "presentation/providers/notifications/low_stock_alert_count_provider.h"

#include <QList>

class RawNotificationsNotifier final : public StateNotifier<QList<AppNotificationModel>> {
public:
    explicit RawNotificationsNotifier(LowStockCountNotifier& lowStockCount);

private:
    static QList<AppNotificationModel> _compute(const AsyncValue<std::optional<int>>& count);
};
