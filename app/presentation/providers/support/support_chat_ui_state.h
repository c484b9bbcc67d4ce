#pragma once
// What the support chat window shows: how it is shown, which view, the
// current conversation and its newest snapshot.

#include "infrastructure/services/support/support_chat.h"

#include <QString>
#include <optional>

enum class ChatWindowMode { hidden, minimized, open };

enum class ChatView { current, history, transcript };

struct SupportChatUiState {
    ChatWindowMode mode = ChatWindowMode::hidden;
    ChatView view = ChatView::current;
    std::optional<QString> chatId{};
    std::optional<SupportChat> chat{};
    std::optional<QString> transcriptId{};
    bool loading = false;
    bool agentTyping = false;
    bool askEnd = false;

    // Given fields replace the current ones; askEnd lasts only until the
    // next change, and clearChat drops the conversation.
    struct Changes {
        std::optional<ChatWindowMode> mode{};
        std::optional<ChatView> view{};
        std::optional<QString> chatId{};
        std::optional<SupportChat> chat{};
        std::optional<QString> transcriptId{};
        std::optional<bool> loading{};
        std::optional<bool> agentTyping{};
        std::optional<bool> askEnd{};
        bool clearChat = false;
    };

    SupportChatUiState copyWith(const Changes& changes) const {
        SupportChatUiState next;
        next.mode = changes.mode.value_or(mode);
        next.view = changes.view.value_or(view);
        next.transcriptId = changes.transcriptId ? changes.transcriptId : transcriptId;
        next.loading = changes.loading.value_or(loading);
        next.chatId = changes.clearChat ? std::nullopt : (changes.chatId ? changes.chatId : chatId);
        next.chat = changes.clearChat ? std::nullopt : (changes.chat ? changes.chat : chat);
        next.agentTyping = changes.clearChat ? false : changes.agentTyping.value_or(agentTyping);
        next.askEnd = changes.askEnd.value_or(false);
        return next;
    }

    bool operator==(const SupportChatUiState&) const = default;
};
