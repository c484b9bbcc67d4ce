#include "presentation/providers/notifications/notification_providers.h"

#include "presentation/providers/preferences_provider.h"

const Provider<RawNotificationsNotifier> rawNotificationsProvider{
    "rawNotificationsProvider", [](AppContext& context) {
        return std::make_shared<RawNotificationsNotifier>(context.read(lowStockAlertCountProvider));
    }};

const Provider<NotificationCenterNotifier> notificationCenterDismissedProvider{
    "notificationCenterDismissedProvider", [](AppContext& context) {
        return std::make_shared<NotificationCenterNotifier>(context.read(safeSharedPreferencesProvider));
    }};

const Provider<VisibleNotificationsNotifier> visibleNotificationsProvider{
    "visibleNotificationsProvider", [](AppContext& context) {
        return std::make_shared<VisibleNotificationsNotifier>(context.read(rawNotificationsProvider),
                                                              context.read(notificationCenterDismissedProvider));
    }};

const Provider<StateHolder<QSet<QString>>> bannerDismissedIdsProvider{
    "bannerDismissedIdsProvider", [](AppContext&) { return std::make_shared<StateHolder<QSet<QString>>>(); }};
