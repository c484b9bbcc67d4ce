/*
 * Sends report emails through a fake HTTP cloud and checks the JSON that reaches the callable
 * function, then the exceptions that come back. The fixture writes a small PDF, appends each
 * function call to `calls` and answers success; a test compares those records or swaps the handler
 * to provoke an error. The time-out test stands outside the fixture because it needs manual
 * timers, while the fixture runs on the system ones.
 */
#include "infrastructure/services/email/email_service.h"
#include "cloud_fixture.h"
#include "core/app_error.h"
#include "core/run_client_id.h"
#include "support/drive_task.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;
using test_support::awaitReal;
using test_support::FakeCloudServer;

namespace {

class EmailServiceTest : public testing::Test {
protected:
    void SetUp() override {
        // The id is static and outlives a test: one left set would appear as clientId in the first
        // call of TheRequestPerKind, which expects null.
        RunClientId::set(QString());
        pdf = folder.filePath(QStringLiteral("cierre_15.pdf"));
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The local QFile closes when SetUp returns, which flushes these bytes before a test body
        // sends the file.
        file.write("%PDF-1.4 prueba");
        cloud.server.setFunctionHandler([this](const QString& name, const Json& data) {
            calls.push_back(Json{{"name", name.toStdString()}, {"data", data}});
            return FakeCloudServer::Reply{200, R"({"result":{"ok":true}})"};
        });
    }
    void TearDown() override { RunClientId::set(QString()); }

    ManualClock clock;
    // Built from `clock`, so it must stay declared after it.
    cloud_testing::RestCloud cloud{clock, Timers::system()};
    QTemporaryDir folder;
    QString pdf;
    std::vector<Json> calls;
};

TEST_F(EmailServiceTest, TheRequestPerKind) {
    // Must match the bytes SetUp writes.
    const std::string base64 = QByteArray("%PDF-1.4 prueba").toBase64().toStdString();
    awaitReal(EmailService::sendEmailWithAttachment(pdf, 15, QStringLiteral("Panadería La Espiga"),
                                                    QStringLiteral("  duena@example.com \n"),
                                                    QStringLiteral("Cuadrado")));
    // Set only after the first send, so calls[0] covers the null clientId and calls[1] a real one.
    RunClientId::set(QStringLiteral("cliente-7"));
    awaitReal(EmailService::sendPayrollEmail(pdf, std::nullopt, 3, QStringLiteral("a@b.cr")));
    awaitReal(EmailService::sendCustomReportEmail(pdf, QStringLiteral("La Espiga"), QStringLiteral("Octubre 2026"),
                                                  QStringLiteral("a@b.cr")));
    ASSERT_EQ(calls.size(), 3u);
    for (const Json& call : calls) EXPECT_EQ(call["name"], "sendReportEmail");
    // ordered_json compares objects in key order, so this pins the order of the keys too. The
    // recipient went in with spaces and a newline around it and must arrive trimmed.
    EXPECT_EQ(calls[0]["data"],
              (Json{{"clientId", nullptr},
                    {"kind", "closure"},
                    {"recipient", "duena@example.com"},
                    {"fromName", "Panadería La Espiga"},
                    {"params", {{"closingNumber", 15}, {"status", "Cuadrado"}, {"fileName", "cierre_15.pdf"}}},
                    {"pdfBase64", base64}}));
    EXPECT_EQ(calls[1]["data"]["clientId"], "cliente-7");
    EXPECT_EQ(calls[1]["data"]["kind"], "payroll");
    EXPECT_EQ(calls[1]["data"]["fromName"], nullptr);
    // Comparing the whole object also proves that payroll sends no fileName, unlike the closure.
    EXPECT_EQ(calls[1]["data"]["params"], (Json{{"periodId", 3}}));
    EXPECT_EQ(calls[2]["data"]["kind"], "sales");
    EXPECT_EQ(calls[2]["data"]["params"], (Json{{"period", "Octubre 2026"}}));
}

TEST_F(EmailServiceTest, AMissingFileSendsNothing) {
    try {
        awaitReal(EmailService::sendPayrollEmail(folder.filePath(QStringLiteral("no.pdf")), std::nullopt, 1,
                                                 QStringLiteral("a@b.cr")));
        FAIL();
    } catch (const ReportFileMissingException& error) {
        EXPECT_TRUE(exceptionMessage(error).startsWith(QStringLiteral("No se encontró el PDF del reporte")));
    }
    // The missing file is noticed before anything goes out on the network.
    EXPECT_TRUE(cloud.server.requests().empty());
}

TEST_F(EmailServiceTest, TheFunctionsErrorReachesTheCaller) {
    // Replaces the recording handler. The status the caller sees comes from the error body, not
    // from the HTTP code 500.
    cloud.server.setFunctionHandler([](const QString&, const Json&) {
        return FakeCloudServer::Reply{500, R"({"error":{"status":"INVALID_ARGUMENT","message":"Correo no válido"}})"};
    });
    try {
        awaitReal(EmailService::sendPayrollEmail(pdf, std::nullopt, 1, QStringLiteral("x")));
        FAIL();
    } catch (const CallableFunctionException& error) {
        EXPECT_EQ(error.status(), QStringLiteral("INVALID_ARGUMENT"));
        EXPECT_EQ(error.message(), QStringLiteral("Correo no válido"));
    }
}

}  // namespace

namespace {

TEST(EmailServiceTimeOut, AFunctionThatNeverAnswersFailsAfterSixtySeconds) {
    ManualClock clock;
    ManualTimers timers(&clock);
    cloud_testing::RestCloud cloud{clock, timers};
    cloud.server.setMode(FakeCloudServer::Mode::silent);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("ventas.pdf"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF");
    // Closed by hand because `file` lives until the test ends, and the text could still sit in its
    // buffer during the send.
    file.close();
    EXPECT_THROW(test_support::drive(EmailService::sendCustomReportEmail(pdf, std::nullopt, QStringLiteral("Hoy"),
                                                                         QStringLiteral("a@b.cr")),
                                     timers, std::chrono::seconds(70)),
                 CloudTimeoutException);
    // In milliseconds of manual time: the failure must come at about 60 s, well before the 70 s
    // given to drive.
    EXPECT_GE(timers.elapsed(), 60'000);
    EXPECT_LT(timers.elapsed(), 61'000);
}

}  // namespace
