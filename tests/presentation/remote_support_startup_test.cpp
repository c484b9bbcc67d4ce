// The start-up puts the user's remote-desktop options back when they are due:
// once at start and again on every 300 s tick.

#include "core/manual_timers.h"
#include "core/providers/app_context.h"
#include "core/providers/time_providers.h"
#include "infrastructure/services/local_log_service.h"
#include "infrastructure/services/preferences/preference_store.h"
#include "infrastructure/services/support/app_version_service.h"
#include "infrastructure/services/support/rustdesk_files.h"
#include "presentation/app_scope.h"
#include "presentation/providers/support/remote_support_providers.h"
#include "presentation/startup/app_startup.h"
#include "support/fakes/fake_remote_desktop_platform.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

using namespace std::chrono_literals;

// The stored backup serves as the signal: it disappears once the start-up has dealt with it. The
// first must be gone right after the start, and the second must last 299 s and be gone at 300 s.
TEST(RemoteSupportStartup, TheUsersOptionsComeBackAtStartAndOnTheTick) {
    // The start-up keeps state between runs in one process, so it is cleared before the test and
    // again at its end.
    AppStartup::resetForTests();
    // The services below hold the addresses of the clock and the store, so these locals come first
    // and outlive them.
    ManualClock clock(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    ManualTimers timers(&clock);
    QTemporaryDir folder;
    std::unique_ptr<PreferenceStore> store =
        PreferenceStore::open(folder.filePath(QStringLiteral("prefs.json")), PreferenceFiles::system());
    auto platform = std::make_shared<FakeRemoteDesktopPlatform>();
    platform->folder = folder.filePath(QStringLiteral("rustdesk"));
    AppVersionService::Setup versionSetup;
    versionSetup.version = QStringLiteral("1.5.1");
    // Captures the store's pointer by reference and looks it up at each call.
    versionSetup.preferences = [&store] { return Result<PreferenceStore*>::success(store.get()); };
    AppVersionService versions(std::move(versionSetup));
    RemoteSupportService::Setup setup;
    setup.versions = &versions;
    setup.platform = platform;
    setup.clock = &clock;
    RemoteSupportService service(std::move(setup));

    // Needed twice, because the first backup is used up at the start. A failed assertion inside
    // the lambda leaves only the lambda, not the test.
    auto backUp = [&] {
        RustDeskFiles::ConfigBackup backup;
        backup.exe = QStringLiteral("rustdesk-host=soporte.example,key=k,");
        backup.savedAt = clock.now();
        ASSERT_TRUE(store->setString(RemoteSupportService::kBackupKey, backup.toJson()));
    };
    backUp();
    auto context = std::make_unique<AppContext>();
    // The overrides have to be in place before the start, which takes its services from this
    // context.
    context->override(clockProvider, [&](AppContext&) { return AppContext::borrowed<Clock>(clock); });
    context->override(timersProvider, [&](AppContext&) { return AppContext::borrowed<Timers>(timers); });
    context->override(remoteSupportServiceProvider,
                      [&](AppContext&) { return AppContext::borrowed<RemoteSupportService>(service); });
    std::unique_ptr<QWidget> shown(AppStartup::start(AppLaunch{{}, nullptr, nullptr}, context.get()));
    ASSERT_TRUE(shown);
    EXPECT_FALSE(store->containsKey(RemoteSupportService::kBackupKey));  // the tool does not run

    backUp();
    timers.advance(299s);
    EXPECT_TRUE(store->containsKey(RemoteSupportService::kBackupKey));
    timers.advance(1s);
    EXPECT_FALSE(store->containsKey(RemoteSupportService::kBackupKey));

    // The order matters: the window goes first, then the global scope lets go of the context, and
    // only then is the context destroyed, so nothing is left pointing at it.
    shown.reset();
    AppScope::set(nullptr);
    context.reset();
    AppStartup::resetForTests();
}
