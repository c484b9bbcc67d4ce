/*
 * Checks the conversation side of the support chat, from plain data up to widgets. Messages are
 * turned into rows by buildChatItems, and ChatMessageModel applies each new list of rows as
 * inserts, removals and changes. The window tests open a chat through the fixture, change its
 * documents in the store and read the result from widgets found by object name. Cards, the intro
 * form and the history are also built alone on the fixture's context. Requests are checked through
 * the recorded calls, and since answers arrive through the event loop, a test has to wait before
 * it looks at them.
 */
#include "presentation/screens/support/chat/chat_cards.h"
#include "presentation/screens/support/chat/chat_items.h"
#include "presentation/screens/support/chat/chat_message_list.h"
#include "presentation/screens/support/chat/chat_widgets.h"
#include "presentation/screens/support/chat/conversation_view.h"
#include "presentation/screens/support/chat/history_view.h"
#include "presentation/screens/support/chat/intro_form.h"
#include "presentation/screens/support/chat/support_chat_texts.h"
#include "support_chat_window_fixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <nlohmann/json.hpp>

using platform::CloudMap;
namespace chat_texts = support_chat_texts;

namespace {

using SupportChatConversationTest = SupportChatWindowFixture;

// Builds a message from UTF-8 literals, so accents and opening question marks survive. Leaving out
// `at` gives a message without a time, which the divider and history rules treat apart from a
// dated one.
SupportChatMessage message(const char* id, const char* by, const char* text, std::optional<QDateTime> at = {},
                           const char* type = "text") {
    SupportChatMessage m;
    m.id = QString::fromUtf8(id);
    m.by = QString::fromUtf8(by);
    m.text = QString::fromUtf8(text);
    m.type = QString::fromUtf8(type);
    m.at = std::move(at);
    return m;
}

// Writes a list of rows as one letter per row, so a whole conversation can be compared as a
// string. The letters are looked up by the numeric value of the kind, so the table has to keep the
// order of ChatItem::Kind and grow with it. A star after B marks a bubble that carries a name.
QString kinds(const std::vector<ChatItem>& items) {
    QString shown;
    for (const ChatItem& item : items) {
        static const char* names[] = {"D", "B", "N", "R", "P", "T"};
        shown += QLatin1String(names[int(item.kind)]);
        if (item.kind == ChatItem::Kind::bubble && item.name) shown += QLatin1Char('*');
    }
    return shown;
}

// The expected string reads against the messages like this: m1 is left out as the problem, D opens
// the old year, m2 is B* and m3 a plain B, D marks the new year, m4 is N, m5 is B, m6 and m7 are
// R, and m8 is B* because the technician's earlier run was broken. The two texts being sent and
// the typing row close the list.
TEST(ChatItemsTest, RowsComeFromTheMessagesWithDividersPendingTextsAndTyping) {
    const QDateTime eve(QDate(2025, 12, 31), QTime(23, 50));
    const QDateTime newYear(QDate(2026, 1, 1), QTime(0, 5));
    SupportChat chat;
    chat.problem = QStringLiteral("No imprime");
    const std::vector<SupportChatMessage> messages{
        message("m1", "client", "No imprime", eve),
        message("m2", "admin", "Hola", eve),
        message("m3", "admin", "¿Qué impresora?", eve),
        message("m4", "system", "Atendida", newYear, "accepted"),
        message("m5", "client", "Epson", newYear),
        message("m6", "admin", "", {}, "remote_request"),
        message("m7", "client", "Listo", newYear, "remote_request"),
        message("m8", "admin", "Gracias", {}),
    };
    // The input holds pointers to the messages and the chat, so both must outlive the calls to
    // buildChatItems.
    ChatItemsInput input;
    input.messages = &messages;
    input.chat = &chat;
    input.sending = {QStringLiteral("uno"), QStringLiteral("dos")};
    input.typingName = QStringLiteral("Ana");
    const std::vector<ChatItem> items = buildChatItems(input);
    // The problem is not repeated; a divider opens the list and marks the new
    // year; times missing never divide; a remote request is a card whoever
    // wrote it; only the first of a technician's run carries his name.
    EXPECT_EQ(kinds(items), "DB*BDNBRRB*PPT");
    // Row 0 is the divider, so row 1 is m2. The chat was given no agent name, and the general
    // support name stands in for it.
    EXPECT_EQ(items[1].name, "Soporte Tolvano");
    EXPECT_EQ(items.back().text, "Ana");

    // Without the chat the first message is shown: nothing to pin it to.
    input.chat = nullptr;
    // With nothing being sent and nobody typing, the P and T rows go, and the rest of the string
    // differs only by the B of m1 after the first divider.
    input.sending = {};
    input.typingName = std::nullopt;
    EXPECT_EQ(kinds(buildChatItems(input)), "DBB*BDNBRRB*");
    // A first message by the technician equal to the problem stays too.
    input.chat = &chat;
    // Leaving out the first message takes both the same text as the problem and the client as its
    // writer. Here the text matches but the writer does not, so the bubble stays, with its name.
    std::vector<SupportChatMessage> byAgent{message("m1", "admin", "No imprime", eve)};
    input.messages = &byAgent;
    EXPECT_EQ(kinds(buildChatItems(input)), "DB*");
}

// Labels go by calendar day and not by hours passed: 23:59 on the 9th is about eight hours before
// 08:00 on the 10th and is still "Ayer". A missing time counts as today.
TEST(ChatItemsTest, DayLabelsAndCountdowns) {
    const QDateTime now(QDate(2026, 3, 10), QTime(8, 0));
    const std::pair<std::optional<QDateTime>, const char*> days[] = {
        {std::nullopt, "Hoy"},
        {QDateTime(QDate(2026, 3, 10), QTime(0, 1)), "Hoy"},
        {QDateTime(QDate(2026, 3, 9), QTime(23, 59)), "Ayer"},
        {QDateTime(QDate(2025, 3, 5), QTime(15, 0)), "5 de marzo 2025"},
    };
    for (const auto& [day, label] : days) EXPECT_EQ(chat_texts::dayLabel(day, now), label);

    // The rest is shown as minutes and two-digit seconds: 245 s is 4 * 60 + 5, so 4:05. A missing
    // or past deadline stops at 0:00 and never goes negative.
    const std::pair<std::optional<QDateTime>, const char*> left[] = {
        {std::nullopt, "0:00"}, {now.addSecs(-30), "0:00"}, {now.addSecs(245), "4:05"}, {now.addSecs(9), "0:09"}};
    for (const auto& [at, shown] : left) EXPECT_EQ(chat_texts::countdown(at, now), shown);
    // Only the first four characters are compared, which covers the change from 15:05 to 3:05 and
    // leaves the ending after them open.
    EXPECT_EQ(chat_texts::timeText(QDateTime(QDate(2026, 3, 10), QTime(15, 5))).left(4), "3:05");
}

// The steps run on one model, so each starts from the rows the step before left behind. Rows are
// matched by key: the same key with another text counts as a change, while a key that appears or
// disappears counts as an insert or a removal.
TEST(ChatMessageModelTest, ASnapshotIsAppliedAsItsDifferences) {
    auto rows = [](std::initializer_list<std::pair<const char*, const char*>> keys) {
        std::vector<ChatItem> items;
        for (const auto& [key, text] : keys) {
            ChatItem item;
            item.key = QString::fromUtf8(key);
            item.message.text = QString::fromUtf8(text);
            items.push_back(item);
        }
        return items;
    };
    ChatMessageModel model;
    // A reset makes attached views drop their selection and persistent indexes, so the model has
    // to get through all the steps, even the reordering and the emptying, without one.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    struct Step {
        std::vector<ChatItem> next;
        ChatMessageModel::Counts counts;
    };
    // The counts stand for inserted, removed and changed. In the reordering step x and y go for
    // good and one of c and d is moved, which gives three removals and one insert: 5 - 3 + 1 = 3
    // rows.
    const Step steps[] = {
        {rows({{"a", "1"}, {"b", "2"}, {"c", "3"}}), {3, 0, 0}},
        {rows({{"a", "1"}, {"b", "2*"}, {"c", "3"}, {"d", "4"}}), {1, 0, 1}},  // one new, one changed
        {rows({{"a", "1"}, {"c", "3"}, {"d", "4"}}), {0, 1, 0}},
        {rows({{"x", "0"}, {"a", "1"}, {"c", "3"}, {"y", "5"}, {"d", "4"}}), {2, 0, 0}},
        {rows({{"a", "1"}, {"d", "4"}, {"c", "3"}}), {1, 3, 0}},  // out of order: taken out and put back
        {rows({}), {0, 3, 0}},
    };
    for (const Step& step : steps) {
        model.apply(step.next);
        // An assertion that stops the test, since a wrong list here would make the counts of the
        // later steps meaningless.
        ASSERT_EQ(model.items(), step.next);
        EXPECT_EQ(model.lastCounts().inserted, step.counts.inserted);
        EXPECT_EQ(model.lastCounts().removed, step.counts.removed);
        EXPECT_EQ(model.lastCounts().changed, step.counts.changed);
    }
    EXPECT_EQ(resets.count(), 0);
}

