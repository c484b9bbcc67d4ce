/*
 * Turns the message list into display rows in a single pass, then appends the texts being sent and
 * the typing row, so those two stand at the bottom. It keeps no state: the same input gives the
 * same rows and keys, with which the caller can compare two snapshots.
 */
#include "presentation/screens/support/chat/chat_items.h"

#include "presentation/screens/support/chat/support_chat_texts.h"

std::vector<ChatItem> buildChatItems(const ChatItemsInput& input) {
    std::vector<ChatItem> items;
    const std::vector<SupportChatMessage> none;
    const std::vector<SupportChatMessage>& messages = input.messages ? *input.messages : none;
    size_t first = 0;
    // The problem opens the conversation and is pinned above it already.
    if (!messages.empty() && input.chat && messages.front().by == QLatin1String("client") &&
        messages.front().text == input.chat->problem)
        first = 1;
    // The upper bound is a divider and a row for each message, the pending texts and one typing
    // row: 3 messages and 1 pending text reserve 3 * 2 + 1 + 1 = 8.
    items.reserve(messages.size() * 2 + size_t(input.sending.size()) + 1);
    const SupportChatMessage* previous = nullptr;
    for (size_t i = first; i < messages.size(); ++i) {
        const SupportChatMessage& message = messages[i];
        // The first row shown gets a divider even without a time. Later ones need both times and a
        // different day, so a message with no time never opens a new day.
        if (!previous || (previous->at && message.at && !support_chat_texts::sameDay(previous->at, message.at))) {
            ChatItem divider;
            divider.kind = ChatItem::Kind::divider;
            divider.key = QStringLiteral("d:") + message.id;
            divider.day = message.at;
            items.push_back(std::move(divider));
        }
        ChatItem item;
        item.key = QStringLiteral("m:") + message.id;
        item.message = message;
        if (message.type == QLatin1String("remote_request")) {
            item.kind = ChatItem::Kind::remoteRequest;
        } else if (message.by == QLatin1String("system")) {
            item.kind = ChatItem::Kind::note;
        } else {
            item.kind = ChatItem::Kind::bubble;
            item.mine = message.by == QLatin1String("client");
            // A run is broken by any message not from "admin", system notes included: admin,
            // admin, system, admin puts the name over the first and the last.
            const bool firstOfRun =
                message.by == QLatin1String("admin") && (!previous || previous->by != QLatin1String("admin"));
            if (firstOfRun) item.name = message.name.value_or(support_chat_texts::kTitle);
        }
        items.push_back(std::move(item));
        previous = &message;
    }
    int n = 0;
    for (const QString& text : input.sending) {
        ChatItem item;
        item.kind = ChatItem::Kind::pending;
        // Pending texts have no id, so their key is their position in the list: "p:0", "p:1" and
        // so on.
        item.key = QStringLiteral("p:%1").arg(n++);
        item.text = text;
        item.mine = true;
        items.push_back(std::move(item));
    }
    if (input.typingName) {
        ChatItem item;
        item.kind = ChatItem::Kind::typing;
        item.key = QStringLiteral("typing");
        item.text = *input.typingName;
        items.push_back(std::move(item));
    }
    return items;
}
