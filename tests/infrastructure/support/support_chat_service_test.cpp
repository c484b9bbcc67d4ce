/*
 * Runs SupportChatService against a loopback cloud and checks what it sends, how failures are
 * worded and how closes that could not be delivered wait in a stored list. In the first fixture a
 * call lands in `calls` and is answered through `reply`, unless a test has made the server silent
 * or shut it down. Time-outs pass on manual timers, so tests that need one advance them with
 * `drive`, while the others wait with `awaitReal`. The client id, the log and the preferences
 * outlive a single test, so the fixture resets them. The second fixture runs the history query
 * against both a memory store and the REST one.
 */
#include "infrastructure/services/support/support_chat_service.h"
#include "core/run_client_id.h"
#include "infrastructure/cloud/cloud_fixture.h"
#include "infrastructure/services/cloud/cloud_identity.h"
#include "infrastructure/services/local_log_service.h"
#include "infrastructure/services/safe_shared_preferences.h"
#include "infrastructure/services/support/app_version_service.h"
#include "infrastructure/services/support/support_exception.h"
#include "support/drive_task.h"

#include <gtest/gtest.h>
#include <functional>
#include <nlohmann/json.hpp>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using cloud_testing::StoreKind;
using platform::CloudMap;
using platform::CloudTimestamp;
using test_support::awaitReal;
using test_support::FakeCloudServer;

namespace {

// Writes the raw key, so a test can begin with closes already waiting without making each one fail
// first.
void setQueue(const QStringList& ids) {
    (void)SafeSharedPreferences::getInstance().value()->setStringList(SupportChatService::kPendingCloseKey, ids);
}

// Reads through the service's own accessor while setQueue writes the key directly, so a change in
// how the list is stored has to keep both in step.
QStringList queue() { return awaitReal(SupportChatService::pendingCloses()); }

// The support functions over the loopback cloud: every call is recorded and
// answered by `reply` (200 with an empty result unless it says otherwise).
class SupportChatServiceTest : public testing::Test {
protected:
    // Tests search the whole log text and compare the whole queue, so anything left by an earlier
    // test would falsify them.
    SupportChatServiceTest() {
        LocalLogService::init();
        LocalLogService::clearLogs();
        // This id travels in the payload of the calls as `clientId`; one test empties it to see
        // null there instead.
        RunClientId::set(QStringLiteral("cliente-7"));
        (void)SafeSharedPreferences::getInstance().value()->remove(SupportChatService::kPendingCloseKey);
        // `reply` is looked up on each call, so a test may change the answer midway without
        // registering the handler again. The call is recorded before it is answered, which is why
        // refused calls count in `calls` too.
        cloud.server.setFunctionHandler([this](const QString& name, const Json& data) {
            calls.push_back(Json{{"name", name.toStdString()}, {"data", data}});
            return reply ? reply(name, data) : FakeCloudServer::Reply{200, R"({"result":{}})"};
        });
    }
    // The id is global, so it is emptied here to keep it out of whatever test runs next.
    ~SupportChatServiceTest() override { RunClientId::set(QString()); }

    // The error envelope of a callable function: the message sits under `error` beside its status,
    // and the HTTP code is 400. The service hands that message on, so tests choose its wording to
    // steer what happens next.
    static FakeCloudServer::Reply refusal(const QString& message) {
        const Json body{{"error", Json{{"status", "FAILED_PRECONDITION"}, {"message", message.toStdString()}}}};
        return FakeCloudServer::Reply{400, QByteArray::fromStdString(body.dump())};
    }

