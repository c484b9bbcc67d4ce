#pragma once
// What the support chat, its cards and the support dialogs reach of the
// container, each made when a widget first reads it.

#include "core/providers/provider_handle.h"
#include "presentation/providers/support/support_chat_providers.h"

#include <functional>
#include <memory>

class AttemptThrottle;
class AuthNotifier;
class Clipboard;
class Clock;
class RemoteSupportSteps;
class Timers;
namespace platform {
class UrlLauncher;
}

struct SupportScreenDeps {
    ProviderHandle<Clock> clock;
    ProviderHandle<Timers> timers;
    ProviderHandle<AuthNotifier> auth;
    ProviderHandle<Clipboard> clipboard;
    ProviderHandle<SupportChatController> supportChat;
    ProviderHandle<SupportChatDocFamily> supportChatDoc;
    ProviderHandle<SupportChatMessagesFamily> supportChatMessages;
    ProviderHandle<RemoteSupportSteps> remoteSupportSteps;
    ProviderHandle<AttemptThrottle> supportCodeThrottle;
    // The host's URL launcher, or none.
    std::function<std::shared_ptr<platform::UrlLauncher>()> urlLauncher;
};

SupportScreenDeps supportScreenDeps(AppContext& context);
