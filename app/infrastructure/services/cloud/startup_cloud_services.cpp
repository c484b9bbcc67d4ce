/*
 * Brings the cloud up by building one CloudApp from the loaded configuration and the two plugin
 * factories, restoring its session and installing it. The identity calls go straight on to
 * CloudIdentity.
 */
#include "infrastructure/services/cloud/startup_cloud_services.h"

#include "infrastructure/services/cloud/cloud_app.h"
#include "infrastructure/services/cloud/cloud_config.h"
#include "infrastructure/services/cloud/cloud_errors.h"
#include "infrastructure/services/cloud/cloud_identity.h"

QCoro::Task<void> CloudKitStartup::initialize() {
    // The earlier app goes first, so when a check below throws, none from a previous start stays
    // installed.
    CloudApp::uninstall();
    const CloudConfigResult config = CloudConfig::load(_setup.supportFolder, _setup.programFolder);
    if (!config.options) throw CloudNotConfiguredException(config.problem);
    if (!_setup.stores || !_setup.auths)
        throw CloudNotConfiguredException(QStringLiteral("faltan los complementos de la nube"));

    CloudApp::Parts parts;
    parts.options = *config.options;
    // The store gets a function instead of a token, so the token is looked up at the moment the
    // store calls it.
    parts.store = _setup.stores->create(parts.options, [] { return CloudIdentity::idToken(); });
    parts.auth = _setup.auths->create(parts.options);
    parts.timers = _setup.timers;
    parts.clock = _setup.clock;
    parts.sessionFile =
        _setup.supportFolder.isEmpty() ? QString() : _setup.supportFolder + QLatin1Char('/') + kSessionFileName;
    auto app = std::make_shared<CloudApp>(std::move(parts));
    // Read before the install, so the app is put in place with its session already restored.
    app->loadSession();
    CloudApp::install(std::move(app));
    co_return;
}

std::optional<QString> CloudKitStartup::currentUserId() { return CloudIdentity::uid(); }

QCoro::Task<QString> CloudKitStartup::signInAnonymously() { co_return co_await CloudIdentity::signInAnonymously(); }