    // Declaration order matters: `timers` keeps the address of `clock`, and `cloud` is built from
    // both.
    ManualClock clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
    ManualTimers timers{&clock};  // the silent server's time-outs pass on manual time
    cloud_testing::RestCloud cloud{clock, timers};
    std::function<FakeCloudServer::Reply(const QString&, const Json&)> reply;
    std::vector<Json> calls;
};

TEST_F(SupportChatServiceTest, StartSendsTheClientNameProblemPlatformAndVersion) {
    // The service must dig the id out of `result.requestId`; the returned value is checked against
    // it below.
    reply = [](const QString&, const Json&) {
        return FakeCloudServer::Reply{200, R"({"result":{"requestId":"r-1"}})"};
    };
    EXPECT_EQ(awaitReal(SupportChatService::start(QStringLiteral("Ana"), QStringLiteral("No imprime"))),
              QStringLiteral("r-1"));
    // Asked from the shared version service rather than written out, so the expected text follows
    // whatever this build reports.
    const QString version = awaitReal(AppVersionService::shared().current()).version;
    ASSERT_EQ(calls.size(), 1u);
    // Compared as text, and ordered_json keeps keys in sequence, so the order of the fields is
    // part of what is checked.
    EXPECT_EQ(calls[0].dump(), R"({"name":"startSupportChat","data":{"clientId":"cliente-7","name":"Ana",)"
                               R"("problem":"No imprime","platform":"linux","appVersion":")" +
                                   version.toStdString() + R"("}})");
    EXPECT_TRUE(LocalLogService::readLogs().contains(QStringLiteral("💬 [Chat soporte] Conversación iniciada (r-1)")));
}

// `reply` stays unset, so the server answers 200 with an empty result. The call itself succeeds
// and only the missing `requestId` makes start() fail.
TEST_F(SupportChatServiceTest, StartWithoutARequestIdFailsAndLogsNothing) {
    try {
        awaitReal(SupportChatService::start(QStringLiteral("Ana"), QStringLiteral("No imprime")));
        FAIL() << "started without an id";
    } catch (const SupportException& error) {
        EXPECT_EQ(error.message(), QStringLiteral("No se pudo iniciar la conversación."));
    }
    EXPECT_FALSE(LocalLogService::readLogs().contains(QStringLiteral("Chat soporte")));
}

// The calls run one after another, so their order here must match the order of `expected`.
TEST_F(SupportChatServiceTest, EachActionNamesTheRequestAndItsData) {
    // An empty client id has to go out as JSON null, neither as an empty string nor as a missing
    // key.
    RunClientId::set(QString());  // an installation without a client id
    const QString id = QStringLiteral("r-1");
    awaitReal(SupportChatService::send(id, QStringLiteral("Hola")));
    awaitReal(SupportChatService::typing(id));
    awaitReal(SupportChatService::markRead(id));
    awaitReal(SupportChatService::close(id));
    awaitReal(SupportChatService::expire(id));
    // No comment is passed, yet the payload still carries `comment` as an empty string.
    awaitReal(SupportChatService::rate(id, 4));
    awaitReal(SupportChatService::leaveContact(id, QStringLiteral("8888-0000")));
    awaitReal(SupportChatService::acceptRemote(id));
    awaitReal(SupportChatService::rejectRemote(id));
    const char* expected[] = {
        R"({"clientId":null,"requestId":"r-1","action":"send","text":"Hola"})",
        R"({"clientId":null,"requestId":"r-1","action":"typing"})",
        R"({"clientId":null,"requestId":"r-1","action":"read"})",
        R"({"clientId":null,"requestId":"r-1","action":"close"})",
        R"({"clientId":null,"requestId":"r-1","action":"expire"})",
        R"({"clientId":null,"requestId":"r-1","action":"rate","rating":4,"comment":""})",
        R"({"clientId":null,"requestId":"r-1","action":"contact","contact":"8888-0000"})",
        R"({"clientId":null,"requestId":"r-1","action":"remote_accept"})",
        R"({"clientId":null,"requestId":"r-1","action":"remote_reject"})",
    };
    // Stops the test on a mismatch, because the loop below uses the size of `calls` to index
    // `expected` and one call too many would read past its end.
    ASSERT_EQ(calls.size(), std::size(expected));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // These actions share one function and are told apart by `action`; starting a chat has a
        // function of its own.
        EXPECT_EQ(calls[i]["name"], "supportChatClient");
        EXPECT_EQ(calls[i]["data"].dump(), expected[i]);
    }
}

