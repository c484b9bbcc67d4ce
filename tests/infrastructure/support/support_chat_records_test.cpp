/*
 * Turns cloud documents into chats and messages and checks what happens when fields are missing,
 * null or of the wrong kind. Records are built from plain maps, so no connection is needed.
 * Missing fields take defaults, while a text or number of the wrong kind makes the whole read
 * throw; dates and the contact flag are more lenient. The last tests cover what is done with the
 * results: changing a status, decoding the answer that starts a chat, and sorting the list.
 */
#include "infrastructure/services/support/support_chat.h"
#include "infrastructure/services/support/support_chat_service.h"
#include "infrastructure/services/support/support_exception.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

using platform::CloudMap;
using platform::CloudTimestamp;
using platform::CloudValue;

namespace {

CloudTimestamp at(const QDateTime& moment) { return CloudTimestamp::fromDateTime(moment); }

TEST(SupportChatRecords, TagPadsTheCaseNumberToFourDigits) {
    struct Case {
        std::optional<CloudValue> number;
        QString tag;
    };
    // Four digits are a minimum width: 7 becomes #0007 and 12345 keeps its five digits. Without a
    // number the tag is empty, not #0000.
    const Case cases[] = {
        {CloudValue(7), QStringLiteral("#0007")},
        {CloudValue(42.9), QStringLiteral("#0042")},  // the integer part
        {CloudValue(12345), QStringLiteral("#12345")},
        {std::nullopt, QString()},
        {CloudValue(nullptr), QString()},
    };
    for (const Case& c : cases) {
        CloudMap data;
        // Leaving the key out and storing null are different documents, and both have to give an
        // empty tag.
        if (c.number) data[QStringLiteral("number")] = *c.number;
        EXPECT_EQ(SupportChat::fromData(QStringLiteral("c1"), data).tag(), c.tag) << c.tag.toStdString();
    }
}

TEST(SupportChatRecords, StatusDecidesWhetherTheChatIsOpen) {
    struct Case {
        std::optional<QString> status;
        QString read;
        bool open;
    };
    // A missing status reads as "waiting", so such a chat is open. An unknown status keeps its
    // text but counts as not open, since "waiting" and "active" are the open ones here.
    const Case cases[] = {
        {std::nullopt, QStringLiteral("waiting"), true},
        {QStringLiteral("waiting"), QStringLiteral("waiting"), true},
        {QStringLiteral("active"), QStringLiteral("active"), true},
        {QStringLiteral("missed"), QStringLiteral("missed"), false},
        {QStringLiteral("closed"), QStringLiteral("closed"), false},
        {QStringLiteral("archivado"), QStringLiteral("archivado"), false},
    };
    for (const Case& c : cases) {
        CloudMap data;
        if (c.status) data[QStringLiteral("status")] = *c.status;
        const SupportChat chat = SupportChat::fromData(QStringLiteral("c1"), data);
        EXPECT_EQ(chat.status, c.read);
        EXPECT_EQ(chat.isOpen(), c.open) << c.read.toStdString();
    }
}

TEST(SupportChatRecords, AFullDocumentReadsEveryFieldAndTimestampsAsLocalTime) {
    const QDateTime created(QDate(2026, 12, 15), QTime(18, 30), Qt::UTC);
    // The values deliberately mix kinds: the number is an integer and unreadClient a
    // floating-point 3.0, and both have to read as whole numbers.
    const CloudMap data{{QStringLiteral("deviceUid"), "u1"},
                        {QStringLiteral("number"), 42},
                        {QStringLiteral("clientName"), "Ana"},
                        {QStringLiteral("problem"), "No imprime"},
                        {QStringLiteral("status"), "active"},
                        {QStringLiteral("agentName"), "Luis"},
                        {QStringLiteral("remote"), "requested"},
                        {QStringLiteral("unreadClient"), 3.0},
                        {QStringLiteral("rating"), 5},
                        {QStringLiteral("contactLeft"), true},
                        {QStringLiteral("createdAt"), at(created)},
                        {QStringLiteral("expiresAt"), "mañana"},  // not a timestamp: none
                        {QStringLiteral("lastMessage"), "Hola"},
                        {QStringLiteral("lastMessageBy"), "admin"},
                        {QStringLiteral("agentTypingAt"), at(created.addSecs(60))}};
    const SupportChat chat = SupportChat::fromDoc(QStringLiteral("req-1"), data);
    EXPECT_EQ(chat.id, QStringLiteral("req-1"));
    EXPECT_EQ(chat.number, 42);
    EXPECT_EQ(chat.clientName, QStringLiteral("Ana"));
    EXPECT_EQ(chat.problem, QStringLiteral("No imprime"));
    EXPECT_EQ(chat.agentName, QStringLiteral("Luis"));
    EXPECT_EQ(chat.remote, QStringLiteral("requested"));
    EXPECT_EQ(chat.unreadClient, 3);
    EXPECT_EQ(chat.rating, 5);
    EXPECT_TRUE(chat.contactLeft);
    ASSERT_TRUE(chat.createdAt);
    // QDateTime compares moments whatever their zone, so the equality below would also hold for a
    // UTC value. This line and the check of the hour are what prove the conversion: 18:30 UTC is
    // 12:30 at UTC-6.
    EXPECT_EQ(chat.createdAt->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(*chat.createdAt, created);
    EXPECT_EQ(chat.createdAt->time(), QTime(12, 30));  // the tests run at UTC-6
    // A date of the wrong kind reads as none, whereas a text field of the wrong kind throws.
    EXPECT_FALSE(chat.expiresAt);
    EXPECT_FALSE(chat.closedAt);
    EXPECT_EQ(chat.lastMessage, QStringLiteral("Hola"));
    EXPECT_EQ(chat.lastMessageBy, QStringLiteral("admin"));
    EXPECT_EQ(chat.agentTypingAt, created.addSecs(60));
}

TEST(SupportChatRecords, AnEmptyDocumentReadsTheDefaults) {
    // With no document at all the read still succeeds and gives a chat that has its id and the
    // defaults.
    const SupportChat chat = SupportChat::fromDoc(QStringLiteral("c1"), std::nullopt);
    EXPECT_EQ(chat.clientName, QString());
    EXPECT_EQ(chat.status, QStringLiteral("waiting"));
    EXPECT_EQ(chat.unreadClient, 0);
    EXPECT_FALSE(chat.contactLeft);
    // One check for four optional fields: it fails as soon as one of them holds a value.
    EXPECT_FALSE(chat.number || chat.rating || chat.agentName || chat.createdAt);

    // "contactLeft" counts only as the boolean true.
    EXPECT_FALSE(SupportChat::fromData(QStringLiteral("c1"), {{QStringLiteral("contactLeft"), "true"}}).contactLeft);
    EXPECT_FALSE(SupportChat::fromData(QStringLiteral("c1"), {{QStringLiteral("contactLeft"), 1}}).contactLeft);

    const SupportChatMessage message = SupportChatMessage::fromDoc(QStringLiteral("m1"), CloudMap{});
    EXPECT_EQ(message.id, QStringLiteral("m1"));
    // A message without a sender is attributed to the system, so it is not shown as coming from
    // the client or the agent.
    EXPECT_EQ(message.by, QStringLiteral("system"));
    EXPECT_EQ(message.type, QStringLiteral("text"));
    EXPECT_EQ(message.text, QString());
    EXPECT_FALSE(message.at);
    EXPECT_FALSE(message.name);
}

TEST(SupportChatRecords, AKeyOfTheWrongKindFailsTheRead) {
    struct Case {
        const char* key;
        CloudValue value;
        bool message;
    };
    // Nothing is converted between kinds: the text "7" is no number and true is no rating. 1e300
    // is a number but far beyond any 64-bit integer, so it has to be refused before the
    // conversion, which C++ leaves undefined for such values.
    const Case cases[] = {
        {"clientName", CloudValue(12), false},
        {"status", CloudValue(true), false},
        {"agentName", CloudValue(3.5), false},
        {"lastMessage", CloudValue(CloudMap{}), false},
        {"number", CloudValue("7"), false},
        {"unreadClient", CloudValue("2"), false},
        {"rating", CloudValue(true), false},
        {"number", CloudValue(1e300), false},
        {"text", CloudValue(12), true},
        {"by", CloudValue(false), true},
        {"name", CloudValue(platform::CloudList{}), true},
    };
    for (const Case& c : cases) {
        const CloudMap data{{QString::fromLatin1(c.key), c.value}};
        // The flag picks the reader, because messages and chats have different fields.
        if (c.message)
            EXPECT_THROW(SupportChatMessage::fromData(QStringLiteral("m1"), data), std::invalid_argument) << c.key;
        else
            EXPECT_THROW(SupportChat::fromData(QStringLiteral("c1"), data), std::invalid_argument) << c.key;
    }
}

TEST(SupportChatRecords, WithStatusStampsTheCloseOnlyOnce) {
    ManualClock clock(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
    SupportChat chat;
    chat.id = QStringLiteral("c1");
    chat.status = QStringLiteral("active");
    chat.lastMessage = QStringLiteral("Hola");
    // The change comes back as a new chat that keeps the other fields; the original stays active.
    const SupportChat closed = chat.withStatus(QStringLiteral("closed"), clock);
    EXPECT_EQ(closed.status, QStringLiteral("closed"));
    EXPECT_EQ(closed.closedAt, clock.now());
    EXPECT_EQ(closed.lastMessage, QStringLiteral("Hola"));
    clock.advance(60'000);
    // A minute has passed, yet closing a closed chat keeps the first time, 9:00 and not 9:01.
    EXPECT_EQ(closed.withStatus(QStringLiteral("closed"), clock).closedAt, closed.closedAt);
}

TEST(SupportChatRecords, TheStartAnswerNeedsATextRequestId) {
    using Json = nlohmann::ordered_json;
    EXPECT_EQ(SupportChatService::decodeStart(Json{{"requestId", "req-9"}}), QStringLiteral("req-9"));
    // The four bad answers are a missing id, a null one, a number and an empty text. The empty one
    // has the right kind, so checking the kind is not enough.
    for (const Json& answer :
         {Json::object(), Json{{"requestId", nullptr}}, Json{{"requestId", 12}}, Json{{"requestId", ""}}}) {
        try {
            SupportChatService::decodeStart(answer);
            // Reached when decodeStart() returns instead of throwing; without it, a bad answer
            // that was accepted would pass unnoticed.
            ADD_FAILURE() << answer.dump();
        } catch (const SupportException& error) {
            EXPECT_EQ(error.message(), QStringLiteral("No se pudo iniciar la conversación."));
        }
    }
}

TEST(SupportChatRecords, NewestFirstPutsChatsWithoutADateLast) {
    const QDateTime base(QDate(2026, 12, 1), QTime(8, 0));
    // The chats start in neither order and the one without a date comes first, so it has to be
    // moved to the end. The dates are 1, 4 and 2 December, which gives 4, 2, 1 and then the
    // undated chat.
    std::vector<SupportChat> chats(4);
    chats[0].id = QStringLiteral("sin-fecha");
    chats[1].id = QStringLiteral("vieja");
    chats[1].createdAt = base;
    chats[2].id = QStringLiteral("nueva");
    chats[2].createdAt = base.addDays(3);
    chats[3].id = QStringLiteral("media");
    chats[3].createdAt = base.addDays(1);
    SupportChatService::sortNewestFirst(chats);
    QStringList order;
    for (const SupportChat& chat : chats) order << chat.id;
    EXPECT_EQ(order, (QStringList{"nueva", "media", "vieja", "sin-fecha"}));
}

}  // namespace
