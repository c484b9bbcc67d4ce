#pragma once
// The state behind the dashboard's notice banner, bell and panel.

#include "core/providers/app_context.h"
#include "presentation/providers/notifications/notification_center_notifier.h"
#include "presentation/providers/notifications/raw_notifications_notifier.h"
#include "presentation/providers/notifications/visible_notifications_notifier.h"

#include <QSet>

extern const Provider<RawNotificationsNotifier> rawNotificationsProvider;
extern const Provider<NotificationCenterNotifier> notificationCenterDismissedProvider;
extern const Provider<VisibleNotificationsNotifier> visibleNotificationsProvider;
// Notices closed on the banner for this run only; never stored.
extern const Provider<StateHolder<QSet<QString>>> bannerDismissedIdsProvider;
