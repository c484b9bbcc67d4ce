/*
 * Joins the fixed notices with the one derived from the stock count, and publishes the whole list
 * again whenever the count's notifier changes.
 */
#include "presentation/providers/notifications/raw_notifications_notifier.h"

#include <utility>

// The base class is initialised before the members, so _compute reads `standing` before it is
// moved into _standing.
RawNotificationsNotifier::RawNotificationsNotifier(LowStockCountNotifier& lowStockCount,
                                                   QList<AppNotificationModel> standing)
    : StateNotifier(_compute(lowStockCount.state(), standing)), _standing(std::move(standing)) {
    connect(&lowStockCount, &NotifierBase::changed, this,
            [this, &lowStockCount] { publish(_compute(lowStockCount.state(), _standing)); });
}

QList<AppNotificationModel> RawNotificationsNotifier::_compute(const AsyncValue<std::optional<int>>& count,
                                                               const QList<AppNotificationModel>& standing) {
    // Standing notices keep the front: one of them and a count of 3 give two notices, a count of 0
    // leaves just the one.
    QList<AppNotificationModel> notices = standing;
    // Only a count that is published now counts; a failed recount shows none.
    if (count.isData() && *count.value() && **count.value() > 0) notices << lowStockNotification(**count.value());
    return notices;
}
