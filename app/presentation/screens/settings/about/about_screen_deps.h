#pragma once
// What the about page and its cards reach of the container, each made when
// a card first reads it.

#include "core/providers/provider_handle.h"

#include <functional>
#include <memory>

class AppVersionService;
class Clock;
class LatestReleaseNotifier;
class ReleaseNotesNotifier;
class SupportChatController;
class VersionInfoNotifier;
namespace platform {
class UrlLauncher;
}

struct AboutScreenDeps {
    ProviderHandle<Clock> clock;
    ProviderHandle<VersionInfoNotifier> appVersionInfo;
    ProviderHandle<AppVersionService> appVersionService;
    ProviderHandle<LatestReleaseNotifier> latestPublishedRelease;
    ProviderHandle<ReleaseNotesNotifier> bundledReleaseNotes;
    ProviderHandle<SupportChatController> supportChat;
    // The host's URL launcher, or none.
    std::function<std::shared_ptr<platform::UrlLauncher>()> urlLauncher;
};

AboutScreenDeps aboutScreenDeps(AppContext& context);