// The same markup is used as problem, agent name and message text, so it passes through the pinned
// topic, the bubble and the other labels of the window.
TEST_F(SupportChatConversationTest, MessagesArriveLiveAndMarkupShowsAsTyped) {
    const QString markup = QStringLiteral("<img src=\"http://x/y.png\"><b>negrita</b>");
    openWith(QStringLiteral("active"), {{QStringLiteral("problem"), markup}, {QStringLiteral("agentName"), markup}});
    putMessage(QStringLiteral("m1"), {{QStringLiteral("at"), stamp(clock.now())},
                                      {QStringLiteral("by"), "client"},
                                      {QStringLiteral("text"), markup}});
    putMessage(QStringLiteral("m2"), {{QStringLiteral("at"), stamp(clock.now())},
                                      {QStringLiteral("by"), "admin"},
                                      {QStringLiteral("text"), markup}});
    auto* list = find<ChatMessageList>("chatMessageList");
    ASSERT_TRUE(list);
    // The client's m1 repeats the problem and is shown in the pinned topic instead of as a row, so
    // two messages give two rows and the technician's bubble is at index 1.
    ASSERT_TRUE(waitFor([&] { return list->rows().rowCount() == 2; }));  // divider + the technician's bubble
    EXPECT_EQ(list->rows().data(list->rows().index(1), Qt::DisplayRole).toString(), markup);
    // Wrapped on up to three lines, every character kept.
    EXPECT_EQ(text("pinnedTopicProblem").remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
              QString(markup).remove(QLatin1Char(' ')));
    // A QLabel left at its default format guesses whether its text is rich text and would render
    // these tags, so every label in the window must be set to plain text.
    for (QLabel* label : window->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
}

TEST_F(SupportChatConversationTest, AFailedSendShowsTheErrorAndGivesTheTextBack) {
    openWith(QStringLiteral("active"));
    server.shutDown();  // no network
    auto* input = find<QPlainTextEdit>("chatInput");
    ASSERT_TRUE(input);
    input->setPlainText(QStringLiteral("  hola  "));
    auto* view = find<ConversationView>("chatConversation");
    // Waits for the whole send to fail, so the checks below see the final state: the text comes
    // back trimmed and is no longer listed as being sent.
    run(view->send());
    EXPECT_EQ(view->errorText(), "No se pudo completar. Por favor, revise su conexión a internet.");
    EXPECT_EQ(input->toPlainText(), "hola");
    EXPECT_TRUE(view->sending().isEmpty());

    // Something typed meanwhile is kept.
    QCoro::Task<void> sending = view->send();
    // The field still holds "hola" when the second send starts. Typing before the task is awaited
    // puts new text in place while the send is under way, and the failure must not overwrite it.
    input->setPlainText(QStringLiteral("otra cosa"));
    run(std::move(sending));
    EXPECT_EQ(input->toPlainText(), "otra cosa");
}

// The deadline is 65 s away, shown as 1:05. The clock is then put past it and the timers stepped
// by a second, so that the banner reads the time again.
TEST_F(SupportChatConversationTest, TheWaitingBannerShowsZeroOnceExpired) {
    openWith(QStringLiteral("waiting"), {{QStringLiteral("expiresAt"), stamp(clock.now().addSecs(65))}});
    auto* banner = find<WaitingBanner>("waitingBanner");
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->countdownText(), "1:05");
    clock.advance(70'000);
    timers.advance(std::chrono::seconds(1));
    EXPECT_EQ(banner->countdownText(), "0:00");
}

// Builds the card straight from document data, one case for each ending. Stars need a closed chat
// with an agent and no rating yet; a stored rating swaps them for the thanks, and a chat without
// an agent has neither.
TEST_F(SupportChatConversationTest, TheEndCardsFollowTheChat) {
    struct Case {
        CloudMap chat;
        const char* title;
        bool stars;
        bool thanks;
    };
    const Case cases[] = {
        {{{QStringLiteral("status"), "missed"}, {QStringLiteral("contactLeft"), true}},
         "¡Gracias! Le contactaremos lo más pronto posible.",
         false,
         false},
        {{{QStringLiteral("status"), "closed"}}, "La conversación ha finalizado", false, false},
        {{{QStringLiteral("status"), "closed"}, {QStringLiteral("agentName"), "Ana"}},
         "La conversación ha finalizado",
         true,
         false},
        {{{QStringLiteral("status"), "closed"},
          {QStringLiteral("agentName"), "Ana"},
          {QStringLiteral("rating"), qint64(4)}},
         "La conversación ha finalizado",
         false,
         true},
    };
    for (const Case& c : cases) {
        SupportChat chat = SupportChat::fromData(QStringLiteral("c1"), c.chat);
        ClosedCard card(supportScreenDeps(context), chat);
        EXPECT_EQ(card.findChild<QLabel*>("closedTitle")->text(), c.title);
        EXPECT_EQ(card.findChild<QWidget*>("closedStars") != nullptr, c.stars) << c.title;
        EXPECT_EQ(card.findChild<QLabel*>("closedThanks") != nullptr, c.thanks) << c.title;
    }
}

// The click only starts the request, so the thanks are waited for. The fixture's default answer is
// a success, and the fourth star must send the number 4.
TEST_F(SupportChatConversationTest, RatingThanksOnceTheServerTookIt) {
    SupportChat chat = SupportChat::fromData(
        QStringLiteral("c1"), {{QStringLiteral("status"), "closed"}, {QStringLiteral("agentName"), "Ana"}});
    ClosedCard card(supportScreenDeps(context), chat);
    card.findChild<QAbstractButton*>("closedStar4")->click();
    ASSERT_TRUE(waitFor([&] { return card.findChild<QLabel*>("closedThanks") != nullptr; }));
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back()["data"]["rating"], 4);
}

