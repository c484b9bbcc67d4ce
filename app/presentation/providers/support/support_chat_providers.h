#pragma once
// The support chat's state for the run, and the live conversation and
// message lists that the chat window holds while it shows them.

#include "core/providers/app_context.h"
#include "core/state/async_value.h"
#include "core/state/provider_family.h"
#include "core/state/state_notifier.h"
#include "presentation/providers/support/support_chat_controller.h"

#include <memory>
#include <optional>
#include <vector>

// One conversation's document live: loading, the chat (none while it does
// not exist), or the error of the read.
class SupportChatDocNotifier final : public StateNotifier<AsyncValue<std::optional<SupportChat>>> {
    Q_OBJECT
public:
    explicit SupportChatDocNotifier(const QString& requestId);

private:
    std::unique_ptr<SupportChatWatch> _watch;
};

// One conversation's newest messages live, oldest first.
class SupportChatMessagesNotifier final : public StateNotifier<AsyncValue<std::vector<SupportChatMessage>>> {
    Q_OBJECT
public:
    explicit SupportChatMessagesNotifier(const QString& requestId);

private:
    std::unique_ptr<SupportMessagesWatch> _watch;
};

// Keyed by request id; a watch lives while someone holds it.
using SupportChatDocFamily = ProviderFamily<QString, SupportChatDocNotifier>;
using SupportChatMessagesFamily = ProviderFamily<QString, SupportChatMessagesNotifier>;

extern const Provider<SupportChatController> supportChatProvider;
extern const Provider<SupportChatDocFamily> supportChatDocProvider;
extern const Provider<SupportChatMessagesFamily> supportChatMessagesProvider;
