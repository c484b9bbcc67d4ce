#pragma once
// The version and update services over a loopback HTTPS web host, a
// preference store in a temporary folder and recorded processes.

#include "infrastructure/services/local_log_service.h"
#include "infrastructure/services/preferences/preference_store.h"
#include "infrastructure/services/support/app_update_service.h"
#include "infrastructure/services/support/app_version_service.h"
#include "support/cloud/cloud_test_support.h"
#include "support/fakes/fake_processes.h"
#include "support/https_file_server.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <memory>

class UpdateServicesTest : public testing::Test {
protected:
    UpdateServicesTest() {
        LocalLogService::init();
        LocalLogService::clearLogs();
        store = PreferenceStore::open(folder.filePath(QStringLiteral("prefs.json")), PreferenceFiles::system());
    }

    // The services for a running version and executable path.
    void start(const QString& version, const QString& executable = QStringLiteral("/opt/tolvano/pelmaro")) {
        AppVersionService::Setup setup;
        setup.version = version;
        setup.build = QStringLiteral("26");
        // Captured by value, because `executable` is a reference that may be gone when the service
        // asks for the path.
        setup.executablePath = [executable] { return executable; };
        // Hands out a bare pointer; the fixture keeps ownership of the store.
        setup.preferences = [this] { return Result<PreferenceStore*>::success(store.get()); };
        setup.config = [this] {
            UpdateConfig config;
            config.webHost = server.origin();
            config.storeProductId = QStringLiteral("9NTEST");
            return config;
        };
        // A fixed time keeps anything derived from the clock the same in every run.
        setup.nowMilliseconds = [] { return qint64(1'700'000'000'000); };
        // The loopback server's certificate is signed by the tests' own root, which has to be
        // supplied here.
        setup.download = std::make_shared<VerifiedDownload>(test_support::HttpsFileServer::caPath());
        setup.releaseNotesPath = folder.filePath(QStringLiteral("release_notes.json"));
        versions = std::make_unique<AppVersionService>(std::move(setup));
        AppUpdateService::Setup updateSetup;
        updateSetup.versions = versions.get();
        // Shared with the fixture, so a test can inspect what the service launched.
        updateSetup.processes = processes;
        updateSetup.downloadFolder = folder.filePath(QStringLiteral("updates"));
        updates = std::make_unique<AppUpdateService>(std::move(updateSetup));
    }
    void publish(const QByteArray& manifest) { server.setRoute(QStringLiteral("/version.json"), {200, manifest}); }
    static int count(const QString& text, const QString& part) { return text.count(part); }

    // Members are destroyed in reverse order: `updates` goes before the `versions` it points to,
    // and the folder goes last.
    QTemporaryDir folder;
    test_support::HttpsFileServer server;
    std::unique_ptr<PreferenceStore> store;
    std::shared_ptr<FakeProcesses> processes = std::make_shared<FakeProcesses>();
    std::unique_ptr<AppVersionService> versions;
    std::unique_ptr<AppUpdateService> updates;
};
