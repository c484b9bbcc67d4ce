#pragma once
// One contract for both document stores: the in-memory one, and the REST
// client against the loopback server (which keeps its documents in memory).

#include "core/app_paths.h"
#include "core/manual_timers.h"
#include "infrastructure/services/cloud/cloud_app.h"
#include "infrastructure/services/cloud/cloud_errors.h"
#include "infrastructure/services/cloud/startup_cloud_services.h"
#include "platform/plugin_registry.h"
#include "support/cloud/cloud_test_support.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

extern "C" void CloudFirestorePluginCApiRegisterWithRegistrar(platform::PluginRegistrar*);
extern "C" void FirebaseAuthPluginCApiRegisterWithRegistrar(platform::PluginRegistrar*);

namespace cloud_testing {

enum class StoreKind { memory, rest };

inline std::string storeName(const testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::memory ? "Memory" : "Rest";
}

// The plugins' factories, as the host registers them.
inline platform::PluginRegistry& cloudPlugins() {
    static platform::PluginRegistry registry;
    static bool registered = false;
    if (!registered) {
        registered = true;
        platform::PluginRegistrar firestore{"CloudFirestorePluginCApi", &registry};
        platform::PluginRegistrar auth{"FirebaseAuthPluginCApi", &registry};
        CloudFirestorePluginCApiRegisterWithRegistrar(&firestore);
        FirebaseAuthPluginCApiRegisterWithRegistrar(&auth);
    }
    return registry;
}

// A cloud app over the REST plugins, configured through a cloud.json that
// points at the loopback server, the way the start-up does it.
class RestCloud {
public:
    RestCloud(ManualClock& clock, Timers& timers, bool withFunctions = true) : server(clock) {
        writeConfig(server.configJson(withFunctions));
        CloudKitStartup::Setup setup;
        setup.stores = cloudPlugins().get<platform::CloudStoreFactory>();
        setup.auths = cloudPlugins().get<platform::CloudAuthFactory>();
        setup.timers = &timers;
        setup.clock = &clock;
        setup.supportFolder = folder.path();
        startup = std::make_unique<CloudKitStartup>(setup);
        test_support::awaitReal(startup->initialize());
    }
    ~RestCloud() { CloudApp::uninstall(); }

    void writeConfig(const QByteArray& json) {
        QFile file(folder.filePath(QStringLiteral("cloud.json")));
        if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write cloud.json");
        file.write(json);
    }
    QString sessionFile() const { return folder.filePath(CloudKitStartup::kSessionFileName); }

    QTemporaryDir folder;
    test_support::FakeCloudServer server;
    std::unique_ptr<CloudKitStartup> startup;
};

}  // namespace cloud_testing
