// The support chat's documents and the answer that opens a chat come from
// the cloud: their readers must turn anything into a record or their own
// error, never a crash.
#include "cloud_firestore/firestore_rest_codec.h"
#include "fuzz_support.h"
#include "infrastructure/services/support/support_chat.h"
#include "infrastructure/services/support/support_chat_service.h"
#include "infrastructure/services/support/support_exception.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

// The same bytes take three routes: as a single document, as a query answer read document by
// document, and as the JSON answer that starts a chat. Decoded fields are tried both as a chat and
// as a message, whichever they were meant to be. Each step catches just the error type expected of
// it, so another type ends the run as a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body = fuzz::bytes(data, size);
    try {
        const platform::CloudMap fields = firestore_rest::decodeDocumentAnswer(body);
        try {
            const SupportChat chat = SupportChat::fromDoc(QStringLiteral("c1"), fields);
            (void)chat.tag();
            (void)chat.isOpen();
            (void)chat.withStatus(QStringLiteral("closed"));
        } catch (const std::invalid_argument&) {}
        // A separate try, so fields refused as a chat still reach the message reader.
        try {
            (void)SupportChatMessage::fromDoc(QStringLiteral("m1"), fields);
        } catch (const std::invalid_argument&) {}
    } catch (const FirestoreRestException&) {}
    try {
        for (const auto& document : firestore_rest::decodeQueryAnswer(body)) {
            try {
                (void)SupportChat::fromData(document.id, document.data);
            } catch (const std::invalid_argument&) {}
            try {
                (void)SupportChatMessage::fromData(document.id, document.data);
            } catch (const std::invalid_argument&) {}
        }
    } catch (const FirestoreRestException&) {}
    // With exceptions turned off, broken text gives a discarded value, for which is_object() is
    // false, so decodeStart sees only objects.
    const auto answer = nlohmann::ordered_json::parse(body.begin(), body.end(), nullptr, false);
    if (answer.is_object()) {
        try {
            (void)SupportChatService::decodeStart(answer);
        } catch (const SupportException&) {}
    }
    return 0;
}
