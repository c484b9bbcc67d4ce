#pragma once
// The support chat's records as the cloud keeps them: one document per
// conversation in "support_chats" and its messages under "messages". The
// documents are outside data: a text key holding a non-text, or a number key
// holding a non-number, fails the read with std::invalid_argument.

#include "core/clock.h"
#include "platform/cloud_value.h"

#include <QDateTime>
#include <QString>
#include <optional>

struct SupportChat {
    QString id{};
    std::optional<qint64> number{};
    QString clientName{};
    QString problem{};
    QString status = QStringLiteral("waiting");
    std::optional<QString> agentName{};
    std::optional<QString> remote{};
    qint64 unreadClient = 0;
    std::optional<qint64> rating{};
    bool contactLeft = false;
    std::optional<QDateTime> createdAt{};
    std::optional<QDateTime> expiresAt{};
    std::optional<QDateTime> closedAt{};
    QString lastMessage{};
    std::optional<QString> lastMessageBy{};
    std::optional<QDateTime> agentTypingAt{};

    static SupportChat fromData(const QString& id, const platform::CloudMap& data);
    // A document without data reads as an empty map.
    static SupportChat fromDoc(const QString& id, const std::optional<platform::CloudMap>& data);

    // "waiting" or "active".
    bool isOpen() const;
    // "#0042" for case 42, longer numbers whole; "" without a number.
    QString tag() const;
    // A copy with `newStatus`, stamped closed now unless it already was.
    SupportChat withStatus(const QString& newStatus, const Clock& clock = Clock::system()) const;

    bool operator==(const SupportChat&) const = default;
};

struct SupportChatMessage {
    QString id{};
    std::optional<QDateTime> at{};
    QString by = QStringLiteral("system");
    QString type = QStringLiteral("text");
    QString text{};
    std::optional<QString> name{};

    static SupportChatMessage fromData(const QString& id, const platform::CloudMap& data);
    static SupportChatMessage fromDoc(const QString& id, const std::optional<platform::CloudMap>& data);

    bool operator==(const SupportChatMessage&) const = default;
};
