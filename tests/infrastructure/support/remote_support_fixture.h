#pragma once
// The remote support service over a loopback HTTPS web host that publishes
// the manifest and serves the stand-in tool, a preference store and a
// configuration folder in a temporary folder, and either the real processes
// and process list or recorded ones.

#include "infrastructure/services/local_log_service.h"
#include "infrastructure/services/preferences/preference_store.h"
#include "infrastructure/services/support/app_version_service.h"
#include "infrastructure/services/support/remote_support_service.h"
#include "processes/linux_remote_desktop_platform.h"
#include "processes/qprocess_processes.h"
#include "support/cloud/cloud_test_support.h"
#include "support/fakes/fake_processes.h"
#include "support/fakes/fake_remote_desktop_platform.h"
#include "support/https_file_server.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

// Fires every wait at once on the event loop: thirty ID reads take no time.
class ImmediateTimers final : public Timers {
public:
    TimerHandle singleShot(std::chrono::milliseconds, Callback callback) override {
        return Timers::system().singleShot(std::chrono::milliseconds(0), std::move(callback));
    }
    // The interval is kept, since a repeating timer without one would fire without pause.
    TimerHandle periodic(std::chrono::milliseconds interval, Callback callback) override {
        return Timers::system().periodic(interval, std::move(callback));
    }
};

// The real process list, over the test's own configuration folder.
class TestDesktopPlatform final : public platform::RemoteDesktopPlatform {
public:
    explicit TestDesktopPlatform(QString folder) : _folder(std::move(folder)) {}
    QString assetMember() const override { return real.assetMember(); }
    QString executableSuffix() const override { return real.executableSuffix(); }
    // Replaces the real folder, so the tool's configuration in the user's own folder is not
    // touched.
    QString configFolder() const override { return _folder; }
    // With no candidates, a copy installed on the machine cannot be picked up in place of the
    // published tool.
    QStringList installedCandidates() const override { return {}; }
    bool isRunning(const QString& name) override { return real.isRunning(name); }
    void endAll(const QString& name) override { real.endAll(name); }
    void minimise(const QString& path) override { real.minimise(path); }
    LinuxRemoteDesktopPlatform real;

private:
    QString _folder;
};

class RemoteSupportFixture : public testing::Test {
protected:
    RemoteSupportFixture() {
        LocalLogService::init();
        LocalLogService::clearLogs();
        store = PreferenceStore::open(folder.filePath(QStringLiteral("prefs.json")), PreferenceFiles::system());
        QFile tool(QStringLiteral(TOLVANO_FAKE_RUSTDESK));
        if (tool.open(QIODevice::ReadOnly)) toolBytes = tool.readAll();
        // If the tool could not be opened, toolBytes is empty and this is the digest of no bytes;
        // the constructor itself does not fail.
        toolSha = QString::fromLatin1(QCryptographicHash::hash(toolBytes, QCryptographicHash::Sha256).toHex());
        server.setRoute(QStringLiteral("/rustdesk/tool"), {200, toolBytes});
        // Both platforms point at the same folder, so optionsFile() is right whichever one start()
        // picks.
        fakePlatform->folder = configFolder();
        installation.webHost = server.origin();
        // A name of this run only: the tests end the tool by its name.
        installation.remoteDesktopHost = QStringLiteral("t%1.soporte.test").arg(QCoreApplication::applicationPid());
        // The environment belongs to the process and outlives a test, so the variable is cleared
        // here and again in the destructor.
        qunsetenv("TOLVANO_FAKE_TOOL_ID");
    }
    ~RemoteSupportFixture() override {
        // Only the name of this run's server: never a copy the user runs.
        if (service && lastConfig.hasOwnServer()) realPlatform->endAll(service->executableName(lastConfig));
        qunsetenv("TOLVANO_FAKE_TOOL_ID");
    }

    QString configFolder() const { return folder.filePath(QStringLiteral("config/rustdesk")); }
    QString optionsFile() const { return configFolder() + QStringLiteral("/RustDesk2.toml"); }

