#include "infrastructure/services/cloud/cloud_identity.h"

#include "infrastructure/services/cloud/cloud_app.h"
#include "infrastructure/services/cloud/cloud_timeout.h"

using namespace std::chrono_literals;

namespace {

CloudSession sessionFrom(const platform::CloudCredentials& credentials, const Clock& clock) {
    return CloudSession{credentials.uid, credentials.refreshToken, credentials.idToken,
                        clock.now().addSecs(credentials.expiresInSeconds)};
}

}  // namespace

std::optional<QString> CloudIdentity::uid() {
    CloudApp* app = CloudApp::current();
    if (!app || !app->session()) return std::nullopt;
    return app->session()->uid;
}

QCoro::Task<std::optional<QString>> CloudIdentity::idToken() {
    const std::shared_ptr<CloudApp> app = CloudApp::shared();
    if (!app || !app->session()) co_return std::nullopt;
    const CloudSession session = *app->session();
    if (!session.idToken.isEmpty() && app->clock().now().addSecs(kRefreshMarginSeconds) < session.expiresAt)
        co_return session.idToken;
    const platform::CloudCredentials fresh =
        co_await withTimeout(app->auth().refresh(session.refreshToken), app->timers(), 20s);
    CloudSession renewed = sessionFrom(fresh, app->clock());
    if (renewed.uid.isEmpty()) renewed.uid = session.uid;
    if (renewed.refreshToken.isEmpty()) renewed.refreshToken = session.refreshToken;
    // The app may have been replaced while we waited.
    if (CloudApp::current() == app.get()) app->setSession(renewed);
    co_return renewed.idToken;
}

QCoro::Task<QString> CloudIdentity::signInAnonymously() {
    const std::shared_ptr<CloudApp> app = CloudApp::requireShared();
    const platform::CloudCredentials credentials =
        co_await withTimeout(app->auth().signUpAnonymously(), app->timers(), 20s);
    if (CloudApp::current() == app.get()) app->setSession(sessionFrom(credentials, app->clock()));
    co_return credentials.uid;
}
