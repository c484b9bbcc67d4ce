#pragma once
// The rows of a conversation, built from its messages oldest first: day
// dividers, messages, the user's texts still being sent and the typing
// technician. Each row has a key that stays the same across snapshots, so
// that a new snapshot is applied as its differences.

#include "infrastructure/services/support/support_chat.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct ChatItem {
    enum class Kind { divider, bubble, note, remoteRequest, pending, typing };

    Kind kind = Kind::bubble;
    QString key{};
    SupportChatMessage message{};    // bubble, note, remote request
    std::optional<QDateTime> day{};  // divider
    QString text{};                  // pending text, typing name
    bool mine = false;
    std::optional<QString> name{};  // the technician's name over the first bubble of his run

    bool operator==(const ChatItem&) const = default;
};

struct ChatItemsInput {
    const std::vector<SupportChatMessage>* messages = nullptr;
    const SupportChat* chat = nullptr;
    QStringList sending{};
    std::optional<QString> typingName{};  // set while the technician types
};

std::vector<ChatItem> buildChatItems(const ChatItemsInput& input);
