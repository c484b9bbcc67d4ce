// The 300 s tick of the start-up sends the queued closes of the support chat
// again.

#include "infrastructure/services/cloud/cloud_identity.h"
#include "infrastructure/services/cloud/startup_cloud_services.h"
#include "presentation/app_scope.h"
#include "presentation/providers/startup/startup_providers.h"
#include "presentation/startup/app_startup.h"
#include "support_chat_fixture.h"

#include <gtest/gtest.h>
#include <QWidget>

using namespace std::chrono_literals;

namespace {

// Leaves the fixture's cloud as it is.
class InstalledCloud final : public StartupCloudServices {
public:
    // Does nothing, since the fixture's constructor has already installed the cloud and its
    // session; currentUserId then finds that session's user.
    QCoro::Task<void> initialize() override { co_return; }
    std::optional<QString> currentUserId() override { return CloudIdentity::uid(); }
    QCoro::Task<QString> signInAnonymously() override { co_return QString(); }
    void disableLocalPersistence() override {}
};

using SupportChatTickTest = SupportChatFixture;

// The queue is filled before the start, and the tick is bracketed: no close at 299 s, exactly one
// at 300 s, and an empty queue once the server has accepted it.
TEST_F(SupportChatTickTest, TheTickRetriesTheQueuedCloses) {
    AppStartup::resetForTests();
    setQueue({QStringLiteral("q1")});
    context.override(startupCloudServicesProvider, [](AppContext&) { return std::make_shared<InstalledCloud>(); });
    std::unique_ptr<QWidget> shown(AppStartup::start(AppLaunch{{}, nullptr, nullptr}, &context));
    ASSERT_TRUE(shown);
    timers.advance(299s);
    // Gives a request sent too early the time to arrive, without which the check below would prove
    // nothing.
    settle();
    EXPECT_TRUE(actions(QStringLiteral("q1")).isEmpty());
    timers.advance(1s);
    EXPECT_TRUE(waitFor([&] { return actions(QStringLiteral("q1")) == QStringList{QStringLiteral("close")}; }));
    EXPECT_TRUE(waitFor([&] { return queue().isEmpty(); }));
    // The widget goes first, while the scope and context it was started with are still there.
    shown.reset();
    AppScope::set(nullptr);
    AppStartup::resetForTests();
}

}  // namespace