// A contact of nothing but spaces is refused on the spot and sends no request; a real one is sent
// without its outer spaces.
TEST_F(SupportChatConversationTest, AMissedChatTakesAContact) {
    openWith(QStringLiteral("missed"));
    auto* field = find<QLineEdit>("missedContact");
    ASSERT_TRUE(field);
    field->setText(QStringLiteral("   "));
    click("missedSend");
    EXPECT_EQ(text("missedError"), "Indique un teléfono, WhatsApp o correo.");
    EXPECT_TRUE(actions().isEmpty());
    field->setText(QStringLiteral(" 8888-0000 "));
    click("missedSend");
    ASSERT_TRUE(waitFor([&] { return !actions().isEmpty(); }));
    EXPECT_EQ(calls.back()["data"]["contact"], "8888-0000");

    // The thanks follow from the chat document, so the test writes contactLeft itself, as the
    // server's side of the exchange, and lets the window process the change.
    putChat(QStringLiteral("c1"), {{QStringLiteral("status"), "missed"}, {QStringLiteral("contactLeft"), true}});
    QApplication::processEvents();
    EXPECT_EQ(text("closedTitle"), "¡Gracias! Le contactaremos lo más pronto posible.");
}

// The last constructor argument says whether the card belongs to a transcript. The same request,
// still "requested", offers its buttons when live and only a status line in a transcript.
TEST_F(SupportChatConversationTest, ARemoteRequestShowsItsButtonsOnlyWhileLive) {
    CloudMap data{{QStringLiteral("status"), "active"}, {QStringLiteral("remote"), "requested"}};
    const SupportChat chat = SupportChat::fromData(QStringLiteral("c1"), data);
    const SupportChatMessage request = message("m1", "admin", "¿Me permite conectarme?", {}, "remote_request");
    RemoteRequestCard live(supportScreenDeps(context), request, chat, false);
    EXPECT_TRUE(live.findChild<QPushButton*>("remoteRequestAccept"));
    EXPECT_FALSE(live.findChild<QWidget*>("remoteRequestStatus"));

    RemoteRequestCard transcript(supportScreenDeps(context), request, chat, true);
    EXPECT_FALSE(transcript.findChild<QPushButton*>("remoteRequestAccept"));
    EXPECT_EQ(transcript.findChild<QLabel*>("remoteRequestStatusText")->text(), "Atendida");

    struct Case {
        const char* remote;
        const char* shown;
    };
    for (const Case c :
         {Case{"rejected", "Rechazada"}, Case{"ready", "Equipo listo para conectar"}, Case{"accepted", "Atendida"}}) {
        SupportChat ended = chat;
        ended.status = QStringLiteral("closed");
        ended.remote = QString::fromUtf8(c.remote);
        live.setChat(ended);
        // Widgets released with deleteLater can still be found by findChild until their deferred
        // delete is delivered. Delivering it here keeps a status label from an earlier round from
        // being read in this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* status = live.findChild<QLabel*>("remoteRequestStatusText");
        ASSERT_TRUE(status) << c.remote;
        EXPECT_EQ(status->text(), c.shown);
    }

    // Rejecting asks the server; a refusal shows its text on the card.
    RemoteRequestCard asking(supportScreenDeps(context), request, chat, false);
    // Set only now, because the handler looks up `reply` at each call; the cards above needed no
    // answer.
    reply = [](const QString&, const Json&) {
        return Reply{400, R"({"error":{"status":"UNAVAILABLE","message":"x"}})"};
    };
    asking.findChild<QPushButton*>("remoteRequestReject")->click();
    ASSERT_TRUE(waitFor([&] { return !asking.errorText().isEmpty(); }));
    EXPECT_EQ(asking.errorText(), "x");  // the server's text, unchanged
    EXPECT_EQ(actions(), QStringList{QStringLiteral("remote_reject")});
}