// A refusal keeps the server's own message, while a time-out and a lost connection each get a
// fixed text.
TEST_F(SupportChatServiceTest, CallFailuresReachTheUserAsThreeTexts) {
    // Only SupportException is turned into text, so an exception of another type escapes and fails
    // the test. The fallback text makes a call that did not throw show up as a failed comparison.
    auto failureOf = [&](std::function<void()> run) {
        try {
            run();
        } catch (const SupportException& error) {
            return error.message();
        }
        return QStringLiteral("(sin error)");
    };
    reply = [](const QString&, const Json&) { return refusal(QStringLiteral("La conversación ya terminó.")); };
    EXPECT_EQ(failureOf([] { awaitReal(SupportChatService::send(QStringLiteral("r-1"), QStringLiteral("Hola"))); }),
              QStringLiteral("La conversación ya terminó."));

    // The silent server never answers, so only a time-out can end the call, and that needs the
    // manual timers to be driven.
    cloud.server.setMode(FakeCloudServer::Mode::silent);
    // The 40 s given here leave room for the time-out, which the check below puts at 30 s or more.
    EXPECT_EQ(failureOf([&] { test_support::drive(SupportChatService::typing(QStringLiteral("r-1")), timers, 40s); }),
              QStringLiteral("El servidor no respondió. Por favor, revise su conexión a internet."));
    EXPECT_GE(timers.elapsed(), 30'000);

    // Kept for last, since the server is not started again within this test.
    cloud.server.shutDown();
    EXPECT_EQ(failureOf([] { awaitReal(SupportChatService::markRead(QStringLiteral("r-1"))); }),
              QStringLiteral("No se pudo completar. Por favor, revise su conexión a internet."));
}

// closeOrQueue does not throw when no answer comes: it stores the id and returns false, so a
// caller can leave the chat at once.
TEST_F(SupportChatServiceTest, ACloseUnansweredInTenSecondsIsQueuedOnce) {
    cloud.server.setMode(FakeCloudServer::Mode::silent);
    EXPECT_FALSE(test_support::drive(SupportChatService::closeOrQueue(QStringLiteral("r-1")), timers));
    // Both bounds are read before the second close, which would add its own wait. The upper one
    // shows that a close gives up well before the 30 s the typing call takes.
    EXPECT_GE(timers.elapsed(), 10'000);
    EXPECT_LT(timers.elapsed(), 11'000);
    // The same id fails a second time, yet the queue must still hold it once.
    EXPECT_FALSE(test_support::drive(SupportChatService::closeOrQueue(QStringLiteral("r-1")), timers));
    EXPECT_EQ(queue(), QStringList{QStringLiteral("r-1")});
    EXPECT_TRUE(LocalLogService::readLogs().contains(QStringLiteral("Cierre pendiente de enviar (r-1)")));

    cloud.server.setMode(FakeCloudServer::Mode::normal);
    // A close that gets through returns true and leaves other waiting ids alone; r-1 stays until a
    // retry deals with it.
    EXPECT_TRUE(awaitReal(SupportChatService::closeOrQueue(QStringLiteral("r-2"))));
    EXPECT_EQ(queue(), QStringList{QStringLiteral("r-1")});
}

// A refusal is final and drops the id, except when its message speaks of a missing connection;
// then the id stays for a later retry.
TEST_F(SupportChatServiceTest, ARetryKeepsNetworkFailuresAndDropsRefusalsInOrder) {
    setQueue({"a", "b", "c", "d"});
    reply = [](const QString&, const Json& data) {
        const std::string id = data["requestId"].get<std::string>();
        // The capital C is deliberate test data: the message must be recognised whatever its case.
        // Here `a` and `d` are kept, `b` is refused for good and `c` succeeds, which leaves a, d
        // in their old order.
        if (id == "a" || id == "d") return refusal(QStringLiteral("Sin Conexión con la base de datos."));
        if (id == "b") return refusal(QStringLiteral("La conversación no existe."));
        return FakeCloudServer::Reply{200, R"({"result":{}})"};
    };
    awaitReal(SupportChatService::retryPendingCloses());
    EXPECT_EQ(queue(), (QStringList{"a", "d"}));
    // Four calls for four ids: the failure of `a` did not stop the retry from reaching the rest.
    EXPECT_EQ(calls.size(), 4u);

    // With nobody listening the calls fail without any reply, and that too must leave the queue as
    // it was.
    cloud.server.shutDown();
    awaitReal(SupportChatService::retryPendingCloses());
    EXPECT_EQ(queue(), (QStringList{"a", "d"}));
}

TEST_F(SupportChatServiceTest, ARetryKeepsClosesSilentForTenSeconds) {
    setQueue({"a", "b"});
    cloud.server.setMode(FakeCloudServer::Mode::silent);
    test_support::drive(SupportChatService::retryPendingCloses(), timers);
    // Elapsed time is in milliseconds: two ids at ten seconds each, waited for in turn, give at
    // least 20'000.
    EXPECT_GE(timers.elapsed(), 20'000);  // one after the other
    EXPECT_EQ(queue(), (QStringList{"a", "b"}));
}

// A retry must not finish by writing back the list it read at the start, or an id added meanwhile
// would be lost. Eight ids keep it busy long enough for `b` to be queued.
TEST_F(SupportChatServiceTest, ACloseQueuedDuringASlowRetrySurvives) {
    setQueue({"a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8"});
    reply = [](const QString&, const Json& data) {
        // This refusal counts as a network failure, so closeOrQueue stores `b`, and a retry that
        // reached it would keep it as well.
        if (data["requestId"] == "b") return refusal(QStringLiteral("Sin conexión"));
        return FakeCloudServer::Reply{200, R"({"result":{}})"};
    };
    bool retried = false;
    // The coroutine reaches its captures through the lambda object, so the lambda needs a name and
    // must outlive the task.
    auto retry = [&]() -> QCoro::Task<void> {
        co_await SupportChatService::retryPendingCloses();
        retried = true;
    };
    // A QCoro task starts at once and runs to its first suspension, so the retry is already under
    // way when the next close begins.
    auto running = retry();
    // Queued while the retry sends its closes one after the other.
    EXPECT_FALSE(awaitReal(SupportChatService::closeOrQueue(QStringLiteral("b"))));
    // Proves the overlap: had the retry finished before `b` was queued, the final check would show
    // nothing.
    EXPECT_FALSE(retried);
    ASSERT_TRUE(test_support::processUntil([&] { return retried; }));
    EXPECT_EQ(queue(), QStringList{QStringLiteral("b")});
}

// The fixture removed the key, so finding it afterwards would mean that the retry had stored an
// empty list.
TEST_F(SupportChatServiceTest, AnEmptyQueueIsNotWritten) {
    awaitReal(SupportChatService::retryPendingCloses());
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(SafeSharedPreferences::getInstance().value()->containsKey(SupportChatService::kPendingCloseKey));
}

// Nobody signs in here, so there is no uid to filter by. Both lookups must come back empty without
// sending a query to the store.
TEST_F(SupportChatServiceTest, WithoutACloudUserNothingIsAsked) {
    EXPECT_FALSE(CloudIdentity::uid());
    EXPECT_FALSE(awaitReal(SupportChatService::findOpen()));
    EXPECT_TRUE(awaitReal(SupportChatService::myChats()).empty());
    EXPECT_TRUE(cloud.server.requestsTo(QStringLiteral(":runQuery")).empty());
}

// Each of the first two chats fails one condition only: one is ours but closed, the other is
// active but belongs to another device.
TEST_F(SupportChatServiceTest, FindOpenTakesOnlyThisInstallationsOpenChat) {
    const QString uid = awaitReal(CloudIdentity::signInAnonymously());
    auto put = [&](const QString& id, const QString& device, const char* status) {
        cloud.server.store().put(SupportChatService::kChats + QLatin1Char('/') + id,
                                 {{QStringLiteral("deviceUid"), device}, {QStringLiteral("status"), status}});
    };
    put(QStringLiteral("cerrada"), uid, "closed");
    put(QStringLiteral("ajena"), QStringLiteral("otro"), "active");
    EXPECT_FALSE(awaitReal(SupportChatService::findOpen()));
    put(QStringLiteral("abierta"), uid, "active");
    const auto found = awaitReal(SupportChatService::findOpen());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, QStringLiteral("abierta"));
    EXPECT_EQ(found->status, QStringLiteral("active"));
}

// 150 chats of this installation and a few of another: the newest 100, newest
// first, from either store.
class SupportChatHistoryTest : public testing::TestWithParam<StoreKind> {
protected:
    // Builds just one of the two clouds. The memory one gets its session by hand, valid for a year
    // on the manual clock, while the REST one signs in through its server.
    void SetUp() override {
        if (GetParam() == StoreKind::memory) {
            memory = std::make_unique<test_support::MemoryCloud>(clock, timers);
            CloudApp::current()->setSession(
                CloudSession{QStringLiteral("u-1"), QStringLiteral("r"), QStringLiteral("t"), clock.now().addYears(1)});
        } else {
            rest = std::make_unique<cloud_testing::RestCloud>(clock, timers);
            awaitReal(CloudIdentity::signInAnonymously());
        }
    }
    // Usable only after SetUp, which fills one of the two pointers. Both clouds expose the same
    // kind of store, so the test writes its chats the same way for either.
    test_support::MemoryCloudStore& backing() { return memory ? *memory->store : rest->server.store(); }

    ManualClock clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
    ManualTimers timers{&clock};
    std::unique_ptr<test_support::MemoryCloud> memory;
    std::unique_ptr<cloud_testing::RestCloud> rest;
};

TEST_P(SupportChatHistoryTest, MyChatsGivesTheNewestHundredSorted) {
    const QString uid = *CloudIdentity::uid();
    const QDateTime base(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);
    // Chats lie an hour apart and `number` repeats the index, so a chat's number tells its age: 0
    // is the oldest, 149 the newest.
    for (int i = 0; i < 150; ++i) {
        // Ids run against time, so that the store's own order is the oldest first.
        const QString id = QStringLiteral("c%1").arg(999 - i);
        backing().put(SupportChatService::kChats + QLatin1Char('/') + id,
                      {{QStringLiteral("deviceUid"), uid},
                       {QStringLiteral("status"), "closed"},
                       {QStringLiteral("number"), i},
                       {QStringLiteral("createdAt"), CloudTimestamp::fromDateTime(base.addSecs(3600 * i))}});
    }
    // Dated a year after the base and so newer than the rest: without the filter on the device it
    // would head the list.
    backing().put(SupportChatService::kChats + QStringLiteral("/ajena"),
                  {{QStringLiteral("deviceUid"), "otro"},
                   {QStringLiteral("createdAt"), CloudTimestamp::fromDateTime(base.addYears(1))}});
    const std::vector<SupportChat> chats = awaitReal(SupportChatService::myChats());
    ASSERT_EQ(chats.size(), 100u);
    // Positions 0 to 99 must hold numbers 149 down to 50. Taking just any hundred and sorting them
    // afterwards would not pass.
    for (std::size_t i = 0; i < chats.size(); ++i) EXPECT_EQ(chats[i].number, 149 - qint64(i));
    EXPECT_EQ(*chats.front().createdAt, base.addSecs(3600 * 149));
}

INSTANTIATE_TEST_SUITE_P(BothStores, SupportChatHistoryTest, testing::Values(StoreKind::memory, StoreKind::rest),
                         cloud_testing::storeName);

}  // namespace
