/*
 * Connects the notice chain: the low-stock count and the database notices feed the raw list, and
 * the visible list is built from that and the stored dismissals. Banner dismissals are kept apart
 * in a set of their own.
 */
#include "presentation/providers/notifications/notification_providers.h"

#include "infrastructure/domain/repositories/notifications/notification_repository_providers.h"
#include "presentation/providers/preferences_provider.h"

namespace {

// Gives one notice or none, depending on whether the repository reports a newer file.
QList<AppNotificationModel> databaseNotices(const DatabaseFileRepository& file) {
    if (const std::optional<NewerDatabaseFile> newer = file.newerFile())
        return {newerDatabaseNotification(newer->fileVersion, newer->ownVersion)};
    return {};
}

}  // namespace

const Provider<RawNotificationsNotifier> rawNotificationsProvider{
    "rawNotificationsProvider", [](AppContext& context) {
        // The database notices are computed once, when the notifier is built, and stay fixed after
        // that; the stock count is passed as a notifier and followed.
        return std::make_shared<RawNotificationsNotifier>(
            context.read(lowStockAlertCountProvider), databaseNotices(context.read(databaseFileRepositoryProvider)));
    }};

const Provider<NotificationCenterNotifier> notificationCenterDismissedProvider{
    "notificationCenterDismissedProvider", [](AppContext& context) {
        return std::make_shared<NotificationCenterNotifier>(context.read(safeSharedPreferencesProvider));
    }};

const Provider<VisibleNotificationsNotifier> visibleNotificationsProvider{
    "visibleNotificationsProvider", [](AppContext& context) {
        // Takes both notifiers, not copies of their lists. Reading them here builds them first if
        // need be.
        return std::make_shared<VisibleNotificationsNotifier>(context.read(rawNotificationsProvider),
                                                              context.read(notificationCenterDismissedProvider));
    }};

// Starts as an empty set, with no repository or preferences behind it.
const Provider<StateHolder<QSet<QString>>> bannerDismissedIdsProvider{
    "bannerDismissedIdsProvider", [](AppContext&) { return std::make_shared<StateHolder<QSet<QString>>>(); }};
