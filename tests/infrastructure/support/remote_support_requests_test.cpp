/*
 * Checks the four support calls that go to the cloud: sending a request, reading its status,
 * updating the contact and redeeming an access code. The fixture's answer() sets what the server
 * replies to the next calls and records each call it receives, so a test can compare both what was
 * sent and what was made of the reply. The tests cover the exact data sent, the decoding rules on
 * their own, and the text that reaches the user when a call fails.
 */
#include "core/run_client_id.h"
#include "infrastructure/cloud/cloud_fixture.h"
#include "infrastructure/services/local_log_service.h"
#include "infrastructure/services/support/app_version_service.h"
#include "infrastructure/services/support/remote_support_service.h"
#include "infrastructure/services/support/support_exception.h"
#include "support/drive_task.h"

#include <gtest/gtest.h>
#include <functional>
#include <nlohmann/json.hpp>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using test_support::awaitReal;
using test_support::FakeCloudServer;

namespace {

class RemoteSupportRequestsTest : public testing::Test {
protected:
    RemoteSupportRequestsTest() {
        LocalLogService::init();
        LocalLogService::clearLogs();
        // The client id is global to the process and goes into each call. The destructor sets it
        // back to empty so that later tests do not inherit it.
        RunClientId::set(QStringLiteral("cliente-7"));
        AppVersionService::Setup setup;
        setup.version = QStringLiteral("1.5.1");
        setup.executablePath = [] { return QStringLiteral("/opt/tolvano/pelmaro"); };
        versions = std::make_unique<AppVersionService>(std::move(setup));
        // Only `versions` is set: these calls need no processes, platform or folder.
        RemoteSupportService::Setup remote;
        remote.versions = versions.get();
        service = std::make_unique<RemoteSupportService>(std::move(remote));
        answer(R"({"result":{}})");
    }
    ~RemoteSupportRequestsTest() override { RunClientId::set(QString()); }

    void answer(QByteArray body, int status = 200) {
        // Body and status are captured by value because the handler runs after answer() has
        // returned. A new answer() replaces the handler, but `calls` goes on growing.
        cloud.server.setFunctionHandler([this, body, status](const QString& name, const Json& data) {
            calls.push_back(Json{{"name", name.toStdString()}, {"data", data}});
            return FakeCloudServer::Reply{status, body};
        });
    }

    ManualClock clock;
    ManualTimers timers{&clock};  // the silent server's time-outs pass on manual time
    // Must come after the clock and the timers, which its initialiser uses.
    cloud_testing::RestCloud cloud{clock, timers};
    std::unique_ptr<AppVersionService> versions;
    std::unique_ptr<RemoteSupportService> service;
    std::vector<Json> calls;
};

TEST_F(RemoteSupportRequestsTest, TheFourCallsSendTheirDataInOrder) {
    answer(R"({"result":{"requestId":"srv-1","number":42.0}})");
    // "chat-9" is the id sent by the client; the server answers with its own, and the later calls
    // use that one. The blanks in the tool's ID are removed for sending but kept in the log line.
    const auto receipt = awaitReal(service->sendRequest(QStringLiteral("chat-9"), QStringLiteral("8888-0000"),
                                                        QStringLiteral("No imprime"), QStringLiteral("1 234 567 890")));
    EXPECT_EQ(receipt.id, QStringLiteral("srv-1"));
    EXPECT_EQ(receipt.number, 42);
    // The status is missing and falls back to "pending". The text "true" is not a boolean, so
    // hasContact stays false and no error is raised.
    answer(R"({"result":{"hasContact":"true"}})");
    const auto status = awaitReal(service->getStatus(QStringLiteral("srv-1")));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status, QStringLiteral("pending"));
    EXPECT_FALSE(status->hasContact);
    answer(R"({"result":{}})");
    awaitReal(service->updateContact(QStringLiteral("srv-1"), QStringLiteral("ana@correo.cr")));
    // Blanks and the line break around the code are removed before it is sent.
    const auto minutes = awaitReal(service->redeemAccessCode(QStringLiteral("  K7-PQ2 \n")));
    // An answer without minutes grants 60.
    EXPECT_EQ(minutes, 60min);

    // Must be an ASSERT: the loop below uses the number of calls to index the four expected texts.
    ASSERT_EQ(calls.size(), 4u);
    const char* expected[] = {
        R"({"name":"requestSupport","data":{"clientId":"cliente-7","rustdeskId":"1234567890","message":"No imprime",)"
        R"("contact":"8888-0000","platform":"linux","appVersion":"1.5.1","requestId":"chat-9"}})",
        R"({"name":"getSupportRequestStatus","data":{"clientId":"cliente-7","requestId":"srv-1"}})",
        R"({"name":"updateSupportContact","data":{"clientId":"cliente-7","requestId":"srv-1",)"
        R"("contact":"ana@correo.cr"}})",
        R"({"name":"redeemSupportAccessCode","data":{"clientId":"cliente-7","code":"K7-PQ2"}})",
    };
    // Whole texts are compared, and ordered_json keeps members in the order of insertion, so the
    // order of the data is checked as well.
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].dump(), expected[i]);
    EXPECT_TRUE(LocalLogService::readLogs().contains(QStringLiteral("Solicitud enviada (ID 1 234 567 890)")));
}

