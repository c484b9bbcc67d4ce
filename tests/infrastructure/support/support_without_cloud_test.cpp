// An installation without a cloud: the support steps say the cloud is not
// configured, as the report e-mail does, not that the connection failed.

#include "core/run_client_id.h"
#include "infrastructure/cloud/cloud_fixture.h"
#include "infrastructure/services/local_log_service.h"
#include "infrastructure/services/support/app_version_service.h"
#include "infrastructure/services/support/remote_support_service.h"
#include "infrastructure/services/support/support_chat_service.h"
#include "infrastructure/services/support/support_exception.h"
#include "infrastructure/services/support/support_failure.h"
#include "support/drive_task.h"

#include <gtest/gtest.h>
#include <functional>

using test_support::awaitReal;

namespace {

// Takes the step as a function so that the exception is thrown inside the try. A step that does
// not fail yields the fallback text, which matches no expected message.
QString failureOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const SupportException& error) {
        return error.message();
    }
    return QStringLiteral("(sin error)");
}

TEST(SupportWithoutCloud, TheChatAndTheAccessCodeSayTheCloudIsNotConfigured) {
    LocalLogService::init();
    RunClientId::set(QStringLiteral("cliente-7"));
    ManualClock clock;
    // The last argument leaves the cloud unconfigured, while the loopback server still exists to
    // show whether anything was sent.
    cloud_testing::RestCloud cloud{clock, Timers::system(), false};
    AppVersionService::Setup setup;
    setup.version = QStringLiteral("1.5.1");
    setup.executablePath = [] { return QStringLiteral("/opt/tolvano/pelmaro"); };
    AppVersionService versions(std::move(setup));
    RemoteSupportService::Setup remote;
    // Only a pointer is handed over, so `versions` is declared before the service and outlives it.
    remote.versions = &versions;
    RemoteSupportService service(std::move(remote));

    EXPECT_EQ(failureOf([] { awaitReal(SupportChatService::start(QStringLiteral("Ana"), QStringLiteral("Caja"))); }),
              kSupportNoCloudText);
    // Both steps of the remote service must give the same text as the chat.
    EXPECT_EQ(failureOf([&] { awaitReal(service.redeemAccessCode(QStringLiteral("123456"))); }), kSupportNoCloudText);
    EXPECT_EQ(failureOf([&] { awaitReal(service.sendRequest("c", "", "", "123456")); }), kSupportNoCloudText);
    // Guards the wording itself: blaming the connection would send the user looking in the wrong
    // place.
    EXPECT_FALSE(kSupportNoCloudText.contains(QStringLiteral("conexión")));
    // The steps must stop before any request leaves.
    EXPECT_TRUE(cloud.server.requests().empty());
    // The id is global and would otherwise reach later tests.
    RunClientId::set(QString());
}

}  // namespace
