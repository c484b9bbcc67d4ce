/*
 * Runs CallableFunctionClient against a fake cloud server and checks how an HTTP answer turns into
 * a Json result or an exception. The calls take no server argument, so a RestCloud is built before
 * the first one in each test. The handler set on the server decides the answer, awaitReal waits
 * for the call to end, and the server's request log shows what was sent. The remaining cases cover
 * the token header, a silent server and a cloud without functions.
 */
#include "infrastructure/services/cloud/callable_function_client.h"
#include "cloud_fixture.h"
#include "core/app_error.h"
#include "infrastructure/services/cloud/cloud_identity.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using test_support::awaitReal;
using test_support::FakeCloudServer;

namespace {

class CallableFunctionClientTest : public testing::Test {
protected:
    // Declared before cloud, which is built from the clock and the timers, so that both outlive
    // it.
    ManualClock clock;
    Timers& timers = Timers::system();  // the silent server is waited for in real time
    cloud_testing::RestCloud cloud{clock, timers};
};

TEST_F(CallableFunctionClientTest, AnswersAsATable) {
    struct Case {
        const char* name;
        FakeCloudServer::Reply reply;
        std::optional<Json> result;  // none: fails
        QString status;
        QString message;
    };
    // A null or missing result counts as success and reads as an empty object. On failure, JSON
    // without error details gives the status "unknown" and a text built from the HTTP code, as {}
    // with 500 does. A body that is not a JSON object is an invalid answer whatever the code, so
    // the HTML page and the list fail even with 200.
    const Case cases[] = {
        {"null result", {200, R"({"result":null})"}, Json::object(), {}, {}},
        {"empty body", {200, "{}"}, Json::object(), {}, {}},
        {"object", {200, R"({"result":{"ok":true}})"}, Json{{"ok", true}}, {}, {}},
        {"error object",
         {500, R"({"error":{"status":"INTERNAL","message":"Falló el envío"}})"},
         std::nullopt,
         QStringLiteral("INTERNAL"),
         QStringLiteral("Falló el envío")},
        {"empty error",
         {500, "{}"},
         std::nullopt,
         QStringLiteral("unknown"),
         QStringLiteral("Error del servidor (500).")},
        {"html 200",
         {200, "<html>hola</html>", "text/html"},
         std::nullopt,
         QStringLiteral("unknown"),
         QStringLiteral("Respuesta inválida del servidor (200).")},
        {"html 500",
         {500, "<html>caído</html>", "text/html"},
         std::nullopt,
         QStringLiteral("unknown"),
         QStringLiteral("Respuesta inválida del servidor (500).")},
        {"a list",
         {200, "[1,2]"},
         std::nullopt,
         QStringLiteral("unknown"),
         QStringLiteral("Respuesta inválida del servidor (200).")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each turn replaces the handler of the turn before. Capturing c by reference is enough
        // because cases outlives the loop.
        cloud.server.setFunctionHandler([&c](const QString&, const Json&) { return c.reply; });
        try {
            const Json result = awaitReal(CallableFunctionClient::call(QStringLiteral("f"), Json{{"a", 1}}));
            // Stops the test before *c.result is read from a row that should have failed.
            ASSERT_TRUE(c.result.has_value()) << "succeeded";
            EXPECT_EQ(result, *c.result);
        } catch (const CallableFunctionException& error) {
            ASSERT_FALSE(c.result.has_value()) << error.what();
            EXPECT_EQ(error.status(), c.status);
            EXPECT_EQ(error.message(), c.message);
            // The text for display joins both parts, for example "INTERNAL - Falló el envío".
            EXPECT_EQ(exceptionMessage(error), c.status + QStringLiteral(" - ") + c.message);
        }
    }
}

// The server answered well here, but with 5 where an object is expected, so the error is
// std::invalid_argument and not a CallableFunctionException.
TEST_F(CallableFunctionClientTest, ANonObjectResultIsATypeError) {
    cloud.server.setFunctionHandler([](const QString&, const Json&) {
        return FakeCloudServer::Reply{200, R"({"result":5})"};
    });
    EXPECT_THROW(awaitReal(CallableFunctionClient::call(QStringLiteral("f"), Json::object())), std::invalid_argument);
}

TEST_F(CallableFunctionClientTest, PostsTheDataWithTheTokenOnlyWhenSignedIn) {
    Json seen;
    cloud.server.setFunctionHandler([&seen](const QString& name, const Json& data) {
        seen = Json{{"name", name.toStdString()}, {"data", data}};
        return FakeCloudServer::Reply{200, "{}"};
    });
    awaitReal(CallableFunctionClient::call(QStringLiteral("sendReportEmail"), Json{{"x", "y"}}));
    EXPECT_EQ(seen, (Json{{"name", "sendReportEmail"}, {"data", {{"x", "y"}}}}));
    auto calls = cloud.server.requestsTo(QStringLiteral("/functions/sendReportEmail"));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "POST");
    EXPECT_EQ(calls[0].headers.value("content-type"), "application/json");
    EXPECT_FALSE(calls[0].headers.contains("authorization"));

    awaitReal(CloudIdentity::signInAnonymously());
    const QString token = *awaitReal(CloudIdentity::idToken());
    awaitReal(CallableFunctionClient::call(QStringLiteral("sendReportEmail"), Json::object()));
    // Asked for again because calls was filled before the second request; index 1 is the signed-in
    // one.
    calls = cloud.server.requestsTo(QStringLiteral("/functions/sendReportEmail"));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].headers.value("authorization"), "Bearer " + token.toUtf8());
}

TEST_F(CallableFunctionClientTest, NoAnswerEndsInTheTimeOut) {
    cloud.server.setMode(FakeCloudServer::Mode::silent);
    // The 300ms limit is passed to the call itself and runs in real time, which keeps the test
    // short.
    EXPECT_THROW(awaitReal(CallableFunctionClient::call(QStringLiteral("f"), Json::object(), 300ms)),
                 CloudTimeoutException);
}

TEST(CallableFunctionClientOff, WithoutFunctionsOnlyTheFunctionsFail) {
    ManualClock clock;
    cloud_testing::RestCloud cloud{clock, Timers::system(), false};
    try {
        awaitReal(CallableFunctionClient::call(QStringLiteral("f"), Json::object()));
        FAIL();
    } catch (const CloudNotConfiguredException& error) {
        EXPECT_NE(exceptionMessage(error).indexOf(QStringLiteral("functionsBaseUrl")), -1);
    }
    // The missing address is noticed before anything goes out, so the server's log stays empty.
    EXPECT_TRUE(cloud.server.requests().empty());
}

}  // namespace
