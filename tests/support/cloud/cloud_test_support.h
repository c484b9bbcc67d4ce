#pragma once
// Helpers for cloud tests: running a task on the real event loop (the REST
// client talks to the loopback server in real time), an identity service
// in memory, and installing a cloud app over either store.

#include "core/manual_timers.h"
#include "infrastructure/services/cloud/cloud_app.h"
#include "support/cloud/fake_cloud_server.h"
#include "support/cloud/memory_cloud_store.h"

#include <qcoro/qcorotask.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace test_support {

template <class Done>
bool processUntil(Done done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    QElapsedTimer real;
    real.start();
    while (!done() && real.elapsed() < limit.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!done()) QThread::usleep(200);
    }
    return done();
}

// Runs `task` to its end on the real event loop; manual time stays where it is.
template <class T>
T awaitReal(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    bool done = false;
    std::optional<T> value;
    std::exception_ptr failure;
    auto runner = [&]() -> QCoro::Task<void> {
        try {
            value.emplace(co_await std::move(task));
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
    };
    auto running = runner();
    if (!processUntil([&] { return done; }, limit)) throw std::runtime_error("the task did not finish in time");
    if (failure) std::rethrow_exception(failure);
    return std::move(*value);
}

inline void awaitReal(QCoro::Task<void> task, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto wrapped = [](QCoro::Task<void> inner) -> QCoro::Task<bool> {
        co_await std::move(inner);
        co_return true;
    };
    awaitReal(wrapped(std::move(task)), limit);
}

// Anonymous users handed out in memory.
class MemoryCloudAuth final : public platform::CloudAuthService {
public:
    QCoro::Task<platform::CloudCredentials> signUpAnonymously(platform::CloudAbort = {}) override {
        if (offline) throw FirestoreRestException(QStringLiteral("UNAVAILABLE"), QStringLiteral("sin red"));
        ++signUps;
        co_return platform::CloudCredentials{QStringLiteral("uid-memoria"),
                                             QStringLiteral("token-") + QString::number(signUps),
                                             QStringLiteral("renovar"), 3600};
    }
    QCoro::Task<platform::CloudCredentials> refresh(QString refreshToken, platform::CloudAbort = {}) override {
        ++refreshes;
        co_return platform::CloudCredentials{
            QStringLiteral("uid-memoria"), QStringLiteral("token-r") + QString::number(refreshes), refreshToken, 3600};
    }
    int signUps = 0;
    int refreshes = 0;
    bool offline = false;  // sign-ups fail, as on a till without network
};

// Installs a cloud app over an in-memory store for the test's lifetime.
class MemoryCloud {
public:
    explicit MemoryCloud(ManualClock& clock, Timers& timers, QString sessionFile = {})
        : store(std::make_shared<MemoryCloudStore>(clock)), auth(std::make_shared<MemoryCloudAuth>()) {
        CloudApp::Parts parts;
        parts.options.projectId = QStringLiteral("memoria");
        parts.options.functionsBaseUrl = QStringLiteral("http://127.0.0.1:9/functions");
        parts.store = store;
        parts.auth = auth;
        parts.timers = &timers;
        parts.clock = &clock;
        parts.sessionFile = std::move(sessionFile);
        CloudApp::install(std::make_shared<CloudApp>(std::move(parts)));
    }
    ~MemoryCloud() { CloudApp::uninstall(); }

    std::shared_ptr<MemoryCloudStore> store;
    std::shared_ptr<MemoryCloudAuth> auth;
};

}  // namespace test_support
