/*
 * Sets up a running shell for support session tests, with the cloud replaced by memory stores and
 * a local server. The constructor installs a cloud app with a signed-in session on the shell's
 * clock and timers, then points the support and start-up providers at members of the fixture.
 * Function calls reach the server, which records each one in calls and sends the reply last set
 * with answer(). The client id and the installed cloud app are process-wide, so the destructor
 * takes both back.
 */
#pragma once
// The shell over in-memory accounts with the real remote support service
// answering through the loopback cloud server, and the start-up services
// recorded (the support button opens the chat through them).

#include "core/run_client_id.h"
#include "infrastructure/services/cloud/cloud_app.h"
#include "infrastructure/services/support/remote_support_service.h"
#include "presentation/providers/startup/startup_providers.h"
#include "presentation/providers/support/remote_support_providers.h"
#include "presentation/shell_fixture.h"
#include "support/cloud/cloud_test_support.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <nlohmann/json.hpp>

// Each start-up step completes at once with a neutral answer: a default version, a report that
// does nothing, and no update found.
struct RecordingStartupSupport final : StartupSupportServices {
    QCoro::Task<AppVersionInfo> currentVersion() override { co_return AppVersionInfo{}; }
    QCoro::Task<void> reportVersion(QString) override { co_return; }
    QCoro::Task<std::optional<AvailableUpdate>> findUpdate() override { co_return std::nullopt; }
};

class SupportSessionFixture : public testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    SupportSessionFixture() {
        RunClientId::set(QStringLiteral("cliente-7"));
        CloudApp::Parts parts;
        parts.options.projectId = QStringLiteral("memoria");
        parts.options.functionsBaseUrl = server.baseUrl() + QStringLiteral("/functions");
        parts.store = std::make_shared<test_support::MemoryCloudStore>(shell.clock);
        parts.auth = std::make_shared<test_support::MemoryCloudAuth>();
        parts.timers = &shell.timers;
        parts.clock = &shell.clock;
        auto app = std::make_shared<CloudApp>(std::move(parts));
        app->setSession(CloudSession{QStringLiteral("dispositivo-1"), QStringLiteral("renovar"),
                                     QStringLiteral("token"), shell.clock.now().addYears(1)});
        CloudApp::install(app);
        // The default reply grants 15 minutes. A test that needs another one calls answer() again
        // before the request is made.
        answer(R"({"result":{"minutes":15}})");
        shell.context.override(remoteSupportStepsProvider,
                               [this](AppContext&) { return AppContext::borrowed<RemoteSupportSteps>(service); });
        shell.context.override(startupSupportServicesProvider,
                               [this](AppContext&) { return AppContext::borrowed<StartupSupportServices>(startup); });
    }
    ~SupportSessionFixture() override {
        // The widgets go first, while the cloud app and the services they were given still exist.
        shell.root.reset();
        CloudApp::uninstall();
        RunClientId::set(QString());
    }

    void answer(QByteArray body, int status = 200) {
        // Replaces the previous handler but keeps the calls already recorded. Body and status are
        // captured by value, so the reply stays valid after answer() returns and serves any number
        // of calls.
        server.setFunctionHandler([this, body, status](const QString& name, const Json& data) {
            calls.push_back(Json{{"name", name.toStdString()}, {"data", data}});
            return test_support::FakeCloudServer::Reply{status, body};
        });
    }

    ShellFixture shell;
    // Takes the shell's clock, so it must be declared after the shell.
    test_support::FakeCloudServer server{shell.clock};
    RemoteSupportService service{RemoteSupportService::Setup{}};
    RecordingStartupSupport startup;
    std::vector<Json> calls;
};
