/*
 * Checks which notices the application raises, which of them stay visible, and what a dismissal
 * leaves behind for the next start. Each run is played by an AppRun, a provider container over
 * preferences kept in a temporary folder. Tests push stock counts into its holder and read the raw
 * list, the visible list and the dismissed ids back through the providers. Building a second
 * AppRun on the same folder stands for a restart: what was stored in the folder comes back, while
 * state held in memory starts afresh. The last test adds a real database file whose version number
 * has been raised.
 */
#include "presentation/providers/notifications/notification_providers.h"

#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/sqlite/sqlite_connection.h"
#include "presentation/providers/preferences_provider.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

namespace {

using CountHolder = StateHolder<AsyncValue<std::optional<int>>>;

// One run of the application: its own container over a shared support folder.
struct AppRun {
    explicit AppRun(const QString& folder)
        : preferences(SafeSharedPreferences::Setup{[folder] { return folder; }, PreferenceFiles::system(),
                                                   Clock::system(), [](const QString&, const QString&) {}}) {
        // Both overrides lend out members of this object, so the container works on the very
        // holder the test sets and the very preferences it inspects.
        context.override(safeSharedPreferencesProvider,
                         [this](AppContext&) { return AppContext::borrowed(preferences); });
        context.override(lowStockAlertCountProvider, [this](AppContext&) { return AppContext::borrowed(count); });
    }
    QStringList visibleIds() {
        QStringList ids;
        for (const auto& notice : context.read(visibleNotificationsProvider).state()) ids << notice.id;
        return ids;
    }
    // Members are destroyed in reverse order, so the context goes first and the preferences and
    // count it borrows outlive it. Keep the context last.
    SafeSharedPreferences preferences;
    CountHolder count{AsyncValue<std::optional<int>>::loading()};
    AppContext context;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
};

}  // namespace

TEST_F(NotificationCenterTest, TheLowStockNoticeFollowsTheCount) {
    AppRun run(folder.path());
    auto& raw = run.context.read(rawNotificationsProvider);
    QStringList published;
    // Connected after the first read, so the initial empty state is not recorded. The five counts
    // set below give five entries; the absent count publishes an empty list, written as "-",
    // although the list was empty already.
    QObject::connect(&raw, &NotifierBase::changed,
                     [&] { published << (raw.state().isEmpty() ? QString("-") : raw.state().front().message); });

    EXPECT_TRUE(raw.state().isEmpty());                                 // still counting
    run.count.set(AsyncValue<std::optional<int>>::data(std::nullopt));  // inventory off or no threshold
    run.count.set(AsyncValue<std::optional<int>>::data(1));
    run.count.set(AsyncValue<std::optional<int>>::data(3));
    run.count.set(AsyncValue<std::optional<int>>::data(0));
    run.count.set(AsyncValue<std::optional<int>>::data(2));
    EXPECT_EQ(published, (QStringList{"-", "Hay 1 producto con stock bajo.", "Hay 3 productos con stock bajo.", "-",
                                      "Hay 2 productos con stock bajo."}));

    const AppNotificationModel& notice = raw.state().front();
    EXPECT_EQ(notice.id, "low_stock");
    EXPECT_EQ(notice.title, "Stock bajo");
    EXPECT_EQ(notice.color.rgba(), 0xFFFF8F00u);
    EXPECT_EQ(notice.route, QString("/reports?report=inventario"));
    EXPECT_EQ(notice.actionLabel, QString("Ver inventario"));
}

TEST_F(NotificationCenterTest, APanelDismissalIsStoredAndHoldsInTheNextRun) {
    {
        // The inner scope ends this run before the next one opens the same folder, so the second
        // run can know of the dismissal only through what was stored.
        AppRun run(folder.path());
        run.count.set(AsyncValue<std::optional<int>>::data(2));
        EXPECT_EQ(run.visibleIds(), QStringList{"low_stock"});
        EXPECT_TRUE(run.context.read(notificationCenterDismissedProvider).state().isEmpty());

        run.context.read(notificationCenterDismissedProvider).dismiss("low_stock");
        EXPECT_TRUE(run.visibleIds().isEmpty());
        // Still a current notice: only the visible list drops it.
        EXPECT_EQ(run.context.read(rawNotificationsProvider).state().size(), 1);
    }
    AppRun restarted(folder.path());
    // A count of 9 instead of 2 changes the message but not the id, and the dismissal goes by id,
    // so the notice stays hidden.
    restarted.count.set(AsyncValue<std::optional<int>>::data(9));
    EXPECT_EQ(restarted.context.read(notificationCenterDismissedProvider).state(), QStringList{"low_stock"});
    EXPECT_TRUE(restarted.visibleIds().isEmpty());
}

