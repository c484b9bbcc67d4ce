/*
 * Turns a phone's cloud document into a MobileDevice; a text field that is missing or holds
 * another type gets a default instead of raising an error.
 */
#include "infrastructure/services/mobile/mobile_device.h"

namespace {
std::optional<QString> textAt(const platform::CloudMap& data, const char* key) {
    const auto found = data.find(QString::fromLatin1(key));
    if (found == data.end()) return std::nullopt;
    if (const auto* text = found->second.as<QString>()) return *text;
    return std::nullopt;
}
}  // namespace

MobileDevice MobileDevice::fromData(const QString& id, const platform::CloudMap& data) {
    MobileDevice device;
    device.id = id;
    device.name = textAt(data, "nombre").value_or(QStringLiteral("Celular"));
    device.platform = textAt(data, "plataforma").value_or(QString());
    // A request without a state counts as unanswered, never as approved. Text other than the four
    // known states is kept as it stands.
    device.state = textAt(data, "estado").value_or(kPending);
    const auto previo = data.find(QStringLiteral("previo"));
    device.previouslyApproved = previo != data.end() && previo->second == platform::CloudValue(true);
    const auto requested = data.find(QStringLiteral("solicitadoEn"));
    // Without a usable timestamp requestedAt stays empty, which the newest-first list sorts as the
    // oldest.
    if (requested != data.end())
        if (const auto* moment = requested->second.as<platform::CloudTimestamp>())
            device.requestedAt = moment->toDateTime();
    return device;
}
