/*
 * Runs the support chat controller against a fake document store, a fake function server and
 * manual time. A test puts a chat document in the store, attaches to it or lets the first open
 * find it, and then changes the document to see how the state follows. Actions such as close,
 * read, typing and expire go to the server and are read back from its requests, while closes that
 * could not be delivered wait in a queue. The first snapshot arrives some time after attaching, so
 * the tests wait for it; later writes are seen at once.
 */
#include "support_chat_fixture.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using platform::CloudMap;

namespace {

using SupportChatControllerTest = SupportChatFixture;

CloudMap chatData(const char* status, qint64 unread = 0) {
    return CloudMap{{QStringLiteral("status"), status}, {QStringLiteral("unreadClient"), unread}};
}

// The refusal the retry keeps: the text names the connection.
test_support::FakeCloudServer::Reply offlineRefusal() {
    // The HTTP status is 400, so it is the UNAVAILABLE in the body that makes this count as a lost
    // connection.
    return test_support::FakeCloudServer::Reply{400, R"({"error":{"status":"UNAVAILABLE","message":"Sin conexión"}})"};
}

TEST_F(SupportChatControllerTest, TheFirstOpenRetriesClosesThenFollowsTheOpenChat) {
    setQueue({QStringLiteral("viejo")});
    putChat(QStringLiteral("c1"), chatData("active"));
    // The first open sends the closes left in the queue and looks for an open chat. The close of
    // viejo is delivered and leaves the queue; c1 is the one followed.
    run(controller().open());
    EXPECT_EQ(state().mode, ChatWindowMode::open);
    EXPECT_EQ(state().view, ChatView::current);
    EXPECT_EQ(state().chatId, QStringLiteral("c1"));
    EXPECT_FALSE(state().loading);
    EXPECT_EQ(actions(QStringLiteral("viejo")), QStringList{QStringLiteral("close")});
    EXPECT_TRUE(queue().isEmpty());
    ASSERT_TRUE(waitFor([&] { return state().chat.has_value(); }));
    EXPECT_EQ(state().chat->status, QStringLiteral("active"));

    // Once per run: a later open with no conversation does not search again.
    controller().startNew();
    EXPECT_FALSE(state().chatId);
    EXPECT_EQ(state().mode, ChatWindowMode::open);  // the intro form
    const int requests = store->requests();
    run(controller().open());
    EXPECT_FALSE(state().chatId);
    EXPECT_EQ(store->requests(), requests);
}

TEST_F(SupportChatControllerTest, AFailedFirstSearchIsNotTriedAgain) {
    std::vector<bool> loading;
    QObject::connect(&controller(), &NotifierBase::changed, [&] { loading.push_back(state().loading); });
    store->failNext(FirestoreRestException(QStringLiteral("UNAVAILABLE"), QStringLiteral("sin red")));
    run(controller().open());
    EXPECT_EQ(loading, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(state().chatId);

    // A chat exists now, but the one search of this run was used up by the failure, so it is not
    // found.
    putChat(QStringLiteral("c1"), chatData("waiting"));
    controller().close();
    run(controller().open());
    EXPECT_FALSE(state().chatId);
}

TEST_F(SupportChatControllerTest, TheFirstOpenSkipsAChatWhoseCloseIsQueued) {
    setQueue({QStringLiteral("c1")});
    // The retry fails, so the close stays queued. The store still says active; if the queue were
    // not checked, the user would be led back into a chat already ended.
    reply = [](const QString&, const Json&) { return offlineRefusal(); };
    putChat(QStringLiteral("c1"), chatData("active"));
    run(controller().open());
    EXPECT_FALSE(state().chatId);
    EXPECT_EQ(queue(), QStringList{QStringLiteral("c1")});
}

TEST_F(SupportChatControllerTest, ARiseOfUnreadMessagesPlaysTheAlertOnce) {
    putChat(QStringLiteral("c1"), chatData("active", 1));
    controller().attach(QStringLiteral("c1"));
    ASSERT_TRUE(waitFor([&] { return state().chat.has_value(); }));
    EXPECT_EQ(alert.plays, 1);  // 1 after none
    struct Step {
        qint64 unread;
        int plays;
    };
    // The alert follows a rise over the last snapshot, not the number itself: 1 to 3 plays; 3 to
    // 3, 3 to 2 and 2 to 0 do not; 0 to 1 plays again.
    for (const Step step : {Step{3, 2}, Step{3, 2}, Step{2, 2}, Step{0, 2}, Step{1, 3}}) {
        CloudMap data = chatData("active", step.unread);
        // Makes the documents differ even when the count stays at 3: the texts are 13, 23, 22, 20
        // and 21.
        data[QStringLiteral("lastMessage")] = QString::number(alert.plays) + QString::number(step.unread);
        putChat(QStringLiteral("c1"), data);
        EXPECT_EQ(state().chat->unreadClient, step.unread);
        EXPECT_EQ(alert.plays, step.plays) << step.unread;
    }
    settle();
    EXPECT_TRUE(actions().isEmpty());  // hidden: nothing is marked read
}

TEST_F(SupportChatControllerTest, TheAgentIsShownTypingForSixSecondsUntilHeWrites) {
    const QDateTime start = clock.now();
    auto put = [&](int typedAt, const char* lastMessage = "", const char* by = "client") {
        CloudMap data = chatData("active");
        data[QStringLiteral("agentTypingAt")] = stamp(start.addSecs(typedAt));
        data[QStringLiteral("lastMessage")] = lastMessage;
        data[QStringLiteral("lastMessageBy")] = by;
        putChat(QStringLiteral("c1"), data);
    };
    // Typing 5 s ago would still be within the six seconds, but the first snapshot has nothing
    // earlier to compare with.
    put(-5);
    controller().attach(QStringLiteral("c1"));
    ASSERT_TRUE(waitFor([&] { return state().chat.has_value(); }));
    EXPECT_FALSE(state().agentTyping);  // never on the first snapshot

    put(1);
    EXPECT_TRUE(state().agentTyping);
    // The six seconds run from the arrival of the snapshot: at 5.9 s the notice stands and at 6.1
    // s it is gone, although its stamp lies 1 s after the start.
    timers.advance(5900ms);
    EXPECT_TRUE(state().agentTyping);
    timers.advance(200ms);
    EXPECT_FALSE(state().agentTyping);

    put(10);
    EXPECT_TRUE(state().agentTyping);
    put(10, "Ya lo reviso", "admin");
    EXPECT_FALSE(state().agentTyping);  // his message ends it at once
    put(10, "Ya lo reviso", "admin");
    timers.advance(7s);
    EXPECT_FALSE(state().agentTyping);
}

TEST_F(SupportChatControllerTest, AWaitingChatExpiresTwoSecondsAfterItsEnd) {
    CloudMap past = chatData("waiting");
    // Its end plus two seconds is already past, so the expiry is due at once and the smallest step
    // of the timers sends it.
    past[QStringLiteral("expiresAt")] = stamp(clock.now().addSecs(-60));
    putChat(QStringLiteral("c1"), past);
    controller().attach(QStringLiteral("c1"));
    ASSERT_TRUE(waitFor([&] { return state().chat.has_value(); }));
    timers.advance(1ms);
    EXPECT_TRUE(waitFor([&] { return actions() == QStringList{QStringLiteral("expire")}; }));

    CloudMap later = chatData("waiting");
    later[QStringLiteral("expiresAt")] = stamp(clock.now().addSecs(30));
    putChat(QStringLiteral("c2"), later);
    controller().attach(QStringLiteral("c2"));
    ASSERT_TRUE(waitFor([&] { return state().chat && state().chat->id == QStringLiteral("c2"); }));
    // The chat ends at 30 s and its expiry is due at 32 s. The new snapshot at 31 s leaves 1 s to
    // wait: nothing at 31.9 s, the call by 32.1 s. A timer restarted with the two full seconds
    // would fire at 33 s.
    timers.advance(31s);
    // A new snapshot that still waits starts the timer again from its own end.
    later[QStringLiteral("lastMessage")] = "¿Hay alguien?";
    putChat(QStringLiteral("c2"), later);
    timers.advance(900ms);
    settle();
    EXPECT_TRUE(actions(QStringLiteral("c2")).isEmpty());
    timers.advance(200ms);
    EXPECT_TRUE(waitFor([&] { return actions(QStringLiteral("c2")) == QStringList{QStringLiteral("expire")}; }));

    // An active chat has no expiry.
    later[QStringLiteral("status")] = "active";
    later[QStringLiteral("expiresAt")] = stamp(clock.now().addSecs(-10));
    putChat(QStringLiteral("c2"), later);
    timers.advance(5s);
    settle();
    EXPECT_EQ(actions(QStringLiteral("c2")).size(), 1);
}

TEST_F(SupportChatControllerTest, ThreeKeystrokesInOneSecondSendOneTypingNotice) {
    controller().notifyTyping();  // no conversation: nothing
    putChat(QStringLiteral("c1"), chatData("active"));
    controller().attach(QStringLiteral("c1"));
    ASSERT_TRUE(waitFor([&] { return state().chat.has_value(); }));
    // The keys fall at 0, 400 and 800 ms and the loop leaves the clock at 1200 ms. Another 1800 ms
    // make exactly 3 s, which is enough for the next notice.
    for (int key = 0; key < 3; ++key) {
        controller().notifyTyping();
        clock.advance(400);
    }
    settle();
    EXPECT_EQ(actions(), QStringList{QStringLiteral("typing")});
    clock.advance(1800);  // 3 s after the first notice
    controller().notifyTyping();
    EXPECT_TRUE(waitFor([&] { return actions().size() == 2; }));

    putChat(QStringLiteral("c1"), chatData("closed"));
    clock.advance(5000);
    controller().notifyTyping();
    settle();
    EXPECT_EQ(actions().size(), 2);  // an ended chat takes no notices
}

TEST_F(SupportChatControllerTest, MinimizeAndCloseFollowTheConversation) {
    run(controller().open());
    controller().showHistory();
    controller().minimize();
    EXPECT_EQ(state().mode, ChatWindowMode::hidden);  // no bubble without a conversation
    EXPECT_EQ(state().view, ChatView::current);

    putChat(QStringLiteral("c1"), chatData("active"));
    controller().attach(QStringLiteral("c1"));
    ASSERT_TRUE(waitFor([&] { return state().chat.has_value(); }));
    run(controller().open());
    controller().minimize();
    EXPECT_EQ(state().mode, ChatWindowMode::minimized);
    run(controller().open());
    // Closing the window does not end the conversation, so while the chat is open it acts like
    // minimizing; once the chat has ended it hides the window.
    controller().close();
    EXPECT_EQ(state().mode, ChatWindowMode::minimized);  // still open: the bubble stays
    putChat(QStringLiteral("c1"), chatData("missed"));
    controller().close();
    EXPECT_EQ(state().mode, ChatWindowMode::hidden);
}

TEST_F(SupportChatControllerTest, EndingOfflineQueuesTheCloseAndTheNextOpenShowsTheIntro) {
    putChat(QStringLiteral("c1"), chatData("active"));
    run(controller().open());
    ASSERT_EQ(state().chatId, QStringLiteral("c1"));
    ASSERT_TRUE(waitFor([&] { return state().chat.has_value(); }));
    server.shutDown();
    run(controller().endConversation());
    // The failed call does not hold the user back: the state is emptied and the close is kept for
    // a later retry.
    EXPECT_EQ(state(), SupportChatUiState{});
    EXPECT_EQ(queue(), QStringList{QStringLiteral("c1")});

    putChat(QStringLiteral("c1"), chatData("active", 4));  // no longer followed
    EXPECT_EQ(state(), SupportChatUiState{});
    run(controller().open());
    EXPECT_EQ(state().mode, ChatWindowMode::open);
    EXPECT_FALSE(state().chatId);
}

TEST_F(SupportChatControllerTest, EndingOnlineShowsTheChatClosed) {
    putChat(QStringLiteral("c1"), chatData("active"));
    controller().attach(QStringLiteral("c1"));
    ASSERT_TRUE(waitFor([&] { return state().chat.has_value(); }));
    run(controller().open());
    run(controller().endConversation());
    EXPECT_EQ(actions(), QStringList{QStringLiteral("close")});
    EXPECT_EQ(state().chatId, QStringLiteral("c1"));
    EXPECT_EQ(state().mode, ChatWindowMode::open);
    ASSERT_TRUE(state().chat);
    // The test puts no closed document in the store, so the status and the closing time come from
    // the controller once the server has accepted.
    EXPECT_EQ(state().chat->status, QStringLiteral("closed"));
    EXPECT_EQ(state().chat->closedAt, clock.now());
    EXPECT_TRUE(queue().isEmpty());
}

TEST_F(SupportChatControllerTest, AskEndLastsUntilTheNextChange) {
    controller().requestEnd();
    EXPECT_EQ(state().mode, ChatWindowMode::open);
    EXPECT_TRUE(state().askEnd);
    controller().showHistory();
    EXPECT_FALSE(state().askEnd);
    EXPECT_EQ(state().view, ChatView::history);
    controller().showTranscript(QStringLiteral("c9"));
    EXPECT_EQ(state().view, ChatView::transcript);
    controller().showHistory();
    EXPECT_EQ(state().transcriptId, QStringLiteral("c9"));  // kept
    controller().backToCurrent();
    EXPECT_EQ(state().view, ChatView::current);
}

TEST_F(SupportChatControllerTest, ReadMarksNeverOverlap) {
    auto readsSent = [&] {
        int reads = 0;
        for (const auto& request : server.requestsTo(QStringLiteral("/functions/supportChatClient")))
            if (request.body.contains("\"action\":\"read\"")) ++reads;
        return reads;
    };
    putChat(QStringLiteral("c1"), chatData("active", 2));
    // A silent server holds the first read mark open, so the two new snapshots and the second open
    // happen while it is pending and must not send another.
    server.setMode(test_support::FakeCloudServer::Mode::silent);
    controller().attach(QStringLiteral("c1"));
    run(controller().open());
    ASSERT_TRUE(waitFor([&] { return readsSent() == 1; }));
    putChat(QStringLiteral("c1"), chatData("active", 3));
    putChat(QStringLiteral("c1"), chatData("active", 4));
    run(controller().open());
    settle();
    EXPECT_EQ(readsSent(), 1);  // the first is still on its way

    // After 30 s the pending call times out and frees the way; the next snapshot with unread
    // messages sends the second mark.
    timers.advance(30s);  // it gives up
    settle();
    server.setMode(test_support::FakeCloudServer::Mode::normal);
    putChat(QStringLiteral("c1"), chatData("active", 5));
    EXPECT_TRUE(waitFor([&] { return readsSent() == 2; }));
}

TEST_F(SupportChatControllerTest, TheFamiliesFollowAConversationWhileHeld) {
    putChat(QStringLiteral("c1"), chatData("closed"));
    const QString messages = SupportChatService::kChats + QStringLiteral("/c1/messages/");
    // Put first although it is the later message, so the order checked below has to come from the
    // times.
    store->put(messages + QStringLiteral("m2"), {{QStringLiteral("at"), stamp(clock.now())},
                                                 {QStringLiteral("by"), "admin"},
                                                 {QStringLiteral("text"), "Hola"}});
    SupportChatDocFamily& docs = context.read(supportChatDocProvider);
    SupportChatMessagesFamily& lists = context.read(supportChatMessagesProvider);
    // The test's own pointers keep the notifiers alive. While one is held, watching the same id
    // gives the same object back, and the family lets go when the last holder does.
    std::shared_ptr<SupportChatDocNotifier> doc = docs.watch(QStringLiteral("c1"));
    std::shared_ptr<SupportChatMessagesNotifier> list = lists.watch(QStringLiteral("c1"));
    EXPECT_TRUE(doc->state().isLoading());
    EXPECT_EQ(docs.watch(QStringLiteral("c1")), doc);
    ASSERT_TRUE(waitFor([&] { return doc->state().isData() && list->state().isData(); }));
    ASSERT_TRUE(doc->state().value()->has_value());
    EXPECT_EQ((*doc->state().value())->status, QStringLiteral("closed"));
    ASSERT_EQ(list->state().value()->size(), 1u);

    // Has a time but no sender, which is read as system.
    store->put(messages + QStringLiteral("m1"), {{QStringLiteral("at"), stamp(clock.now().addSecs(-60))}});
    ASSERT_EQ(list->state().value()->size(), 2u);
    EXPECT_EQ(list->state().value()->front().id, QStringLiteral("m1"));  // oldest first
    EXPECT_EQ(list->state().value()->front().by, QStringLiteral("system"));

    const int listeners = store->listeners();
    doc.reset();
    list.reset();
    EXPECT_EQ(docs.size(), 0);
    EXPECT_EQ(lists.size(), 0);
    EXPECT_EQ(store->listeners(), listeners - 2);
    EXPECT_TRUE(docs.watch(QStringLiteral("c1"))->state().isLoading());  // made afresh
}

}  // namespace
