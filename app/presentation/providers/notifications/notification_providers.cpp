#include "presentation/providers/notifications/notification_providers.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "presentation/providers/preferences_provider.h"

namespace {

QList<AppNotificationModel> databaseNotices(const AppDatabase& database) {
    // Known once the file is open, which the start-up does long before the
    // dashboard; the notices never open it themselves.
    if (const std::optional<int> newer = database.newerFileVersion())
        return {newerDatabaseNotification(*newer, AppDatabase::schemaVersion)};
    return {};
}

}  // namespace

const Provider<RawNotificationsNotifier> rawNotificationsProvider{
    "rawNotificationsProvider", [](AppContext& context) {
        return std::make_shared<RawNotificationsNotifier>(context.read(lowStockAlertCountProvider),
                                                          databaseNotices(context.read(appDatabaseProvider)));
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