// The name is checked before the problem, so with both blank the error is about the name. None of
// the refused forms may reach the server.
TEST_F(SupportChatConversationTest, TheIntroFormAsksForANameFirst) {
    IntroForm form(supportScreenDeps(context));
    struct Case {
        const char* name;
        const char* problem;
        const char* error;
    };
    for (const Case c : {Case{"  ", "  ", "Indique su nombre."}, Case{"", "No imprime", "Indique su nombre."},
                         Case{"Ana", " ", "Describa brevemente el inconveniente."}}) {
        form.nameField()->setText(QString::fromUtf8(c.name));
        form.problemField()->setPlainText(QString::fromUtf8(c.problem));
        run(form.start());
        EXPECT_EQ(form.errorText(), c.error);
    }
    EXPECT_TRUE(calls.empty());

    // The requestId of the answer becomes the current chat, which is how the state ends up at
    // "nuevo".
    reply = [](const QString&, const Json&) { return Reply{200, R"({"result":{"requestId":"nuevo"}})"}; };
    form.nameField()->setText(QStringLiteral(" Ana "));
    form.problemField()->setPlainText(QStringLiteral("No imprime"));
    run(form.start());
    EXPECT_EQ(form.errorText(), "");
    EXPECT_EQ(state().chatId, QStringLiteral("nuevo"));
    // A second form on the same context starts with the name already filled in, trimmed from " Ana
    // " to "Ana".
    IntroForm again(supportScreenDeps(context));
    EXPECT_EQ(again.nameField()->text(), "Ana");  // remembered
}

