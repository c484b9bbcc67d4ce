#pragma once
// What the login dialog reaches of the container: the session, the general
// settings, the accounts for the initial password, the version it shows, the
// support button, what it hands over after a login and the setup wizard it
// opens on a fresh installation. Each is still made when the dialog first
// reads it.
//
//   co_await LoginDialog::present(at, loginScreenDeps(context));

#include "core/providers/provider_handle.h"
#include "presentation/screens/setup/setup_screen_deps.h"
#include "presentation/screens/support/support_screen_deps.h"

class AuthNotifier;
class GeneralSettingsNotifier;
class LoginCollaborators;
class Timers;
class UserAccountReader;
class VersionInfoNotifier;

struct LoginScreenDeps {
    ProviderHandle<AuthNotifier> auth;
    ProviderHandle<GeneralSettingsNotifier> generalSettings;
    ProviderHandle<LoginCollaborators> collaborators;
    ProviderHandle<Timers> timers;
    ProviderHandle<UserAccountReader> userAccounts;
    ProviderHandle<VersionInfoNotifier> versionInfo;
    // The support button in the corner.
    SupportScreenDeps support;
    // The wizard opened after the first login of a fresh installation.
    SetupScreenDeps setup;
};

LoginScreenDeps loginScreenDeps(AppContext& context);
