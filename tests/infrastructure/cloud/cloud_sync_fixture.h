/*
 * Gives each test a ready sync service and the means to run its coroutines and look at what they
 * left behind. A call goes through run(), which moves manual time until the task ends; the outcome
 * then shows in the stored documents, in the queues of the preference file, and in the recorded
 * messages and function calls. The service, the cloud and the timers share one clock. A restart is
 * acted out by reopenPreferences() followed by a new makeService().
 */
#pragma once
// The cloud sync service on the in-memory store, a temporary preference
// file and manual time; the cloud function and the log are recorded.

#include "core/manual_timers.h"
#include "infrastructure/services/cloud/cloud_docs_sync_service.h"
#include "infrastructure/services/cloud/cloud_identity.h"
#include "infrastructure/services/preferences/preference_files.h"
#include "support/cloud/cloud_test_support.h"
#include "support/drive_task.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

struct FunctionLog {
    std::vector<nlohmann::ordered_json> calls;
    bool fail = false;
};

// Takes its arguments by value, so the coroutine owns them for as long as it runs. The call is
// recorded before the failure is thrown, so failed attempts count in calls too.
inline QCoro::Task<nlohmann::ordered_json> answerFunction(FunctionLog* log, QString name, nlohmann::ordered_json data) {
    log->calls.push_back(nlohmann::ordered_json{{"name", name.toStdString()}, {"data", data}});
    if (log->fail) throw std::runtime_error("función caída");
    co_return nlohmann::ordered_json::object();
}

class CloudSyncFixture : public testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    CloudSyncFixture() { service = makeService(); }
    ~CloudSyncFixture() override {
        cloud.store->speak();
        // Lets closure notices and their retries end before the service goes:
        // their wakes are posted events, so each round needs the event loop.
        for (int round = 0; round < 3; ++round) tick(std::chrono::seconds(30));
    }

    std::unique_ptr<CloudDocsSyncService> makeService() {
        CloudDocsSyncService::Setup setup;
        setup.timers = &timers;
        setup.clock = &clock;
        // Looked up on every call, not captured as a pointer: a test may replace the store, and
        // the service then works with the new one.
        setup.preferences = [this] { return Result<PreferenceStore*>::success(preferences.get()); };
        setup.callFunction = [this](QString name, Json data, std::chrono::milliseconds) {
            return answerFunction(&functions, std::move(name), std::move(data));
        };
        setup.log = [this](const QString& message, const std::optional<QString>& error) {
            logged << (error ? message + QStringLiteral(" | ") + *error : message);
        };
        return std::make_unique<CloudDocsSyncService>(std::move(setup));
    }
    void reopenPreferences() {
        // The old store is dropped before the same file is opened again, so the new one knows only
        // what had reached the disk.
        preferences.reset();
        preferences = PreferenceStore::open(prefsPath(), PreferenceFiles::system());
    }
    QString prefsPath() const { return folder.filePath(QStringLiteral("shared_preferences.json")); }

    void tick(std::chrono::milliseconds span) {
        timers.advance(span);
        QCoreApplication::processEvents();
    }
    void signIn() {
        cloud.auth->offline = false;
        test_support::drive(CloudIdentity::signInAnonymously(), timers);
    }
    template <class T>
    T run(QCoro::Task<T> task) {
        // An exception from the task comes out of here, which is why tests can wrap run() in
        // EXPECT_THROW.
        return test_support::drive(std::move(task), timers);
    }
    void run(QCoro::Task<void> task) { test_support::drive(std::move(task), timers); }

    std::optional<platform::CloudMap> doc(const QString& path) const { return cloud.store->read(path); }
    platform::CloudValue field(const QString& path, const QString& name) const {
        const auto document = doc(path);
        if (!document) return platform::CloudValue();
        const auto found = document->find(name);
        return found == document->end() ? platform::CloudValue() : found->second;
    }
    // Keeps the stored order of the entries. A missing key reads as an empty object, while text
    // that is not JSON throws.
    Json queue(const QString& key) const {
        const auto text = preferences->getString(key);
        return text ? Json::parse(text->toStdString()) : Json::object();
    }

    // The service is declared last and so destroyed first, while the clock, timers and preferences
    // it was set up with still exist.
    ManualClock clock{QDateTime(QDate(2026, 10, 5), QTime(14, 30))};
    ManualTimers timers{&clock};
    QTemporaryDir folder;
    std::unique_ptr<PreferenceStore> preferences =
        PreferenceStore::open(folder.filePath(QStringLiteral("shared_preferences.json")), PreferenceFiles::system());
    test_support::MemoryCloud cloud{clock, timers};
    FunctionLog functions;
    QStringList logged;
    std::unique_ptr<CloudDocsSyncService> service;
};