// Without an installed cloud the history must still finish loading and show its empty text, not
// wait for a user.
TEST_F(SupportChatConversationTest, TheHistoryWithoutACloudUserIsEmpty) {
    CloudApp::uninstall();
    HistoryView view(supportScreenDeps(context));
    ASSERT_TRUE(waitFor([&] { return view.loaded(); }));
    EXPECT_EQ(view.emptyText(), "Aún no tiene conversaciones.");
}

// The open chat is newer and comes first, so index 0 is "abierto" and index 1 "viejo" in the chats
// as well as in the labels.
TEST_F(SupportChatConversationTest, TheHistoryReopensAnOpenChatAndShowsTheOthersAsTranscripts) {
    putChat(QStringLiteral("abierto"), {{QStringLiteral("status"), "active"},
                                        {QStringLiteral("problem"), "<b>x</b>"},
                                        {QStringLiteral("createdAt"), stamp(clock.now())}});
    putChat(QStringLiteral("viejo"), {{QStringLiteral("status"), "closed"},
                                      {QStringLiteral("number"), qint64(7)},
                                      {QStringLiteral("createdAt"), stamp(clock.now().addDays(-3))}});
    HistoryView view(supportScreenDeps(context));
    ASSERT_TRUE(waitFor([&] { return view.loaded(); }));
    ASSERT_EQ(view.chats().size(), 2u);
    const auto titles = view.findChildren<QLabel*>("chatHistoryTitle");
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[0]->text(), "<b>x</b>");
    const auto badges = view.findChildren<QLabel*>("chatHistoryBadge");
    EXPECT_EQ(badges[0]->text(), "En curso");
    EXPECT_EQ(badges[1]->text(), "Finalizada");
    // The number is padded to four digits, and three days before the fixture's 15 December is the
    // 12th.
    EXPECT_TRUE(view.findChildren<QLabel*>("chatHistorySubtitle")[1]->text().startsWith("Caso #0007 · 12 "))
        << view.findChildren<QLabel*>("chatHistorySubtitle")[1]->text().toStdString();

    // Choosing a closed chat fills transcriptId and shows the transcript, while choosing an active
    // one makes it the current chat again.
    view.choose(view.chats()[1]);
    EXPECT_EQ(state().view, ChatView::transcript);
    EXPECT_EQ(state().transcriptId, QStringLiteral("viejo"));
    view.choose(view.chats()[0]);
    EXPECT_EQ(state().view, ChatView::current);
    EXPECT_EQ(state().chatId, QStringLiteral("abierto"));
}

}  // namespace
