/*
 * Turns the cloud watches of one conversation and of its messages into observable values, and
 * makes the chat controller. A notifier begins as loading, opens its watch in the constructor and
 * publishes what the watch signals as data or as an error. It owns the watch, so the two end
 * together. The families create these notifiers by request id.
 */
#include "presentation/providers/support/support_chat_providers.h"

#include "core/app_error.h"
#include "core/providers/time_providers.h"

#include <exception>

SupportChatDocNotifier::SupportChatDocNotifier(const QString& requestId)
    : StateNotifier(AsyncValue<std::optional<SupportChat>>::loading()) {
    try {
        _watch = SupportChatService::watchChat(requestId);
    } catch (const std::exception& error) {
        // Nothing has been loaded yet, so the error carries no earlier value. The return keeps
        // connect() away from the empty _watch.
        publish(AsyncValue<std::optional<SupportChat>>::error(exceptionMessage(error)));
        return;
    }
    connect(_watch.get(), &SupportChatWatch::chat, this, [this](const std::optional<SupportChat>& chat) {
        // An empty chat is published as data as well: it means that the document does not exist,
        // which differs from loading.
        publish(AsyncValue<std::optional<SupportChat>>::data(chat));
    });
    connect(_watch.get(), &SupportChatWatch::failed, this, [this](const QString& message) {
        const std::optional<SupportChat>* last = state().value();
        // The outer optional tells whether anything was loaded, the inner one whether the chat
        // exists. After a snapshot without a document the error carries a present but empty chat;
        // before the first snapshot it carries nothing.
        publish(AsyncValue<std::optional<SupportChat>>::error(
            message, last ? std::optional<std::optional<SupportChat>>(*last) : std::nullopt));
    });
}

SupportChatMessagesNotifier::SupportChatMessagesNotifier(const QString& requestId)
    : StateNotifier(AsyncValue<std::vector<SupportChatMessage>>::loading()) {
    try {
        _watch = SupportChatService::watchMessages(requestId);
    } catch (const std::exception& error) {
        publish(AsyncValue<std::vector<SupportChatMessage>>::error(exceptionMessage(error)));
        return;
    }
    connect(_watch.get(), &SupportMessagesWatch::messages, this,
            [this](const std::vector<SupportChatMessage>& messages) {
                publish(AsyncValue<std::vector<SupportChatMessage>>::data(messages));
            });
    connect(_watch.get(), &SupportMessagesWatch::failed, this, [this](const QString& message) {
        const std::vector<SupportChatMessage>* last = state().value();
        // The pointer leads into the current state, so the list is copied before publish()
        // replaces that state.
        publish(AsyncValue<std::vector<SupportChatMessage>>::error(
            message, last ? std::optional<std::vector<SupportChatMessage>>(*last) : std::nullopt));
    });
}

const Provider<SupportChatController> supportChatProvider{"supportChatProvider", [](AppContext& c) {
                                                              // The controller keeps references to all three, so
                                                              // they must outlive it.
                                                              return std::make_shared<SupportChatController>(
                                                                  c.read(timersProvider), c.read(clockProvider),
                                                                  c.read(alertSoundProvider));
                                                          }};

const Provider<SupportChatDocFamily> supportChatDocProvider{
    "supportChatDocProvider", [](AppContext&) {
        return std::make_shared<SupportChatDocFamily>(
            [](const QString& requestId) { return std::make_shared<SupportChatDocNotifier>(requestId); });
    }};

const Provider<SupportChatMessagesFamily> supportChatMessagesProvider{
    "supportChatMessagesProvider", [](AppContext&) {
        return std::make_shared<SupportChatMessagesFamily>(
            [](const QString& requestId) { return std::make_shared<SupportChatMessagesNotifier>(requestId); });
    }};

#include "moc_support_chat_providers.cpp"
