#pragma once
// The update service as a script: the postponement answers the test set, a
// download that reports its progress step by step on the injected timers and
// then hands over a file or fails, and an installer start that succeeds,
// is refused or throws. Every call is written down in `calls`. ExitRecorder
// stands in for the end of the process.

#include "core/app_terminator.h"
#include "core/delay.h"
#include "core/manual_timers.h"
#include "infrastructure/services/support/update_steps.h"

#include <QStringList>
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class ScriptedUpdateService final : public UpdateSteps {
public:
    using Ms = std::chrono::milliseconds;
    struct Report {
        qint64 received = 0;
        std::optional<qint64> total{};
    };

    explicit ScriptedUpdateService(Timers& timers) : _timers(timers) {}

    bool skippable = true;
    int used = 0;
    bool failedBefore = false;
    // Sent one every `reportEvery`; the file comes `verifyTakes` after the last.
    std::vector<Report> reports{{0, 2'621'440}, {1'048'576, 2'621'440}, {2'621'440, 2'621'440}};
    Ms reportEvery{100};
    Ms verifyTakes{100};
    // May throw to fail the download.
    std::function<QString()> file = [] { return QStringLiteral("/tmp/updates/TolvanoPOS_1.6.0"); };
    // May throw to fail the start.
    std::function<bool(const QString&)> launch = [](const QString&) { return true; };

    mutable QStringList calls;
    int count(const QString& prefix) const {
        return int(std::count_if(calls.begin(), calls.end(), [&](const QString& c) { return c.startsWith(prefix); }));
    }

    QCoro::Task<bool> installFailedBefore(QString version) override {
        calls << QStringLiteral("failedBefore:") + version;
        co_return failedBefore;
    }
    QCoro::Task<int> skipsUsed(QString version) override {
        calls << QStringLiteral("skipsUsed:") + version;
        co_return used;
    }
    QCoro::Task<bool> canSkip(AvailableUpdate update) override {
        calls << QStringLiteral("canSkip:") + update.version;
        co_return skippable;
    }
    QCoro::Task<void> registerSkip(QString version) override {
        calls << QStringLiteral("skip:") + version;
        co_return;
    }
    QCoro::Task<void> registerInstallAttempt(QString version) override {
        calls << QStringLiteral("attempt:") + version;
        co_return;
    }
    QCoro::Task<QString> download(AvailableUpdate update, VerifiedDownload::Progress progress) override {
        calls << QStringLiteral("download:") + update.version;
        const std::vector<Report> steps = reports;
        for (const Report& report : steps) {
            co_await delay(_timers, reportEvery);
            if (progress) progress(report.received, report.total);
        }
        co_await delay(_timers, verifyTakes);
        co_return file();
    }
    QCoro::Task<bool> launchWindowsInstaller(QString path) override {
        calls << QStringLiteral("launch:") + path;
        co_return launch(path);
    }
    QCoro::Task<bool> openStore() override {
        calls << QStringLiteral("store");
        co_return true;
    }

private:
    Timers& _timers;
};

// Writes down each exit code and the manual time it came at.
class ExitRecorder final : public AppTerminator {
public:
    explicit ExitRecorder(const ManualTimers& timers) : _timers(timers) {}
    void terminate(int exitCode) override { exits.push_back({exitCode, _timers.elapsed()}); }
    struct Exit {
        int code = 0;
        std::int64_t atMs = 0;
    };
    std::vector<Exit> exits;

private:
    const ManualTimers& _timers;
};
