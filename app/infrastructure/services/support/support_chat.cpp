/*
 * Builds chat and message records from the key-value maps of cloud documents and derives a few
 * values from them. Fields go through small readers that treat an absent and a null key alike. A
 * stored value of the wrong type then stops the read for texts and numbers, but counts as none for
 * timestamps and as false for the contact flag. The records are plain values, so a change of
 * status yields a copy.
 */
#include "infrastructure/services/support/support_chat.h"

#include <cmath>
#include <stdexcept>

using platform::CloudMap;
using platform::CloudTimestamp;
using platform::CloudValue;

namespace {

// Absent and null read alike: as nothing stored.
const CloudValue* stored(const CloudMap& data, const char* key) {
    const auto found = data.find(QString::fromLatin1(key));
    if (found == data.end() || found->second.isNull()) return nullptr;
    // Points into `data`, so it is valid only while that map lives unchanged.
    return &found->second;
}

std::optional<QString> optionalText(const CloudMap& data, const char* key) {
    const CloudValue* value = stored(data, key);
    if (!value) return std::nullopt;
    if (const auto* text = value->as<QString>()) return *text;
    throw std::invalid_argument(std::string("\"") + key + "\" no es un texto");
}

// The fallback stands in only for an absent or null key: a stored empty text stays empty, and a
// non-text still throws.
QString textOr(const CloudMap& data, const char* key, const QString& fallback) {
    return optionalText(data, key).value_or(fallback);
}

// The integer part of a stored number.
std::optional<qint64> optionalInteger(const CloudMap& data, const char* key) {
    const CloudValue* value = stored(data, key);
    if (!value) return std::nullopt;
    if (const auto* whole = value->as<qint64>()) return *whole;
    if (const auto* real = value->as<double>()) {
        // Beyond ±2^63 the integer part has no 64-bit value.
        if (!std::isfinite(*real) || std::fabs(*real) >= 9.2e18)
            throw std::invalid_argument(std::string("\"") + key + "\" no es un número entero válido");
        // The limit of 9.2e18 lies just under 2^63 (about 9.22e18), so this cast cannot overflow.
        // The fraction is dropped toward zero: 4.9 gives 4 and -4.9 gives -4.
        return qint64(std::trunc(*real));
    }
    throw std::invalid_argument(std::string("\"") + key + "\" no es un número");
}

// A timestamp in local time; any other value reads as none.
std::optional<QDateTime> moment(const CloudMap& data, const char* key) {
    const CloudValue* value = stored(data, key);
    if (!value) return std::nullopt;
    if (const auto* timestamp = value->as<CloudTimestamp>()) return timestamp->toLocalDateTime();
    return std::nullopt;
}

}  // namespace

SupportChat SupportChat::fromData(const QString& id, const CloudMap& data) {
    SupportChat chat;
    chat.id = id;
    chat.number = optionalInteger(data, "number");
    chat.clientName = textOr(data, "clientName", {});
    chat.problem = textOr(data, "problem", {});
    chat.status = textOr(data, "status", QStringLiteral("waiting"));
    chat.agentName = optionalText(data, "agentName");
    chat.remote = optionalText(data, "remote");
    chat.unreadClient = optionalInteger(data, "unreadClient").value_or(0);
    chat.rating = optionalInteger(data, "rating");
    const CloudValue* contactLeft = stored(data, "contactLeft");
    // The type is tested before the pointer is dereferenced, so a stored 1 or "true" reads as
    // false instead of failing the record.
    chat.contactLeft = contactLeft && contactLeft->is<bool>() && *contactLeft->as<bool>();
    chat.createdAt = moment(data, "createdAt");
    chat.expiresAt = moment(data, "expiresAt");
    chat.closedAt = moment(data, "closedAt");
    chat.lastMessage = textOr(data, "lastMessage", {});
    chat.lastMessageBy = optionalText(data, "lastMessageBy");
    chat.agentTypingAt = moment(data, "agentTypingAt");
    return chat;
}

// Without data the result has only its id and the defaults, and the default "waiting" makes
// isOpen() true. A caller that must tell a missing document from a new chat has to look at `data`
// first, as SupportChatWatch does.
SupportChat SupportChat::fromDoc(const QString& id, const std::optional<CloudMap>& data) {
    return fromData(id, data.value_or(CloudMap{}));
}

// SupportChatService::findOpen asks the cloud for the same two statuses; change both together.
bool SupportChat::isOpen() const { return status == QStringLiteral("waiting") || status == QStringLiteral("active"); }

QString SupportChat::tag() const {
    if (!number) return {};
    return QStringLiteral("#") + QString::number(*number).rightJustified(4, QLatin1Char('0'));
}

SupportChat SupportChat::withStatus(const QString& newStatus, const Clock& clock) const {
    SupportChat copy = *this;
    copy.status = newStatus;
    // The first closing time wins: a chat closed at 10:00 and given another status at 11:00 keeps
    // 10:00.
    if (!copy.closedAt) copy.closedAt = clock.now();
    return copy;
}

SupportChatMessage SupportChatMessage::fromData(const QString& id, const CloudMap& data) {
    SupportChatMessage message;
    message.id = id;
    message.at = moment(data, "at");
    message.by = textOr(data, "by", QStringLiteral("system"));
    message.type = textOr(data, "type", QStringLiteral("text"));
    message.text = textOr(data, "text", {});
    message.name = optionalText(data, "name");
    return message;
}

SupportChatMessage SupportChatMessage::fromDoc(const QString& id, const std::optional<CloudMap>& data) {
    return fromData(id, data.value_or(CloudMap{}));
}
