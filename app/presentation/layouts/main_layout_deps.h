#pragma once
// What the main layout and its sidebar reach of the container: the session,
// time, the unsaved-changes guard, what leaving the program runs, and the
// dialogs they open. Each is still made when the frame first reads it.
//
//   new MainLayout(mainLayoutDeps(context), pageArea);

#include "core/providers/provider_handle.h"
#include "presentation/providers/navigation/unsaved_changes_guard_provider.h"
#include "presentation/screens/widgets/security/security_deps.h"

#include <qcoro/qcorotask.h>
#include <QString>
#include <functional>

class AuthNotifier;
class Clock;
class CloudSyncService;
class ExitCollaborators;
class Timers;
class QWidget;

struct MainLayoutDeps {
    ProviderHandle<AuthNotifier> auth;
    ProviderHandle<Timers> timers;
    ProviderHandle<Clock> clock;
    ProviderHandle<UnsavedChangesGuard> unsavedChanges;
    ProviderHandle<ExitCollaborators> exitCollaborators;
    ProviderHandle<CloudSyncService> cloudSync;
    ProviderHandle<std::function<void(int)>> processExit;

    // The temporary administrator session for a locked entry.
    SecurityDeps security;
    // The login dialog over the window, the page behind it blurred.
    std::function<QCoro::Task<void>(QWidget* context)> showLoginDialog;
};

MainLayoutDeps mainLayoutDeps(AppContext& context);
