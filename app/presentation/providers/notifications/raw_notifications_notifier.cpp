#include "presentation/providers/notifications/raw_notifications_notifier.h"

RawNotificationsNotifier::RawNotificationsNotifier(LowStockCountNotifier& lowStockCount)
    : StateNotifier(_compute(lowStockCount.state())) {
    connect(&lowStockCount, &NotifierBase::changed, this,
            [this, &lowStockCount] { publish(_compute(lowStockCount.state())); });
}

QList<AppNotificationModel> RawNotificationsNotifier::_compute(const AsyncValue<std::optional<int>>& count) {
    // Only a count that is published now counts; a failed recount shows none.
    if (!count.isData() || !*count.value() || **count.value() <= 0) return {};
    return {lowStockNotification(**count.value())};
}
