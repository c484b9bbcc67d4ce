// A start-up that fails before the interface runs shows the crash screen in
// its place and logs the fatal entry; a later error is only logged.

#include "presentation/startup/app_startup.h"
#include "core/clock.h"
#include "core/manual_timers.h"
#include "core/providers/app_context.h"
#include "core/providers/time_providers.h"
#include "infrastructure/database/app_database.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/database/sqlite/sqlite_error.h"
#include "infrastructure/services/local_log_service.h"
#include "presentation/app_scope.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/startup/startup_crash_screen.h"
#include "support/qstring_printer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// Reads the log again on each call, so counts cover everything written since it was last cleared.
QString logText() { return LocalLogService::readLogs(); }

}  // namespace

// Each case breaks one provider before the start and expects the crash screen with a matching
// message. A second error in the same run must only add to the log and leave the screen as it is.
TEST(AppStartupCrash, AFailedStartShowsTheCrashScreenOnceAndLogsEveryError) {
    QTemporaryDir folder;  // a folder where the database file should be
    const struct Case {
        const char* what;
        std::function<void(AppContext&)> breakIt;
        QString error;  // empty: whatever the database reports
    } cases[] = {
        {"the database file cannot be opened",
         [&](AppContext& c) {
             // Hands the folder's path over as the database file; a directory cannot be opened as
             // one, so the failure comes from SQLite itself.
             c.override(appDatabaseProvider, [&](AppContext&) {
                 return std::make_shared<AppDatabase>(AppDatabaseConnection::atPath(folder.path()));
             });
         },
         {}},
        {"a provider that throws",
         [](AppContext& c) {
             c.override(generalSettingsProvider, [](AppContext&) -> std::shared_ptr<GeneralSettingsNotifier> {
                 throw std::runtime_error("Ajustes ilegibles");
             });
         },
         QStringLiteral("Ajustes ilegibles")},
        {"a full disk while starting",
         [](AppContext& c) {
             c.override(generalSettingsProvider, [](AppContext&) -> std::shared_ptr<GeneralSettingsNotifier> {
                 // 13 is SQLITE_FULL. The expected text is advice for the user and not the
                 // exception's own message, whereas the runtime_error above is shown word for
                 // word.
                 throw SqliteError(13, QStringLiteral("database or disk is full"));
             });
         },
         QStringLiteral("El disco está lleno y el programa no pudo iniciar. Libere espacio en el disco y vuelva a "
                        "intentarlo.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The started state outlives a single start, so without the reset the second case would
        // count as an error after start-up and show no screen.
        AppStartup::resetForTests();
        auto context = std::make_unique<AppContext>();
        // Overrides go in before the start, which is when the providers are first read.
        c.breakIt(*context);
        LocalLogService::init();
        // Emptied so that the fatal entries can be counted exactly: one after the start, two after
        // the second error.
        LocalLogService::clearLogs();

        std::unique_ptr<QWidget> shown(AppStartup::start(AppLaunch{{}, nullptr, nullptr}, context.get()));
        auto* screen = qobject_cast<StartupCrashScreen*>(shown.get());
        ASSERT_TRUE(screen);
        EXPECT_TRUE(AppStartup::hasStarted());
        EXPECT_EQ(screen->findChild<QLabel*>("startupCrashTitle")->text(), "Tolvano POS no pudo iniciar");
        const QString error = screen->findChild<QLabel*>("startupCrashError")->text();
        if (!c.error.isEmpty()) {
            EXPECT_EQ(error, c.error);
        } else {
            // The database's own wording is not fixed here, only that advice follows it after a
            // blank line.
            EXPECT_TRUE(error.contains(QStringLiteral("\n\nQué hacer: "))) << error.toStdString();  // and what to do
        }
        EXPECT_FALSE(error.trimmed().isEmpty());
        const QString logged = logText();
        EXPECT_EQ(logged.count(QString::fromUtf8("🔥 CRASH FATAL")), 1) << logged.toStdString();
        EXPECT_TRUE(logged.contains(QString::fromUtf8("] 🔥 CRASH FATAL (")));
        EXPECT_TRUE(logged.contains(QStringLiteral("ERROR: ") + error)) << logged.toStdString();

        // Null because start-up has already happened: there is no second screen to show.
        EXPECT_EQ(AppStartup::handleCrash(QStringLiteral("Segundo error"), QStringLiteral("traza")), nullptr);
        EXPECT_EQ(logText().count(QString::fromUtf8("🔥 CRASH FATAL")), 2);
        EXPECT_TRUE(logText().contains(QStringLiteral("ERROR: Segundo error")));
        EXPECT_EQ(screen->findChild<QLabel*>("startupCrashError")->text(), error);

        // The widget goes first, then the scope lets go of the context, which dies at the end of
        // this pass.
        shown.reset();
        AppScope::set(nullptr);
    }
    AppStartup::resetForTests();
}

TEST(AppStartupQuit, ANormalQuitClosesTheDatabaseAndLeavesNoWriteAheadLog) {
    AppStartup::resetForTests();
    // Manual time: nothing the start-up schedules outlives the test.
    ManualClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    // The clock and timers are locals declared before the context that borrows them, so they
    // outlive it.
    ManualTimers timers(&clock);
    auto context = std::make_unique<AppContext>();
    context->override(clockProvider, [&](AppContext&) { return AppContext::borrowed<Clock>(clock); });
    context->override(timersProvider, [&](AppContext&) { return AppContext::borrowed<Timers>(timers); });
    std::unique_ptr<QWidget> shown(AppStartup::start(AppLaunch{{}, nullptr, nullptr}, context.get()));
    ASSERT_TRUE(shown);
    ASSERT_FALSE(qobject_cast<StartupCrashScreen*>(shown.get()));
    const QString file = context->read(appDatabaseProvider).filePath();
    // Shows that the write-ahead log exists while the database is open; otherwise its absence
    // after quitting would prove nothing.
    ASSERT_TRUE(QFile::exists(file + "-wal"));

    // Queued for the loop to run, since quit() has no effect before exec() has started.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();  // as the program's own loop ends
    // SQLite removes the -wal file when the last connection closes cleanly, so its absence shows
    // that quitting closed the database, while the context and its providers are still alive.
    EXPECT_FALSE(QFile::exists(file + "-wal"));
    EXPECT_TRUE(QFile::exists(file));

    // The widget is destroyed before the context it was started with, and the scope is cleared
    // between the two.
    shown.reset();
    AppScope::set(nullptr);
    context.reset();
    AppStartup::resetForTests();
}
