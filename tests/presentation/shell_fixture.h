/*
 * Builds an AppContext whose clock, timers, account readers and process exit are replaced, makes
 * it current through AppScope, and hosts an AppRoot on it. The constructor prepares the context
 * and the first-setup setting; start() then creates the window, which path() and find() look into,
 * so they come after it. Time moves through advance() and advanceUntil(), on the same timers the
 * context hands out. Teardown runs the other way: the window first, then the scope.
 */
#pragma once
// The application's root with the real session over in-memory accounts, on
// manual time, shown offscreen.

#include "config/router/app_router.h"
#include "core/manual_timers.h"
#include "core/providers/app_context.h"
#include "core/providers/time_providers.h"
#include "infrastructure/database/providers/app_database_provider.h"
#include "infrastructure/services/local_log_service.h"
#include "presentation/app_root.h"
#include "presentation/app_scope.h"
#include "presentation/layouts/sidebar/exit_collaborators.h"
#include "presentation/overlays/dialog_host.h"
#include "presentation/providers/auth/auth_providers.h"
#include "presentation/providers/settings/general_settings_providers.h"
#include "presentation/startup/session_permission_check.h"
#include "support/drive_task.h"
#include "support/fakes/fake_user_accounts.h"
#include "support/manual_animations.h"
#include "support/screen_driver.h"

#include <QCoreApplication>
#include <QTest>
#include <memory>

struct ShellFixture : test_support::ScreenKit {
    // With `database` the shell runs over that file instead of the run's.
    explicit ShellFixture(bool setupCompleted = true, AppDatabase* database = nullptr) {
        LocalLogService::init(clock);
        if (database)
            context.override(appDatabaseProvider, [database](AppContext&) { return AppContext::borrowed(*database); });
        // The overrides come before the first read below, so that the settings notifier is built
        // on them. They lend out members of this fixture rather than copies.
        context.override(clockProvider, [this](AppContext&) { return AppContext::borrowed<Clock>(clock); });
        context.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
        context.override(userAccountReaderProvider,
                         [this](AppContext&) { return AppContext::borrowed<UserAccountReader>(accounts); });
        context.override(effectivePermissionReaderProvider,
                         [this](AppContext&) { return AppContext::borrowed<EffectivePermissionReader>(accounts); });
        context.override(processExitProvider, [this](AppContext&) {
            // Ending the process only stores the code, so a test can confirm an exit and go on;
            // exitCode stays empty until then.
            return std::make_shared<std::function<void(int)>>([this](int code) { exitCode = code; });
        });
        AppScope::set(&context);
        GeneralSettingsNotifier& general = context.read(generalSettingsProvider);
        if (const auto* stored = general.state().value()) {
            GeneralSettingsModel changed = *stored;
            changed.isFirstSetupCompleted = setupCompleted;
            // A shop set up before: its administrator is past the onboarding tour.
            if (setupCompleted) changed.onboardingTourStatus = 1;
            general.updateSettings(changed);
        }
    }
    ~ShellFixture() {
        // The window goes while the scope still points to the context, so widgets can reach it
        // during their destruction.
        root.reset();
        AppScope::set(nullptr);
        LocalLogService::init();  // the log must not keep this fixture's clock
    }

    void start(const QString& route) {
        // The check must exist before AppRoot, which gets a bare pointer to it. It needs the
        // window for its dialogs in turn, hence setDialogContext() afterwards.
        access = std::make_unique<SessionPermissionCheck>(context);
        AppRootOptions options;
        options.access = access.get();
        options.platformRoute = route;
        root = std::make_unique<AppRoot>(std::move(options));
        access->setDialogContext(root.get());
        root->resize(1280, 800);
        root->show();
        settle();
    }

    // Moves manual time on in small steps, letting the event loop run.
    void advance(std::chrono::milliseconds span) { test_support::advance(timers, span); }
    template <class Done>
    void advanceUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        test_support::advanceUntil(timers, done, limit);
        settle();
    }

    template <class T>
    T* find(const char* name) const {
        return test_support::named<T>(root.get(), name);
    }
    AuthNotifier& auth() { return context.read(authProvider); }
    QString path() const { return root->router().current().location.path; }

    // The declaration order matters: timers take the clock's address and animations take the
    // timers. Members are destroyed in reverse, so context goes before the accounts, timers and
    // clock it borrows.
    ManualClock clock{QDateTime(QDate(2026, 3, 2), QTime(9, 0))};
    ManualTimers timers{&clock};
    test_support::ManualAnimations animations{timers};
    FakeUserAccounts accounts;
    std::optional<int> exitCode;
    AppContext context;
    std::unique_ptr<SessionPermissionCheck> access;
    std::unique_ptr<AppRoot> root;
};