TEST_F(NotificationCenterTest, DismissAllKeepsEachIdOnceInFirstDismissalOrder) {
    {
        AppRun run(folder.path());
        auto& dismissed = run.context.read(notificationCenterDismissedProvider);
        int publications = 0;
        QObject::connect(&dismissed, &NotifierBase::changed, [&] { ++publications; });
        dismissed.dismiss("b");
        // The list goes from {"b"} to {"b", "a"}: "b" is already there and keeps its place, and
        // the repeated "a" is added once. That makes the second publication; the next call adds
        // nothing and publishes nothing.
        dismissed.dismissAll({"a", "b", "a"});
        dismissed.dismissAll({"b", "a"});  // nothing new
        EXPECT_EQ(dismissed.state(), (QStringList{"b", "a"}));
        EXPECT_EQ(publications, 2);
    }
    AppRun restarted(folder.path());
    // Reads the stored list itself rather than the notifier's state, so both the key and the saved
    // order are checked.
    EXPECT_EQ(restarted.preferences.open().value()->getStringList(NotificationCenterNotifier::kStoreKey),
              (QStringList{"b", "a"}));
}

TEST_F(NotificationCenterTest, ABannerCloseLastsForTheRunOnly) {
    {
        AppRun run(folder.path());
        run.count.set(AsyncValue<std::optional<int>>::data(1));
        auto& banner = run.context.read(bannerDismissedIdsProvider);
        // The state is copied, extended and set back as a whole, which is how a close is recorded
        // in this provider.
        QSet<QString> closed = banner.state();
        closed.insert("low_stock");
        banner.set(closed);
        // The bell and the panel still have it.
        EXPECT_EQ(run.visibleIds(), QStringList{"low_stock"});
    }
    AppRun restarted(folder.path());
    EXPECT_TRUE(restarted.context.read(bannerDismissedIdsProvider).state().isEmpty());
    // The key of the panel's dismissals must be absent altogether: closing a banner writes nothing
    // there.
    EXPECT_FALSE(restarted.preferences.open().value()->containsKey(NotificationCenterNotifier::kStoreKey));
}

// A file of a newer program is opened as it is and said so once: the notice
// stays until it is dismissed, and a dismissal holds in later runs.
TEST_F(NotificationCenterTest, AFileOfANewerProgramIsNoticedUntilDismissed) {
    const QString file = folder.filePath(QStringLiteral("app_database.sqlite"));
    {
        AppDatabase created(AppDatabaseConnection::atPath(file));
        created.connection();
    }
    // Done on a temporary connection that is gone at the end of the statement, after the scope
    // above has closed the database and before the loop opens it again.
    SqliteConnection(file).execute(QStringLiteral("PRAGMA user_version = 81"));
    for (int runs = 0; runs < 2; ++runs) {
        // Declared before the run that borrows it, so the database outlives the container.
        AppDatabase database(AppDatabaseConnection::atPath(file));
        database.connection();
        AppRun run(folder.path());
        run.context.override(appDatabaseProvider, [&](AppContext&) { return AppContext::borrowed(database); });
        // An absent count raises no low-stock notice, which leaves the database notice alone in
        // the list; front() and the size of 1 below rely on that.
        run.count.set(AsyncValue<std::optional<int>>::data(std::nullopt));
        if (runs == 0) {
            // The id ends in the file's version, 81, so the dismissal stored below is tied to that
            // number.
            ASSERT_EQ(run.visibleIds(), QStringList{"newer_database_81"});
            const AppNotificationModel notice = run.context.read(rawNotificationsProvider).state().front();
            EXPECT_TRUE(notice.message.contains(QStringLiteral("versión 81"))) << notice.message.toStdString();
            EXPECT_TRUE(notice.message.contains(QStringLiteral("la 74"))) << notice.message.toStdString();
            run.context.read(notificationCenterDismissedProvider).dismiss(QStringLiteral("newer_database_81"));
        } else {
            // Still a newer file, still dismissed.
            EXPECT_EQ(run.context.read(rawNotificationsProvider).state().size(), 1);
        }
        EXPECT_TRUE(run.visibleIds().isEmpty());
    }
}
