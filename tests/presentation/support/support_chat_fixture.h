/*
 * Gives each support chat test a complete cloud of its own, with manual time and recorded
 * requests. The constructor installs a CloudApp built from the in-memory parts, empties the stored
 * queue of pending closes and makes the context hand out the fixture's clock, timers and alert.
 * Tests write documents to the store and read the controller's state, while function calls go
 * through the loopback server into `calls` and are answered by `reply`. CloudApp is installed
 * globally, so the destructor takes it out again.
 */
#pragma once
// The support chat over the in-memory document store, which pushes every
// change to its watches at once, and the loopback server answering the
// support functions. Time is manual; the cloud user is "dispositivo-1".

#include "core/manual_timers.h"
#include "core/providers/app_context.h"
#include "core/providers/time_providers.h"
#include "infrastructure/services/cloud/cloud_app.h"
#include "infrastructure/services/safe_shared_preferences.h"
#include "infrastructure/services/support/support_chat_service.h"
#include "presentation/providers/support/support_chat_providers.h"
#include "support/cloud/cloud_test_support.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

// Counts the alerts instead of sounding them, so a test can check how often one was due.
class CountingAlert final : public AlertSound {
public:
    void play() override { ++plays; }
    int plays = 0;
};

class SupportChatFixture : public testing::Test {
protected:
    using Json = nlohmann::ordered_json;
    using Reply = test_support::FakeCloudServer::Reply;
    using CloudMap = platform::CloudMap;

    SupportChatFixture() {
        CloudApp::Parts parts;
        parts.options.projectId = QStringLiteral("memoria");
        parts.options.functionsBaseUrl = server.baseUrl() + QStringLiteral("/functions");
        parts.store = store;
        parts.auth = std::make_shared<test_support::MemoryCloudAuth>();
        parts.timers = &timers;
        parts.clock = &clock;
        auto app = std::make_shared<CloudApp>(std::move(parts));
        // The session ends a year after the manual clock's start, so tests that move time by
        // seconds or days do not run into its expiry.
        app->setSession(
            CloudSession{kDevice, QStringLiteral("renovar"), QStringLiteral("token"), clock.now().addYears(1)});
        CloudApp::install(app);
        (void)SafeSharedPreferences::getInstance().value()->remove(SupportChatService::kPendingCloseKey);
        // Records a call before answering it, so refused calls are listed too. `reply` is read at
        // each call and can be changed in the middle of a test; while it is empty, the answer is a
        // success with an empty result.
        server.setFunctionHandler([this](const QString& name, const Json& data) {
            calls.push_back(Json{{"name", name.toStdString()}, {"data", data}});
            return reply ? reply(name, data) : Reply{200, R"({"result":{}})"};
        });
        // The context only borrows these objects, which stay members of the fixture.
        context.override(clockProvider, [this](AppContext&) { return AppContext::borrowed<Clock>(clock); });
        context.override(timersProvider, [this](AppContext&) { return AppContext::borrowed<Timers>(timers); });
        context.override(alertSoundProvider, [this](AppContext&) { return AppContext::borrowed<AlertSound>(alert); });
    }
    ~SupportChatFixture() override { CloudApp::uninstall(); }

    SupportChatController& controller() { return context.read(supportChatProvider); }
    const SupportChatUiState& state() { return controller().state(); }

    // Puts the chat document; the watch hears of it at once.
    void putChat(const QString& id, CloudMap data) {
        // Ties the chat to the signed-in device, so tests need not name the user in their data.
        data.emplace(QStringLiteral("deviceUid"), kDevice);
        store->put(SupportChatService::kChats + QLatin1Char('/') + id, std::move(data));
    }
    static platform::CloudValue stamp(const QDateTime& moment) {
        return platform::CloudTimestamp::fromDateTime(moment);
    }
    // Writes the queue straight into the preferences, as if closes had been left over from before;
    // queue() reads it back through the service.
    void setQueue(const QStringList& ids) {
        (void)SafeSharedPreferences::getInstance().value()->setStringList(SupportChatService::kPendingCloseKey, ids);
    }
    QStringList queue() { return test_support::awaitReal(SupportChatService::pendingCloses()); }

    // The actions sent for `id`, in order.
    QStringList actions(const QString& id = QStringLiteral("c1")) const {
        QStringList found;
        // Calls to other functions are dropped by name before their data is looked at.
        for (const Json& call : calls)
            if (call["name"] == "supportChatClient" && call["data"]["requestId"] == id.toStdString())
                found << QString::fromStdString(call["data"]["action"].get<std::string>());
        return found;
    }
    // Lets the event loop deliver answers and first snapshots.
    static void settle(std::chrono::milliseconds span = std::chrono::milliseconds(150)) {
        // The condition is never met, so the full span is spent. Use it to show that something
        // does not happen, and waitFor for something that should.
        test_support::processUntil([] { return false; }, span);
    }
    template <class Done>
    static bool waitFor(Done done) {
        return test_support::processUntil(done);
    }
    void run(QCoro::Task<void> task) { test_support::awaitReal(std::move(task)); }

    inline static const QString kDevice = QStringLiteral("dispositivo-1");

    // Members are built in this order, and the timers, server and store take the clock, so it has
    // to come first.
    ManualClock clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
    ManualTimers timers{&clock};
    test_support::FakeCloudServer server{clock};
    std::shared_ptr<test_support::MemoryCloudStore> store = std::make_shared<test_support::MemoryCloudStore>(clock);
    CountingAlert alert;
    std::function<Reply(const QString&, const Json&)> reply;
    std::vector<Json> calls;
    // Declared last and so destroyed first, while the clock, timers and alert it borrows still
    // exist.
    AppContext context;
};
