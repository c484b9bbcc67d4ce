/*
 * Plays the steps of a support session from functions, values and durations that the test may
 * replace at any moment. Each step first writes its line in `calls`. Those with a duration then
 * wait on the injected timers, so they finish only as the test moves time on. Sending, status,
 * contact and redeeming ask their function after the wait, while preparing asks it before. The
 * remaining steps answer without waiting.
 */
#pragma once
// The remote support service as a script: each call answers what the test
// set (a function may throw to fail it), after the time the test gave it on
// the injected timers, and is written down in `calls`.

#include "core/delay.h"
#include "infrastructure/services/support/remote_support_steps.h"

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <functional>

class ScriptedRemoteSupport final : public RemoteSupportSteps {
public:
    using Ms = std::chrono::milliseconds;

    // Only a reference is kept, so the timers must outlive this object and any step still waiting.
    explicit ScriptedRemoteSupport(Timers& timers) : _timers(timers) {}

    RustDeskConfig config{};
    // Receives the caller's progress and stage callbacks, so a test can report through them before
    // returning the ID.
    std::function<QString(const VerifiedDownload::Progress&, const Stage&)> prepare =
        [](const VerifiedDownload::Progress&, const Stage&) { return QStringLiteral("1234567890"); };
    Ms prepareTakes{0};
    bool writesServerConfig = false;
    std::optional<QString> installed{};
    bool installedStarts = true;
    std::function<void()> download = [] {};
    std::function<Receipt()> receipt = [] { return Receipt{QStringLiteral("srv-1"), 7}; };
    Ms sendTakes{0};
    // Asked anew for each call, so a test can change the answer between polls; std::nullopt stands
    // for no status.
    std::function<std::optional<Status>()> status = [] { return Status{false, QStringLiteral("pending")}; };
    Ms statusTakes{0};
    std::function<void(const QString&)> contact = [](const QString&) {};
    Ms contactTakes{0};
    std::function<std::chrono::minutes(const QString&)> redeem = [](const QString&) {
        return std::chrono::minutes(60);
    };
    Ms redeemTakes{0};

    // Mutable because windowsInstalledPath() is const and still has to leave its line.
    mutable QStringList calls;
    int count(const QString& prefix) const {
        // Matches from the start of a line: "status:" counts the polls of any server, while
        // "status:srv-1" counts those of that server alone.
        return int(std::count_if(calls.begin(), calls.end(), [&](const QString& c) { return c.startsWith(prefix); }));
    }

    QCoro::Task<RustDeskConfig> loadConfig() override {
        calls << QStringLiteral("loadConfig");
        co_return config;
    }
    QCoro::Task<QString> prepareWindows(RustDeskConfig, VerifiedDownload::Progress progress, Stage stage) override {
        calls << QStringLiteral("prepare");
        // Progress and stages come at once; the ID after `prepareTakes`.
        QString id = prepare(progress, stage);
        // A throw from `prepare` has already left the coroutine here, so a failed preparation uses
        // up no time on the timers.
        co_await delay(_timers, prepareTakes);
        co_return id;
    }
    QCoro::Task<bool> ensureWindowsServerConfig(RustDeskConfig, std::optional<QString>) override {
        calls << QStringLiteral("serverConfig");
        co_return writesServerConfig;
    }
    std::optional<QString> windowsInstalledPath() const override {
        calls << QStringLiteral("installedPath");
        return installed;
    }
    bool openWindowsRustDesk(const QString& path) override {
        calls << QStringLiteral("openInstalled:") + path;
        return installedStarts;
    }
    void openWindowsDownload(const RustDeskConfig&) override {
        calls << QStringLiteral("download");
        // Runs inside the call itself, so a throw reaches the caller directly and not through a
        // task.
        download();
    }
    QCoro::Task<void> minimizeWindowsRustDesk() override {
        calls << QStringLiteral("minimize");
        co_return;
    }
    QCoro::Task<Receipt> sendRequest(QString requestId, QString contactText, QString message, QString toolId) override {
        // The four texts are filled in by one arg() call, so a "%4" typed in the message stays as
        // it is. Request "r1" with contact "555", message "hola" and tool "t1" reads
        // "send:r1|555|hola|t1".
        calls << QStringLiteral("send:%1|%2|%3|%4").arg(requestId, contactText, message, toolId);
        co_await delay(_timers, sendTakes);
        co_return receipt();
    }
    QCoro::Task<std::optional<Status>> getStatus(QString serverId) override {
        calls << QStringLiteral("status:") + serverId;
        co_await delay(_timers, statusTakes);
        // Evaluated after the wait, so a status the test changes in the meantime is the one
        // returned.
        co_return status();
    }
    QCoro::Task<void> updateContact(QString serverId, QString contactText) override {
        calls << QStringLiteral("contact:%1|%2").arg(serverId, contactText);
        co_await delay(_timers, contactTakes);
        // A throw here fails the update only once its time has passed; the line in `calls` is
        // there from the start.
        contact(contactText);
    }
    QCoro::Task<std::chrono::minutes> redeemAccessCode(QString code) override {
        calls << QStringLiteral("redeem:") + code;
        co_await delay(_timers, redeemTakes);
        // The code is handed to the function, so a test can accept one code and throw for another.
        co_return redeem(code);
    }

private:
    Timers& _timers;
};
