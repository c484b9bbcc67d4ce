/*
 * Filters the raw notices by the dismissed ids, once at construction and again after either source
 * changes. Both sources are held by reference and must outlive this notifier.
 */
#include "presentation/providers/notifications/visible_notifications_notifier.h"

VisibleNotificationsNotifier::VisibleNotificationsNotifier(RawNotificationsNotifier& raw,
                                                           NotificationCenterNotifier& dismissed)
    : _raw(raw), _dismissed(dismissed) {
    publish(_compute());
    const auto update = [this] {
        auto next = _compute();
        // Publishes only a differing list: dismissing an id that no raw notice carries wakes no
        // listener.
        if (next != state()) publish(std::move(next));
    };
    connect(&raw, &NotifierBase::changed, this, update);
    connect(&dismissed, &NotifierBase::changed, this, update);
}

QList<AppNotificationModel> VisibleNotificationsNotifier::_compute() const {
    QList<AppNotificationModel> visible;
    for (const AppNotificationModel& notice : _raw.state())
        if (!_dismissed.state().contains(notice.id)) visible.append(notice);
    return visible;
}
