#pragma once
// The current notices that were not dismissed in the panel, in their order.

#include "core/state/state_notifier.h"
#include "presentation/providers/notifications/notification_center_notifier.h"
#include "presentation/providers/notifications/raw_notifications_notifier.h"

class VisibleNotificationsNotifier final : public StateNotifier<QList<AppNotificationModel>> {
public:
    VisibleNotificationsNotifier(RawNotificationsNotifier& raw, NotificationCenterNotifier& dismissed);

private:
    QList<AppNotificationModel> _compute() const;

    RawNotificationsNotifier& _raw;
    NotificationCenterNotifier& _dismissed;
};