    // Real processes and process list, or recorded ones.
    void start(bool real) {
        AppVersionService::Setup setup;
        setup.version = QStringLiteral("1.5.1");
        setup.executablePath = [] { return QStringLiteral("/opt/tolvano/pelmaro"); };
        // The store is only lent; the fixture keeps ownership.
        setup.preferences = [this] { return Result<PreferenceStore*>::success(store.get()); };
        // Returns a copy at the time of the call, so a change a test makes to `installation` after
        // start() is seen the next time the service asks.
        setup.config = [this] { return installation; };
        setup.nowMilliseconds = [] { return qint64(1'700'000'000'000); };
        setup.download = std::make_shared<VerifiedDownload>(test_support::HttpsFileServer::caPath());
        versions = std::make_unique<AppVersionService>(std::move(setup));
        RemoteSupportService::Setup remote;
        // A plain pointer: `versions` must outlive the service.
        remote.versions = versions.get();
        if (real) {
            remote.processes = std::make_shared<QProcessProcesses>();
            remote.platform = realPlatform;
        } else {
            remote.processes = fakeProcesses;
            remote.platform = fakePlatform;
        }
        // Records the address and reports success, so no browser opens.
        remote.openUrl = [this](const QUrl& url) {
            opened << url.toString();
            return true;
        };
        remote.clock = &clock;
        remote.timers = timers;
        remote.supportFolder = folder.filePath(QStringLiteral("support"));
        service = std::make_unique<RemoteSupportService>(std::move(remote));
    }

    // A manifest whose "rustdesk" object is `tool`.
    void publish(const QByteArray& tool) {
        // `tool` is inserted as it is and must be valid JSON. The version equals the running one
        // set in start().
        server.setRoute(QStringLiteral("/version.json"),
                        {200, R"({"linux":{"version":"1.5.1"},"rustdesk":)" + tool + "}"});
    }
    QByteArray linuxAsset(bool withDigest = true) const {
        QByteArray asset = R"({"url":")" + server.origin().toUtf8() + R"(/rustdesk/tool")";
        // The digest is published in upper case while toolSha is lower case, so "ab12" goes out as
        // "AB12" and a match must ignore case.
        if (withDigest) asset += R"(,"sha256":")" + toolSha.toUpper().toUtf8() + "\"";
        return asset + R"(,"sizeBytes":)" + QByteArray::number(toolBytes.size()) + "}";
    }
    // The parameter `server` is a JSON value and hides the member of that name; linuxAsset() still
    // uses the member for the address.
    QByteArray toolObject(const QByteArray& server, bool withDigest = true) const {
        return R"({"version":"1.5.2","linux":)" + linuxAsset(withDigest) + R"(,"server":)" + server + "}";
    }
    // Counts requests that contain the path, so one with a query added counts as well.
    int toolDownloads() const { return int(server.requests().filter(QStringLiteral("/rustdesk/tool")).size()); }
    RustDeskConfig loadConfig() {
        lastConfig = test_support::awaitReal(service->loadConfig(), std::chrono::seconds(15));
        return lastConfig;
    }

    // A missing file and an empty one both read as an empty string.
    static QString readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Missing parent folders are created and earlier content is replaced.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
    }

    // Declared first, so it is destroyed last and is ready when the initialiser of realPlatform
    // calls configFolder().
    QTemporaryDir folder;
    test_support::HttpsFileServer server;
    std::unique_ptr<PreferenceStore> store;
    UpdateConfig installation;
    QByteArray toolBytes;
    QString toolSha;
    ManualClock clock{QDateTime(QDate(2026, 12, 15), QTime(10, 0))};
    std::shared_ptr<ImmediateTimers> ownTimers = std::make_shared<ImmediateTimers>();
    // Read by start(), so a test that wants other timers must set this pointer before calling it.
    Timers* timers = ownTimers.get();
    std::shared_ptr<FakeProcesses> fakeProcesses = std::make_shared<FakeProcesses>();
    std::shared_ptr<FakeRemoteDesktopPlatform> fakePlatform = std::make_shared<FakeRemoteDesktopPlatform>();
    std::shared_ptr<TestDesktopPlatform> realPlatform = std::make_shared<TestDesktopPlatform>(configFolder());
    // Must stay above `service`, which holds a pointer to it and has to be destroyed first.
    std::unique_ptr<AppVersionService> versions;
    std::unique_ptr<RemoteSupportService> service;
    RustDeskConfig lastConfig;
    QStringList opened;
};