TEST_F(RemoteSupportRequestsTest, AnswersAreReadAsTheClientTreatsThem) {
    using Service = RemoteSupportService;
    // The number may be absent, but the next lines show that a wrong type is an error and a
    // fraction is cut off: 7.9 gives 7.
    EXPECT_EQ(Service::decodeReceipt(Json{{"requestId", "a"}}).number, std::nullopt);
    EXPECT_EQ(Service::decodeReceipt(Json{{"requestId", "a"}, {"number", 7.9}}).number, 7);
    EXPECT_THROW(Service::decodeReceipt(Json{{"requestId", 5}}), std::invalid_argument);
    EXPECT_THROW(Service::decodeReceipt(Json{{"requestId", "a"}, {"number", "7"}}), std::invalid_argument);
    EXPECT_EQ(Service::decodeStatus(Json{{"status", "accepted"}, {"hasContact", true}}).status, "accepted");
    EXPECT_TRUE(Service::decodeStatus(Json{{"hasContact", true}}).hasContact);
    EXPECT_THROW(Service::decodeStatus(Json{{"status", 3}}), std::invalid_argument);
    EXPECT_EQ(Service::decodeMinutes(Json{{"minutes", 15}}), 15min);
    EXPECT_EQ(Service::decodeMinutes(Json{{"minutes", 15.8}}), 15min);
    EXPECT_THROW(Service::decodeMinutes(Json{{"minutes", "15"}}), std::invalid_argument);
    // No session of no time, and none long enough to overflow the timers.
    for (const Json& none : {Json(0), Json(-5), Json(0.9)})
        EXPECT_THROW(Service::decodeMinutes(Json{{"minutes", none}}), std::invalid_argument) << none.dump();
    // Too long a session is cut to the limit, not refused.
    EXPECT_EQ(Service::decodeMinutes(Json{{"minutes", 1'000'000'000'000LL}}), Service::kLongestSession);
    // The largest unsigned 64-bit value would turn into -1 if read as signed and be refused as
    // negative; it must give the limit like other large values.
    EXPECT_EQ(Service::decodeMinutes(Json{{"minutes", 18446744073709551615ULL}}), Service::kLongestSession);
    const auto longest = std::chrono::duration_cast<std::chrono::milliseconds>(Service::kLongestSession);
    // Proves that the limit, turned into milliseconds, can still be added to a date.
    EXPECT_TRUE(QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addMSecs(longest.count()).isValid());
}

TEST_F(RemoteSupportRequestsTest, EveryFailureReachesTheUserAsItsText) {
    enum class Server { functionError, silent, wrongType, noRequestId };
    struct Case {
        const char* name;
        Server server;
        // The expected text of each call. An empty `update` or `redeem` means that the call is
        // left out for that case.
        QString send, update, redeem;
    };
    const QString noAnswer = QStringLiteral("El servidor no respondió. Por favor, revise su conexión a internet.");
    const QString dataFailed = QStringLiteral("No se pudieron enviar sus datos. Por favor, intente nuevamente.");
    // Text from the server is passed on unchanged. Without an answer, updating the contact has its
    // own text, while the other two share one.
    const Case cases[] = {
        {"function error", Server::functionError, "Solicitud duplicada", "Solicitud duplicada", "Solicitud duplicada"},
        {"no answer", Server::silent, noAnswer, dataFailed, noAnswer},
        {"member of the wrong type", Server::wrongType,
         "No se pudo enviar la solicitud. Por favor, revise su conexión a internet.", "",
         "No se pudo verificar el código. Por favor, revise su conexión a internet."},
        {"no request id", Server::noRequestId, "No se pudo registrar la solicitud.", "", ""},
    };
    // Takes a function that creates the task, runs it on the manual timers and returns the text of
    // the SupportException. The closing text matches no expected one, so a call that wrongly
    // succeeds fails the comparison. `call` lives until the task has ended, which the coroutine
    // lambdas need because they reach their captures through it.
    auto failure = [this](std::function<QCoro::Task<bool>()> call) {
        try {
            (void)test_support::drive(call(), timers, 40s);
        } catch (const SupportException& error) {
            return error.message();
        }
        return QStringLiteral("(sin error)");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set on each round, or the silence of the second case would carry over to the third.
        cloud.server.setMode(c.server == Server::silent ? FakeCloudServer::Mode::silent
                                                        : FakeCloudServer::Mode::normal);
        if (c.server == Server::functionError)
            answer(R"({"error":{"status":"ALREADY_EXISTS","message":"Solicitud duplicada"}})", 409);
        else if (c.server == Server::wrongType)
            answer(R"({"result":{"requestId":17,"minutes":"mucho","status":false}})");
        else
            answer(R"({"result":{}})");
        // The tasks return a bool only so that calls with different results fit one function type.
        EXPECT_EQ(failure([this]() -> QCoro::Task<bool> {
                      (void)co_await service->sendRequest("c", "", "", "123456");
                      co_return true;
                  }),
                  c.send);
        if (!c.update.isEmpty()) {
            EXPECT_EQ(failure([this]() -> QCoro::Task<bool> {
                          co_await service->updateContact("s", "x");
                          co_return true;
                      }),
                      c.update);
        }
        if (!c.redeem.isEmpty()) {
            EXPECT_EQ(failure([this]() -> QCoro::Task<bool> {
                          (void)co_await service->redeemAccessCode("1");
                          co_return true;
                      }),
                      c.redeem);
        }
        // A failed status query gives no value instead of an exception. The case without a request
        // id is left out because an empty result is a valid status there: it reads as "pending".
        if (c.server != Server::noRequestId) {
            EXPECT_FALSE(test_support::drive(service->getStatus(QStringLiteral("s")), timers, 40s));
        }
    }
}

}  // namespace
