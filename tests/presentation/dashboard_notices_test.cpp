// The dashboard's notices on screen: the bell's badge, the banner row and
// the notice panel, over the run's notice providers and a preference folder.

#include "presentation/overlays/dialog_host.h"
#include "presentation/overlays/toast.h"
#include "presentation/providers/notifications/low_stock_alert_count_provider.h"
#include "presentation/providers/notifications/notification_providers.h"
#include "presentation/providers/preferences_provider.h"
#include "presentation/screens/widgets/home/dashboard_notifications_row.h"
#include "presentation/screens/widgets/home/notification_bell.h"
#include "presentation/screens/widgets/home/notification_center.h"
#include "support/qstring_printer.h"
#include "support/screen_driver.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

using CountHolder = StateHolder<AsyncValue<std::optional<int>>>;

// One run of the program on a shared preference folder, with the row shown.
struct NoticeRun : test_support::ScreenKit {
    // The overrides are in place before the row is built, because the row gets its providers
    // through this context. The preferences work on real files in the given folder, so a second
    // run on the same folder finds what the first one stored.
    explicit NoticeRun(const QString& folder)
        : preferences(SafeSharedPreferences::Setup{[folder] { return folder; }, PreferenceFiles::system(),
                                                   Clock::system(), [](const QString&, const QString&) {}}) {
        context.override(safeSharedPreferencesProvider,
                         [this](AppContext&) { return AppContext::borrowed(preferences); });
        context.override(lowStockAlertCountProvider, [this](AppContext&) { return AppContext::borrowed(count); });
        window = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window.get());
        row = new DashboardNotificationsRow(homeScreenDeps(context), window.get());
        column->addWidget(row);
        column->addStretch();
        // The window is the parent of the host, the toast and the row and deletes them, so `host`
        // and `row` are plain pointers that must not be used once it is gone.
        host = new DialogHost(nullptr, window.get());
        new Toast(window.get());
        window->resize(1200, 800);
        window->show();
        settle();
    }
    ~NoticeRun() {
        // The panel left open is answered, as the app's window does when it goes.
        host->answerAllNow();
        // The widgets go while the context and the holders they read from still exist.
        window.reset();
        settle();
    }
    // Stands in for a finished stock count, given as the number of products running low.
    void products(int lowStock) {
        count.set(AsyncValue<std::optional<int>>::data(lowStock));
        settle();
    }
    NotificationBell* bell() const { return window->findChild<NotificationBell*>(); }
    QStringList banners() const {
        QStringList texts;
        // A dismissed banner may still be in the widget tree, so hidden labels are left out.
        for (auto* label : window->findChildren<QLabel*>(QStringLiteral("notificationBannerText")))
            if (label->isVisible()) texts << label->text();
        return texts;
    }
    // Null when no dialog is open. `inPanel` passes that on, and the check in `click` turns it
    // into a test failure instead of a crash.
    QWidget* panel() const { return host->top() ? host->top()->content() : nullptr; }
    template <class T>
    T* inPanel(const char* name) const {
        return panel() ? panel()->findChild<T*>(QLatin1String(name)) : nullptr;
    }
    void click(QWidget* widget) {
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton);
        settle();
    }

    // The context borrows `preferences` and `count` without owning them. They are declared before
    // it because members are destroyed in reverse order, so both outlive it.
    SafeSharedPreferences preferences;
    // Starts out as loading, which gives no notice: the bell shows 0 until `products()` is called.
    CountHolder count{AsyncValue<std::optional<int>>::loading()};
    AppContext context;
    std::unique_ptr<QWidget> window;
    DashboardNotificationsRow* row = nullptr;
    DialogHost* host = nullptr;
};

class DashboardNoticesTest : public ::testing::Test {
protected:
    // A fresh folder per test, so dismissals do not leak between tests, while two runs inside one
    // test share it.
    QTemporaryDir folder;
};

TEST_F(DashboardNoticesTest, TheBadgeCountsNoticesNotProducts) {
    NoticeRun run(folder.path());
    EXPECT_EQ(run.bell()->count(), 0);
    run.products(3);
    EXPECT_EQ(run.banners(), QStringList{"Hay 3 productos con stock bajo."});
    EXPECT_EQ(run.bell()->property("badge").toString(), "1");
    // Going from 3 to 9 products changes the banner's number but it is still one notice, so the
    // count stays 1.
    run.products(9);
    EXPECT_EQ(run.bell()->count(), 1);
}

TEST_F(DashboardNoticesTest, AFailedCountGivesNoNotice) {
    NoticeRun run(folder.path());
    // An error must look like no notice at all, neither a banner nor a badge showing the failure.
    run.count.set(AsyncValue<std::optional<int>>::error("sin inventario"));
    NoticeRun::settle();
    EXPECT_TRUE(run.banners().isEmpty());
    EXPECT_EQ(run.bell()->count(), 0);
}

TEST_F(DashboardNoticesTest, AHiddenBannerStaysInTheBell) {
    NoticeRun run(folder.path());
    run.products(3);
    run.click(run.window->findChild<QToolButton*>(QStringLiteral("notificationBannerClose")));
    EXPECT_TRUE(run.banners().isEmpty());
    EXPECT_EQ(run.bell()->count(), 1);
    // Closing the banner records the notice's id in a set that hides banners; the bell still
    // counts the notice.
    EXPECT_EQ(run.context.read(bannerDismissedIdsProvider).state(), QSet<QString>{"low_stock"});
}

TEST_F(DashboardNoticesTest, RemovedInThePanelItStaysRemovedInTheNextRun) {
    {
        // The inner block ends this run, window and preferences included, before the next one
        // opens the same folder.
        NoticeRun run(folder.path());
        run.products(3);
        run.click(run.bell());
        ASSERT_TRUE(run.panel());
        run.click(run.inPanel<QToolButton>("notificationCardRemove"));
        EXPECT_TRUE(run.inPanel<QWidget>("notificationCenterEmpty"));
        EXPECT_EQ(run.bell()->count(), 0);
        // At zero the badge text is empty, not "0".
        EXPECT_EQ(run.bell()->property("badge").toString(), QString());
    }
    NoticeRun next(folder.path());
    // A different number of products, so the removal has to hold for the notice itself and not
    // just for the count of 3.
    next.products(5);
    EXPECT_TRUE(next.banners().isEmpty());
    EXPECT_EQ(next.bell()->count(), 0);
}

TEST_F(DashboardNoticesTest, TheActionClosesThePanelFirstAndClearAllEmptiesIt) {
    NoticeRun run(folder.path());
    run.products(2);
    run.click(run.bell());
    auto* action = run.inPanel<QPushButton>("notificationCardAction");
    ASSERT_TRUE(action);
    EXPECT_EQ(action->text(), "Ver inventario");
    run.click(action);
    EXPECT_EQ(run.host->count(), 0);
    EXPECT_EQ(run.bell()->count(), 1);  // acting on it does not remove it

    // The panel is opened a second time because the action closed it; the notice is still there to
    // be cleared.
    run.click(run.bell());
    run.click(run.inPanel<QPushButton>("notificationClearAll"));
    EXPECT_TRUE(run.inPanel<QWidget>("notificationCenterEmpty"));
    EXPECT_EQ(run.bell()->count(), 0);
}

}  // namespace
